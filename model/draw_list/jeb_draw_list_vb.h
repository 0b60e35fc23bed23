#pragma once
// The concrete draw list of the takeoff windows and the print preview. It
// owns its drawing list, draws the current cell (or every cell of the
// drawing) fitted into its paint box, maps tablet counts to screen pixels,
// switches the current cell by spreadsheet address, applies styles, answers
// questions about a cell and reads and writes the cell data text.

#include <QString>

#include "model/draw_list/jeb_custom_draw_list_vb.h"
#include "model/engine/view_size.h"

namespace tallyfox {

class TJebDrawListVB : public TJebCustomDrawListVB {
 public:
  explicit TJebDrawListVB(WarningSink& warnings);
  ~TJebDrawListVB() override;

  TJebDrawingList& Drawings() { return fDrawings; }
  const TJebDrawingList& Drawings() const { return fDrawings; }

  // The canvas the view draws on and whose size it fits into; not owned.
  gfx::Canvas* PaintBox() const { return DrawCanvas(); }
  void SetPaintBox(gfx::Canvas* value);

  // ---- The view: pixels per tablet count (0 until the first Draw) and the
  // tablet counts at its lower left corner, with a margin in pixels.
  double DrawScale() const { return fViewScale; }
  void SetDrawScale(double value) { fViewScale = value; }
  double MinX() const { return fMinX; }
  void SetMinX(double value) { fMinX = value; }
  double MinY() const { return fMinY; }
  void SetMinY(double value) { fMinY = value; }
  double OrgX() const { return fOrgX; }
  void SetOrgX(double value) { fOrgX = value; }
  double OrgY() const { return fOrgY; }
  void SetOrgY(double value) { fOrgY = value; }

  // ---- The current drawing
  QString DrawingName() const { return fDrawings.DrawingName(); }
  TJebRealPoint Origin() const { return fDrawings.Origin(); }
  void SetOrigin(TJebRealPoint value) { fDrawings.SetOrigin(value); }
  bool Registered() const { return fDrawings.Registered(); }
  void SetRegistered(bool value) { fDrawings.SetRegistered(value); }
  double Skew() const { return fDrawings.Skew(); }
  void SetSkew(double value) { fDrawings.SetSkew(value); }
  bool StyleModified() const { return fDrawings.StyleModified(); }

  // ---- Operations
  // Clears the canvas and draws, zooming out (never in) to fit the extents
  // at 0.9 of the paint box; set DrawScale to 0 for a fresh fit. Raises
  // OnDrawn, also when there was nothing to draw.
  void Draw() override;
  // The canvas was drawn anew as a whole (a deletion, a change of view or
  // style): the view shows it all again.
  TNotifyEvent OnDrawn;
  void ChangeSRC(const QString& newSRC) override;
  // Pushes the current cell's settings to the view, then raises OnChangeCell
  // and OnGetStyle.
  void ApplySettings() override;
  void ChangeDrawingIndex(int iNewIndex) override;
  // 1 when applied; 3 without styles in use.
  int ChangeStyle(int iNewStyle) override;
  // The base name of the drawing that holds the cell, else of the current
  // drawing; empty without drawings.
  QString ExtDrawingName(const QString& newSRC) override;
  // The scale, drawing and kind of the cell at the address; for a cell no
  // drawing holds, NewCell and the current drawing's name and scale, and
  // LineColor is left as it was. Nothing is set for an empty address.
  void get_CellInfo(const QString& address, QString& Scale, QString& DwgName, QString& CellType, int& LineColor,
                    bool& NewCell);

  // Clears the canvas first.
  void NewPreview(bool bRotate) override;
  void DeletePoint(double X, double Y) override;
  void TestPoint(double X, double Y) override;
  void Empty() override;
  void ParseDrawing(std::span<const QStringView> theList, const QString& AppendCell) override;
  QString compressDrawing() const override;

  // ---- The printed page
  void FlipPagePoint(int& X, int& Y, bool Rotate) const override;
  // Fills the drawing area of the page white.
  void PrintDrawingArea(int PageWidth, int PageHeight, double PixelX, double PixelY, bool Rotate, double& MinX,
                        double& MinY, QRect& View) override;
  // The legend, when a style set is bound and PrintStyleLegend is on.
  void PrintLegend(gfx::Canvas& Canvas, const QRect& theRect) override;
  int LegendHeightOnPage(const gfx::Canvas& Canvas) override;

  // ---- Screen mapping
  QPoint PointToScreen(double X, double Y) const override;
  int XToScreen(double X) const override;
  int YToScreen(double Y) const override;
  // Screen pixels back to tablet counts, from the current cell's extents.
  int ScreenToTabletX(int x) const;
  int ScreenToTabletY(int y) const;
  void AddCellExtents(double& MinX, double& MaxX, double& MinY, double& MaxY) override;
  void AddCircleExtents(int X, int Y, int Rad) override;

  int GetRounding() const override { return fDrawings.Rounding(); }
  void SetRounding(int value) override { fDrawings.SetRounding(value); }
  bool GetRoundUp() const override { return fDrawings.RoundUp(); }
  void SetRoundUp(bool value) override { fDrawings.SetRoundUp(value); }

 private:
  class PaintBoxSize final : public ViewSize {
   public:
    explicit PaintBoxSize(const gfx::Canvas& canvas) : canvas_(canvas) {}
    int Width() const override { return canvas_.Width(); }
    int Height() const override { return canvas_.Height(); }

   private:
    const gfx::Canvas& canvas_;
  };

  // The drawing list, with the drawing's own style beside the current cell's.
  class ViewDrawingList : public TJebDrawingList {
   public:
    int Style_Dwg() const { return fDrawing.Style; }
  };

  int ViewWidth() const;
  int ViewHeight() const;
  // The current cell's units, scale, factor, rounding and style to the view.
  void PushCellToView(TJebCellList& cells);
  void InitialiseNewCell(TJebCellList& cells);
  void DrawingChanged();
  void RaiseCellEvents();

  ViewDrawingList fDrawings;
  std::unique_ptr<PaintBoxSize> fPaintBoxSize;
  double fViewScale = 0;
  double fMinX = 0, fMinY = 0;
  double fOrgX = 0, fOrgY = 0;
  bool fDrawing = false;
};

}  // namespace tallyfox
