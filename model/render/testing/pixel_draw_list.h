#pragma once
// A concrete canvas draw list for tests and benchmarks: it owns its drawing
// list and canvas, maps one tablet count to one pixel (no Y flip), and
// redraws the current cell on a cleared canvas.

#include "model/engine/headless_draw_list.h"
#include "model/render/canvas_draw_list.h"

#include <QStringList>

namespace tallyfox::testing {

class TPixelDrawList : public TJebCanvasDrawList {
 public:
  TPixelDrawList(WarningSink& warnings, int width, int height)
      : TJebCanvasDrawList(warnings), fView(width, height), fCanvas(width, height) {
    SetDrawingList(&fDrawings);
    SetLinkedControl(&fView);
    SetDrawCanvas(&fCanvas);
    SetXRes(1000);
    SetYRes(1000);
    XAxis()->axUnits = 1;
    YAxis()->axUnits = 1;
    SetSRC(QStringLiteral("Sheet1!$A$1"));
  }

  gfx::Canvas& Canvas() { return fCanvas; }
  TJebCellList& Cells() { return *fDrawings.celllist(); }
  // Gives the current cell the kind and lines.
  void SetCell(TTabletAction kind, const QStringList& lines) {
    SetTabletAction(kind);
    CurrentList()->Clear();
    for (const QString& line : lines) CurrentList()->Add(line);
  }

  int DrawCount = 0;  // full redraws

  QPoint PointToScreen(double X, double Y) const override { return {ScreenPixel(X), ScreenPixel(Y)}; }
  int XToScreen(double X) const override { return ScreenPixel(X); }
  int YToScreen(double Y) const override { return ScreenPixel(Y); }
  void Draw() override {
    ++DrawCount;
    ClearCanvas();
    SetRedraw(false);
    DrawTakeoff();
  }
  void ParseDrawing(std::span<const QStringView>, const QString&) override {}
  void AddCircleExtents(int, int, int) override {}
  double SetSelectRadius() override { return 15; }
  void DrawSubTotal() override {}
  void Preview() override {}
  void ApplySettings() override {}
  void ChangeDrawingIndex(int) override {}
  int ChangeStyle(int) override { return 3; }
  QString ExtDrawingName(const QString&) override { return QString(); }
  bool GetRoundUp() const override { return false; }
  void SetRoundUp(bool) override {}

 private:

  FixedViewSize fView;
  gfx::Canvas fCanvas;
  TJebDrawingList fDrawings;
};

}  // namespace tallyfox::testing
