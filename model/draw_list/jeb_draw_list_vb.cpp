/*
 * Owns a drawing list and fits the current cell's points, or those of every cell of the drawing,
 * into the paint box, then draws them. Draw sets the scale, minima and margins, and the screen
 * mapping methods convert between tablet counts and pixels with them. ChangeSRC switches the
 * current cell by spreadsheet address. It either seeds a new cell from the drawing's defaults or
 * pushes an existing cell's units, scale and style into the view, then raises OnChangeCell and
 * OnGetStyle. Question methods search the drawings under a guard that afterwards puts back every
 * drawing's current cell.
 */
#include "model/draw_list/jeb_draw_list_vb.h"

#include <algorithm>
#include <cmath>

#include "model/base/cell_type_text.h"
#include "model/engine/cell_data_text.h"
#include "model/records/drawing_record.h"

namespace tallyfox {
namespace {

// The view fills this share of the paint box.
constexpr double kFitShare = 0.9;
// Start value for the minima in Draw, the largest 32-bit int; the maxima start at 0, and none of
// them is used unless a box was found.
constexpr double kNoExtent = 2147483647.0;

// Pixels per tablet count that fit the span into the length; 1.0 for a
// span of nothing, and for one so small that the zoom would not be finite.
double Fit(int length, double minimum, double maximum) {
  if (maximum == minimum || maximum == -1) return 1.0;
  // Example: a width of 800 pixels over counts 1000 to 5000 gives 800 * 0.9 / 4000 = 0.18 pixels
  // per count.
  const double zoom = length * kFitShare / (maximum - minimum);
  return std::isfinite(zoom) ? zoom : 1.0;
}

// The address part of a cell reference ("Sheet1!$B$7" gives "B7").
QString AddressOf(const QString& reference) {
  QString sheet, address;
  // ParseCellRef fills both the sheet and the address; only the address is kept.
  TJebCustomDrawList::ParseCellRef(reference, sheet, address);
  return address;
}

// Looking a cell up moves the current cell of every drawing it searches;
// questions put them back.
class KeepCurrentCells {
 public:
  // Saves each drawing's current cell index, or -1 for a drawing without a cell list.
  explicit KeepCurrentCells(TJebDrawingList& drawings) : drawings_(drawings) {
    for (int i = 0; i < drawings.Count(); ++i) {
      const TJebCellList* cells = drawings.getCells(i);
      indices_.push_back(cells ? cells->CellIndex() : -1);
    }
  }
  ~KeepCurrentCells() {
    // Bounded by both counts, and an index is put back only while it is still below its list's
    // count.
    for (int i = 0; i < drawings_.Count() && i < static_cast<int>(indices_.size()); ++i) {
      if (TJebCellList* cells = drawings_.getCells(i); cells && indices_[i] < cells->Count()) {
        cells->SetCellIndex(indices_[i]);
      }
    }
  }

