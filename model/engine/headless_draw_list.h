#pragma once
// A concrete draw list with no view: it owns its drawing list, maps tablet
// counts one to one onto pixels of a view of a given size, and draws
// nothing. Tests, benchmarks and fuzz targets drive the engine through it.

#include "model/engine/jeb_draw_list_base.h"

namespace tallyfox {

class FixedViewSize : public ViewSize {
 public:
  FixedViewSize(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_, height_;
};

class THeadlessDrawList : public TJebCustomDrawList {
 public:
  // The hit radius in tablet counts.
  static constexpr double kSelectRadius = 15;

  explicit THeadlessDrawList(WarningSink& warnings);

  TJebDrawingList& Drawings() { return fDrawings; }

  void Empty() override;
  void ParseDrawing(std::span<const QStringView> theList, const QString& AppendCell) override;
  QString compressDrawing() const;
  void TestPoint(double X, double Y) override;
  // Also keeps the sheet part of the reference, which the text names.
  void ChangeSRC(const QString& newSRC) override;

  QPoint PointToScreen(double X, double Y) const override;
  int XToScreen(double X) const override;
  int YToScreen(double Y) const override;
  void AddCircleExtents(int, int, int) override {}
  double SetSelectRadius() override { return kSelectRadius; }
  void Draw() override {}
  void DrawSubTotal() override {}
  void Preview() override {}
  void ApplySettings() override {}
  void ChangeDrawingIndex(int iNewIndex) override { fDrawings.ChangeDrawingIndex(iNewIndex); }
  int ChangeStyle(int) override { return 3; }
  QString ExtDrawingName(const QString&) override { return QString(); }
  bool GetRoundUp() const override { return fDrawings.RoundUp(); }
  void SetRoundUp(bool value) override { fDrawings.SetRoundUp(value); }

 private:
  TJebDrawingList fDrawings;
};

}  // namespace tallyfox