 private:
  TJebDrawingList& drawings_;
  std::vector<int> indices_;
};

}  // namespace

TJebDrawListVB::TJebDrawListVB(WarningSink& warnings) : TJebCustomDrawListVB(warnings) {
  // The base works on this list, and any change of drawing reapplies that drawing's values to the
  // view through DrawingChanged.
  SetDrawingList(&fDrawings);
  fDrawings.OnChangeDrawing = [this](TJebCustomDrawingList*) { DrawingChanged(); };
}

TJebDrawListVB::~TJebDrawListVB() {
  // The callback is cleared first, so emptying the list here cannot call DrawingChanged on an
  // object being destroyed.
  fDrawings.OnChangeDrawing = nullptr;
  fDrawings.Empty();
}

void TJebDrawListVB::SetPaintBox(gfx::Canvas* value) {
  SetDrawCanvas(value);
  // PaintBoxSize holds the canvas by reference; it goes with the canvas, and the linked control is
  // reset to match, null included.
  fPaintBoxSize = value ? std::make_unique<PaintBoxSize>(*value) : nullptr;
  SetLinkedControl(fPaintBoxSize.get());
}

// Both sizes are 0 without a paint box.
int TJebDrawListVB::ViewWidth() const { return PaintBox() ? PaintBox()->Width() : 0; }
int TJebDrawListVB::ViewHeight() const { return PaintBox() ? PaintBox()->Height() : 0; }

// ---- Drawing

void TJebDrawListVB::Draw() {
  // Hiding and restoring the point marks draws again; that inner call has
  // nothing to add.
  if (fDrawing) return;
  ClearCanvas();
  SetRedraw(false);
  TJebCellList* cells = CurrentCells();
  // Without a cell list or a paint box the canvas is left cleared, and OnDrawn is still raised.
  if (!cells || !PaintBox()) {
    Raise(OnDrawn, this);
    return;
  }
  const int width = ViewWidth(), height = ViewHeight();
  // The margin is a twentieth of the view on each axis, e.g. 40 pixels for an 800 pixel wide box.
  fOrgX = width / 20;
  fOrgY = height / 20;

  double minX = kNoExtent, minY = kNoExtent, maxX = 0, maxY = 0;
  bool fitted = false;
  // With AllCells the box is taken over the drawing list's points; otherwise only the current
  // cell's own point list counts.
  if (AllCells) {
    if (fDrawings.HavePoints()) {
      fDrawings.MinMax(minX, maxX, minY, maxY);
      fitted = true;
    }
  } else if (TJebPointList* list = WithCurrentCell(cells) ? cells->pointlist() : nullptr; list && !list->IsEmpty()) {
    list->GetMinMax(minX, minY, maxX, maxY);
    fitted = true;
  }
  if (fitted) {
    const double candidate = std::min(Fit(width, minX, maxX), Fit(height, minY, maxY));
    // The scale only ever shrinks. If 0.18 is held and the new fit is 0.25, it stays 0.18; a scale
    // of 0 takes any fit.
    if (candidate < fViewScale || fViewScale == 0) fViewScale = candidate;
    fMinX = minX;
    fMinY = minY;
    // A cell's extents are the box of its own points, also while the view
    // fits every cell of the drawing: they are saved with the cell.
    if (TJebPointList* own = WithCurrentCell(cells) ? cells->pointlist() : nullptr; own && !own->IsEmpty()) {
      // With AllCells the four values still hold the whole list's box, so the cell's own box is
      // read again before it is saved.
      if (AllCells) own->GetMinMax(minX, minY, maxX, maxY);
      cells->SetMinX(minX);
      cells->SetMaxX(maxX);
      cells->SetMinY(minY);
      cells->SetMaxY(maxY);
    }
  }

  // The other cells are drawn first with point marks off. The current cell is drawn last, so it
  // shows on top with its marks.
  const int current = cells->CellIndex();
  // While set, any Draw called from inside DrawTakeoff or the show-point setters returns at once.
  fDrawing = true;
  if (AllCells) {
    const bool showPoints = ShowPoints();
    const TTabletAction showAction = ShowPointAction();
    SetShowPoints(false);
    for (int i = 0; i < cells->Count(); ++i) {
      if (i == current) continue;
      cells->SetCellIndex(i);
      DrawTakeoff();
    }
    SetShowPoints(showPoints);
    SetShowPointAction(showAction);
  }
  fDrawing = false;
  // The saved index is put back only if it is still inside the list.
  if (current < cells->Count()) cells->SetCellIndex(current);
  DrawTakeoff();
  Raise(OnDrawn, this);
}

// ---- Screen mapping

QPoint TJebDrawListVB::PointToScreen(double X, double Y) const {
  const double s = fViewScale;
  const int W = ViewWidth(), H = ViewHeight();
  if (fRotate) return {ScreenPixel(W - (fOrgY + (Y - fMinX) * s)), ScreenPixel(H - (fOrgX + (X - fMinY) * s))};
  // Screen y grows downward, so the tablet offset is taken from the height. Example: H 600, fOrgY
  // 30, scale 0.18 and Y - fMinY of 1000 give 600 - (30 + 180) = 390.
  return {ScreenPixel(fOrgX + (X - fMinX) * s), ScreenPixel(H - (fOrgY + (Y - fMinY) * s))};
}

int TJebDrawListVB::XToScreen(double X) const { return ScreenPixel(fOrgX + (X - fMinX) * fViewScale); }
int TJebDrawListVB::YToScreen(double Y) const { return ScreenPixel(ViewHeight() - (fOrgY + (Y - fMinY) * fViewScale)); }

int TJebDrawListVB::ScreenToTabletX(int x) const {
  // The inverse mapping starts from the current cell's saved extents, not from fMinX, and gives
  // that minimum when no scale is set yet.
  const double minimum = CellValue(fRotate ? &TJebCustomCellList::MinY : &TJebCustomCellList::MinX, 0.0);
  return fViewScale == 0 ? ScreenPixel(minimum) : ScreenPixel(minimum + (x - fOrgX) / fViewScale);
}

int TJebDrawListVB::ScreenToTabletY(int y) const {
  if (fRotate) {
    const double minimum = CellValue(&TJebCustomCellList::MinX, 0.0);
    return fViewScale == 0 ? ScreenPixel(minimum) : ScreenPixel(minimum + (y - fOrgY) / fViewScale);
  }
  const double minimum = CellValue(&TJebCustomCellList::MinY, 0.0);
  // Example: H 600, y 390, fOrgY 30 and scale 0.18 give (600 - 390 - 30) / 0.18 = 1000 counts
  // above MinY.
  return fViewScale == 0 ? ScreenPixel(minimum) : ScreenPixel(minimum + (ViewHeight() - y - fOrgY) / fViewScale);
}

void TJebDrawListVB::AddCellExtents(double& MinX, double& MaxX, double& MinY, double& MaxY) {
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  const TJebPointList* list = cells ? cells->pointlist() : nullptr;
  // Nothing is added for a cell without a point list or one whose list's action is daNone.
  if (!list || list->Action() == daNone) return;
  // The cell's box is refreshed before it is merged into the caller's.
  cells->updateMinMax();
  MinX = std::min(MinX, cells->MinX());
  MaxX = std::max(MaxX, cells->MaxX());
  MinY = std::min(MinY, cells->MinY());
  MaxY = std::max(MaxY, cells->MaxY());
}

void TJebDrawListVB::AddCircleExtents(int X, int Y, int Rad) {
  // The circle's screen bounding box is mapped back to tablet counts, one edge per call.
  GrowExtentsX(ScreenToTabletX(X - Rad));
  GrowExtentsX(ScreenToTabletX(X + Rad));
  GrowExtentsY(ScreenToTabletY(Y - Rad));
  GrowExtentsY(ScreenToTabletY(Y + Rad));
}

// ---- The current cell

void TJebDrawListVB::RaiseCellEvents() {
  Raise(OnChangeCell, this);
  Raise(OnGetStyle, this);
}

void TJebDrawListVB::InitialiseNewCell(TJebCellList& cells) {
  // A new cell takes the drawing index only when UseDrawings is set, else 0, and takes its scale
  // and rounding from the current drawing.
  cells.SetDrawingIndex(UseDrawings ? fDrawings.DrawingNo() : 0);
  cells.setScaleInfo(fDrawings.Units_Dwg(), fDrawings.Scale_Dwg(), fDrawings.Factor_Dwg());
  cells.setRoundingInfo(fDrawings.Rounding_Dwg(), fDrawings.RoundUp_Dwg());
  const int style = fDrawings.Style_Dwg();
  cells.SetStyle(style);
  // The look comes from the style set at the drawing's style when styles are in use, else from the
  // drawing's last used look.
  if (StylesInUse()) {
    TJebStyleSet& set = *StyleControl();
    set.SetStyleIndex(style);
    cells.setStyleInfo(set.FillStyle(), set.LineColor(), set.LineStyle(), set.LineWidth(), set.PointStyle());
  } else {
    cells.setStyleInfo(fDrawings.LastFillStyle(), fDrawings.LastLineColor(), fDrawings.LastLineStyle(),
                       fDrawings.LastLineWidth(), fDrawings.LastPointStyle());
  }
}

void TJebDrawListVB::PushCellToView(TJebCellList& cells) {
  // A cell is shown at its own scale and look; its drawing keeps its own.
  const TJebDrawingList::CellValuesOnly cellOnly(fDrawings);
  SetUnits(cells.Units());
  SetScale(cells.Scale());
  SetFactor(cells.Factor());
  SetRounding(cells.Rounding());
  SetRoundUp(cells.RoundUp());
  if (StylesInUse()) {
    SetStyle(cells.Style());
    StyleControl()->SetStyleIndex(cells.Style());
    TakeStyleSetValues();
  } else {
    SetViewStyle(cells.FillStyle(), cells.LineColor(), cells.LineStyle(), cells.LineWidth(), cells.PointStyle());
  }
}

void TJebDrawListVB::ChangeSRC(const QString& newSRC) {
  // An empty reference is ignored, and the current cell and sheet stay as they were.
  if (newSRC.isEmpty()) return;
  fSRC = newSRC;
  QString address;
  ParseCellRef(newSRC, fSheet, address);
  const int drawing = fDrawings.FindDrawingNo(address);
  // An address that no drawing holds becomes a new cell in the current list. Otherwise that
  // drawing becomes current and the cell's settings go to the view.
  if (drawing < 0) {
    if (TJebCellList* cells = CurrentCells()) {
      cells->newCellInfo(address);
      InitialiseNewCell(*cells);
    }
  } else {
    fDrawings.SetDrawingNo(drawing);
    if (TJebCellList* cells = CurrentCells(); cells && cells->findCellInfo(address) >= 0) PushCellToView(*cells);
  }
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  // The selected point goes back to the first one.
  if (TJebPointList* list = cells ? cells->pointlist() : nullptr; list && !list->IsEmpty()) list->SetIndex(0);
  RaiseCellEvents();
}

void TJebDrawListVB::ApplySettings() {
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  if (!cells) return;
  const bool dual = cells->DualScale();
  const QString scale = cells->Scale(), scaleY = cells->ScaleY();
  const double factor = cells->Factor(), factorY = cells->FactorY(), skew = cells->ScaleSkew();
  // The drawing's own values stay, its dual-scale flag among them: they are
  // shared by its other cells and given to its new ones, and the cell
  // carries its own.
  const TJebDrawingList::CellValuesOnly cellOnly(fDrawings);
  // Without dual scale the Y scale and factor copy the X ones, and the skew is 0.
  SetScaleSkew(dual ? skew : 0);
  SetYScale(dual ? scaleY : scale);
  SetFactorY(dual ? factorY : factor);
  PushCellToView(*cells);
  // This runs after PushCellToView, so it uses the cell's units and factor.
  SetAdjFactors(GetUnits(), GetFactor(), FactorY());
  RaiseCellEvents();
}

void TJebDrawListVB::DrawingChanged() {
  if (!UseDrawings) return;
  SetUnits(fDrawings.Units_Dwg());
  SetScale(fDrawings.Scale_Dwg());
  SetFactor(fDrawings.Factor_Dwg());
  SetRounding(fDrawings.Rounding_Dwg());
  SetRoundUp(fDrawings.RoundUp_Dwg());
  SetStyle(fDrawings.Style_Dwg());
  // The style set's look is copied into the drawing first, because the view below reads the
  // drawing's last used values.
  if (StylesInUse()) {
    const TJebStyleSet& set = *StyleControl();
    StyleControl()->SetStyleIndex(fDrawings.Style_Dwg());
    fDrawings.SetFillStyle(set.FillStyle());
    fDrawings.SetLineColor(set.LineColor());
    fDrawings.SetLineStyle(set.LineStyle());
    fDrawings.SetLineWidth(set.LineWidth());
    fDrawings.SetPointStyle(set.PointStyle());
  }
  SetViewStyle(fDrawings.LastFillStyle(), fDrawings.LastLineColor(), fDrawings.LastLineStyle(),
               fDrawings.LastLineWidth(), fDrawings.LastPointStyle());
}

void TJebDrawListVB::ChangeDrawingIndex(int iNewIndex) { fDrawings.ChangeDrawingIndex(iNewIndex); }

int TJebDrawListVB::ChangeStyle(int iNewStyle) {
  // Returns 3 when no styles are in use and nothing changes, otherwise 1.
  if (!StylesInUse()) return 3;
  fDrawings.SetStyle(iNewStyle);
  StyleControl()->SetStyleIndex(iNewStyle);
  TakeStyleSetValues();
  return 1;
}

// ---- Questions about a cell

QString TJebDrawListVB::ExtDrawingName(const QString& newSRC) {
  if (fDrawings.Count() == 0) return {};
  // FindDrawingNo moves current cells, and the guard puts them back when this returns.
  KeepCurrentCells keep(fDrawings);
  const int drawing = fDrawings.FindDrawingNo(AddressOf(newSRC));
  // Falls back to the current drawing when no drawing holds the address.
  return fDrawings.GetDrawingBaseName(drawing >= 0 ? drawing : fDrawings.DrawingNo());
}

void TJebDrawListVB::get_CellInfo(const QString& address, QString& Scale, QString& DwgName, QString& CellType,
                                  int& LineColor, bool& NewCell) {
  if (address.isEmpty()) return;
  KeepCurrentCells keep(fDrawings);
  const QString cell = AddressOf(address);
  const int drawing = fDrawings.FindDrawingNo(cell);
  if (drawing >= 0) {
    DwgName = fDrawings.getDrawingName(drawing);
    // findCellInfo makes the cell current in that drawing's list, and the guard undoes this.
    if (TJebCellList* cells = fDrawings.getCells(drawing); cells && cells->findCellInfo(cell) >= 0) {
      NewCell = false;
      Scale = cells->Scale();
      LineColor = cells->LineColor();
      CellType = CellTypeText(cells->TabletAction());
      return;
    }
  }
  NewCell = true;
  const int current = fDrawings.DrawingNo();
  // With no valid current drawing the record is empty, and so are the name and scale read from it.
  const QString record = current >= 0 && current < fDrawings.Count() ? fDrawings.Strings(current) : QString();
  DwgName = DrawingRecordName(record);
  Scale = DrawingRecordValue(record, dvScale);
  CellType = CellTypeText(taNone);
}

// ---- Editing and the cell data text

void TJebDrawListVB::NewPreview(bool bRotate) {
  ClearCanvas();
  TJebCustomDrawListVB::NewPreview(bRotate);
}

void TJebDrawListVB::DeletePoint(double X, double Y) {
  TJebCustomDrawListVB::DeletePoint(X, Y);
  // Redrawn after the base removes the point.
  Draw();
}

void TJebDrawListVB::TestPoint(double X, double Y) {
  // The selection radius is refreshed before the base tests the point.
  fSelectRad = SetSelectRadius();
  TJebCustomDrawListVB::TestPoint(X, Y);
}

void TJebDrawListVB::Empty() {
  TJebCustomDrawListVB::Empty();
  // The base is emptied before the drawings.
  fDrawings.Empty();
}

void TJebDrawListVB::ParseDrawing(std::span<const QStringView> theList, const QString& AppendCell) {
  // The job, location and version are set only when ParseCellData returns a header.
  if (const auto header = ParseCellData(fDrawings, theList, AppendCell)) {
    SetJob(header->Job);
    SetLocation(header->Location);
    SetVersion(header->Version);
  }
}

QString TJebDrawListVB::compressDrawing() const { return tallyfox::compressDrawing(fDrawings, fSheet); }

// ---- The printed page

void TJebDrawListVB::FlipPagePoint(int& X, int& Y, bool Rotate) const {
  if (Rotate) {
    const int x = X;
    // Rotated, the axes swap and both flip. Example: on a 1000 by 800 page, (100, 200) becomes
    // (800, 700).
    X = fPageWidth - Y;
    Y = fPageHeight - x;
  } else {
    Y = fPageHeight - Y;
  }
}

void TJebDrawListVB::PrintDrawingArea(int PageWidth, int PageHeight, double, double, bool, double&, double&,
                                      QRect&) {
  if (!PrintCanvas()) return;
  // Only the white fill happens here; the outputs after the page size are left untouched.
  PrintCanvas()->FillRect(QRect(0, 0, PageWidth, PageHeight), 0xFFFFFFFFu);
}

void TJebDrawListVB::PrintLegend(gfx::Canvas& Canvas, const QRect& theRect) {
  if (StyleControl() && PrintStyleLegend) PrintStyles(Canvas, theRect, false);
}

int TJebDrawListVB::LegendHeightOnPage(const gfx::Canvas& Canvas) {
  return StyleControl() && PrintStyleLegend ? LegendHeight(Canvas) : 0;
}

}  // namespace tallyfox
