/*
 * Implements the engine bound to a drawing list: scale, units and style getters and setters
 * forward to fDrawingList when there is one and otherwise return fixed defaults. Preview and page
 * printing loop over the current drawing's cells, making each current, measuring it with its own
 * factors and recalculating it. Sub-totals raised through OnSubCalculation are queued in fQueued
 * instead of being drawn at once. A scope guard then clears the callback, restores the view's
 * adjustment factors and draws the queue after every figure, with TSubTotalLayout moving later
 * boxes clear of earlier ones.
 */
#include "model/draw_list/jeb_custom_draw_list_vb.h"

#include <QFontMetrics>
#include <QScopeGuard>
#include <limits>

#include "model/draw_list/sub_total_layout.h"
#include "model/engine/cell_data_text.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"

namespace tallyfox {
namespace {

// The hit radius in tablet counts at the engine's own drawing scale.
constexpr double kSelectRadiusCounts = 15;
// The white box around a sub-total reaches this far beyond its text.
constexpr int kSubTotalMargin = 2;
// Code 2 is metric in units.h; SetAdjFactors divides by 100 for it and by 12 for any other code.
constexpr int kMetricUnits = 2;
constexpr double kCentimetresPerMetre = 100;
constexpr double kInchesPerFoot = 12;

}  // namespace

TJebCustomDrawListVB::TJebCustomDrawListVB(WarningSink& warnings) : TJebPrintDrawList(warnings) {}

int TJebCustomDrawListVB::Style() const { return fDrawingList ? fDrawingList->Style() : 0; }

// Without a drawing list nothing changes, the current cell included; a null cell is skipped, and
// the cell counts as edited only when its style really changes.
void TJebCustomDrawListVB::SetStyle(int value) {
  if (!fDrawingList) return;
  fDrawingList->SetStyle(value);
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  if (cells && cells->Style() != value) {
    cells->SetStyle(value);
    setEdit();
  }
}

bool TJebCustomDrawListVB::Hidden(int drawing) const { return fDrawingList && fDrawingList->getHidden(drawing); }

QString TJebCustomDrawListVB::DrawingData() const { return fDrawingList ? fDrawingList->Text() : QString(); }

void TJebCustomDrawListVB::Append(const QString& buffer, const QString& AppendCell) {
  AppendCellData(*this, buffer, AppendCell);
}

// Draws nothing unless PrintMeasure is on and a draw canvas exists; the text is centred on the
// average coordinate mapped to screen space.
void TJebCustomDrawListVB::DrawSubTotal() {
  gfx::Canvas* canvas = DrawCanvas();
  if (!PrintMeasure() || !canvas) return;
  fSubTotals.Draw(*canvas, digSubTotalString(), CellValue(&TJebCustomCellList::LineColor, GetLineColor()),
                  PointToScreen(digAveCoord().X, digAveCoord().Y), kSubTotalMargin, kSubTotalMargin);
}

// The average coordinate is shifted by fMinX and fMinY, then mapped with the page origin, pixel
// factors and rotation; the label is only queued here.
void TJebCustomDrawListVB::PrintSubTotal() {
  if (!PrintCanvas()) return;
  // A page shows quantities: one that overflowed fails the print instead.
  CheckSubTotalIsFinite();
  int x = 0, y = 0;
  PointToPage(x, y, digAveCoord().X - fMinX, digAveCoord().Y - fMinY, fPageHeight, fPOrgX, fPOrgY, fPixelX, fPixelY,
              fPrintRotate);
  fQueued.push_back({digSubTotalString(), PrintColor(), QPoint(x, y)});
}

void TJebCustomDrawListVB::DrawQueuedSubTotals(gfx::Canvas& canvas, int before, int after, int lineWidth) {
  std::vector<TQueuedSubTotal> queued;
  // The swap empties fQueued from the start, whether or not the drawing below completes.
  queued.swap(fQueued);
  TSubTotalLayout layout;
  std::vector<QPoint> moves;
  moves.reserve(queued.size());
  {
    // Lives only for the leader pass and is destroyed before the boxes are drawn on the same
    // canvas.
    gfx::Graphics g(canvas);
    for (const TQueuedSubTotal& label : queued) {
      const QRect box = fSubTotals.Box(canvas, label.Text, label.Color, label.Centre, before, after);
      const TSubTotalLayout::Placed placed = layout.Place(label.Centre, box);
      // Leaders go first, so that a box placed later hides a leader's end
      // rather than a leader crossing a text.
      if (placed.Leader) {
        g.DrawLine({gfx::ColorToARGB(label.Color), static_cast<qreal>(lineWidth), {}}, placed.Leader->p1(),
                   placed.Leader->p2());
      }
      // Only the layout's shift of the box is kept; adding it to the centre later moves the text
      // by that same amount.
      moves.push_back(placed.Box.topLeft() - box.topLeft());
    }
  }
  // The second pass draws every box and text over all the leaders.
  for (std::size_t i = 0; i < queued.size(); ++i)
    fSubTotals.Draw(canvas, queued[i].Text, queued[i].Color, queued[i].Centre + moves[i], before, after);
}

// Example: an architectural factor of 48 gives an adjustment factor of 4, and a metric factor of
// 100 gives 1.
void TJebCustomDrawListVB::SetAdjFactors(int units, double factor, double factorY) {
  const double perInch = units == kMetricUnits ? kCentimetresPerMetre : kInchesPerFoot;
  SetAdjFactor(factor / perInch);
  SetAdjFactorY(factorY / perInch);
}

void TJebCustomDrawListVB::MeasureAsCurrentCell(const TJebCellList& cells) {
  // A cell without dual scale uses its X factor for Y as well.
  SetAdjFactors(cells.Units(), cells.Factor(), cells.DualScale() ? cells.FactorY() : cells.Factor());
}

void TJebCustomDrawListVB::PrintCellTakeoffs(double OffX, double OffY, int PageHeight, int OrgX, int OrgY,
                                             bool Rotate, double PixelX, double PixelY) {
  TJebCellList* cells = CurrentCells();
  gfx::Canvas* canvas = PrintCanvas();
  if (!cells || !canvas) return;
  // Every figure first, then the sub-totals over them all, also when a
  // calculation fails; the view's factors come back.
  const double adjFactor = AdjFactor(), adjFactorY = AdjFactorY();
  const auto finish = qScopeGuard([&] {
    OnSubCalculation = nullptr;
    SetAdjFactor(adjFactor);
    SetAdjFactorY(adjFactorY);
    // Box margins and leader width follow PagePixel: 2 and 3 times it for the box, once for the
    // line.
    DrawQueuedSubTotals(*canvas, 2 * PagePixel(), 3 * PagePixel(), PagePixel());
  });
  // Each partial result raised during RecalculateByKind is queued as a page sub-total.
  OnSubCalculation = [this](TJebCustomDrawList*) { PrintSubTotal(); };
  for (int i = 0; i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    MeasureAsCurrentCell(*cells);
    PrintTakeoff(OffX, OffY, OrgX, OrgY, PageHeight, Rotate, PixelX, PixelY, *canvas);
    // Recalculating is what raises the sub-totals, so it runs only when measures are printed.
    if (PrintMeasure()) RecalculateByKind();
  }
}

// Counts and all other kinds are not recalculated here and raise no sub-totals.
void TJebCustomDrawListVB::RecalculateByKind() {
  switch (TabletAction()) {
    case taContLine:
      CalcContLength();
      break;
    case taSecLine:
      CalcSecLength();
      break;
    case taArea:
      CalcArea(true);
      break;
    default:
      break;
  }
}

void TJebCustomDrawListVB::NewPreview(bool bRotate) {
  fRotate = bRotate;
  SetRedraw(false);
  const double adjFactor = AdjFactor(), adjFactorY = AdjFactorY();
  // The guard also puts fRotate back to false, so rotation holds only for this pass; without a
  // draw canvas the queue is discarded instead of drawn.
  const auto finish = qScopeGuard([&] {
    OnSubCalculation = nullptr;
    fRotate = false;
    SetAdjFactor(adjFactor);
    SetAdjFactorY(adjFactorY);
    if (DrawCanvas())
      DrawQueuedSubTotals(*DrawCanvas(), kSubTotalMargin, kSubTotalMargin, 1);
    else
      fQueued.clear();
  });
  TJebCellList* cells = CurrentCells();
  for (int i = 0; cells && i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    MeasureAsCurrentCell(*cells);
    DrawTakeoff();
    // A cell's sub-totals share its colour, looked up once for them all.
    const int color = CellValue(&TJebCustomCellList::LineColor, GetLineColor());
    // Replaced for each cell so that it captures that cell's colour; it queues only while
    // PrintMeasure is on and a draw canvas exists.
    OnSubCalculation = [this, color](TJebCustomDrawList*) {
      if (PrintMeasure() && DrawCanvas())
        fQueued.push_back({digSubTotalString(), color, PointToScreen(digAveCoord().X, digAveCoord().Y)});
    };
    RecalculateByKind();
  }
}

bool TJebCustomDrawListVB::PreviewPrep() {
  // With these starting values, extents that MinMax leaves untouched keep minX above maxX, which
  // reads as nothing to print.
  double minX = std::numeric_limits<double>::max(), minY = minX, maxX = 0, maxY = 0;
  if (fDrawingList) fDrawingList->MinMax(minX, maxX, minY, maxY);
  if (minX <= maxX && minY <= maxY) {
    if (OnPreview) OnPreview(minX, minY, maxX, maxY, this);
    return true;
  }
  Warnings().ShowMessage({QStringLiteral("Nothing to print."), EngineMessageType::Error, EngineMessageButtons::OK, 0});
  Raise(OnCloseRequest, this);
  return false;
}

// Example: at fDrawScale 2 the radius is 7.5 counts.
double TJebCustomDrawListVB::SetSelectRadius() { return kSelectRadiusCounts / fDrawScale; }

// Resetting the drawing scale to 1 puts the select radius back at 15 counts.
void TJebCustomDrawListVB::Empty() { fDrawScale = 1.0; }

QString TJebCustomDrawListVB::GetScale() const { return fDrawingList ? fDrawingList->Scale() : QString(); }
void TJebCustomDrawListVB::SetScale(const QString& value) {
  if (fDrawingList) fDrawingList->SetScale(value);
}
double TJebCustomDrawListVB::GetFactor() const { return fDrawingList ? fDrawingList->Factor() : 0; }
void TJebCustomDrawListVB::SetFactor(double value) {
  if (fDrawingList) fDrawingList->SetFactor(value);
}
// Architectural, code 1, without a drawing list.
int TJebCustomDrawListVB::GetUnits() const { return fDrawingList ? fDrawingList->GetCurrentUnits() : 1; }
void TJebCustomDrawListVB::SetUnits(int value) {
  if (fDrawingList) fDrawingList->SetUnits(value);
}

// An in-use style set takes precedence over the drawing list; with neither, the view's own
// fLineColor is returned.
int TJebCustomDrawListVB::GetLineColor() const {
  if (StylesInUse()) return fStyleControl->LineColor();
  return fDrawingList ? fDrawingList->LineColor() : fLineColor;
}

TOrskPointStyle TJebCustomDrawListVB::GetPointStyle() const {
  return fDrawingList ? fDrawingList->PointStyle() : orskpsCross;
}
// Writes the drawing list first, then the base class's view value, so the two agree; the other
// style setters follow the same order.
void TJebCustomDrawListVB::SetPointStyle(TOrskPointStyle value) {
  if (fDrawingList) fDrawingList->SetPointStyle(value);
  TJebCanvasDrawList::SetPointStyle(value);
}
int TJebCustomDrawListVB::GetLineStyle() const { return fDrawingList ? fDrawingList->LineStyle() : 0; }
void TJebCustomDrawListVB::SetLineStyle(int value) {
  if (fDrawingList) fDrawingList->SetLineStyle(value);
  TJebCanvasDrawList::SetLineStyle(value);
}
int TJebCustomDrawListVB::GetLineWidth() const { return fDrawingList ? fDrawingList->LineWidth() : 1; }
void TJebCustomDrawListVB::SetLineWidth(int value) {
  if (fDrawingList) fDrawingList->SetLineWidth(value);
  TJebCanvasDrawList::SetLineWidth(value);
}
int TJebCustomDrawListVB::GetFillStyle() const { return fDrawingList ? fDrawingList->FillStyle() : 0; }
void TJebCustomDrawListVB::SetFillStyle(int value) {
  if (fDrawingList) fDrawingList->SetFillStyle(value);
  TJebCanvasDrawList::SetFillStyle(value);
}

void TJebCustomDrawListVB::SetViewStyle(int FillStyle, int LineColor, int LineStyle, int LineWidth,
                                        TOrskPointStyle PointStyle) {
  // Each value goes through its setter, so the overridden ones forward it to the drawing list too.
  SetFillStyle(FillStyle);
  SetLineColor(LineColor);
  SetLineStyle(LineStyle);
  SetLineWidth(LineWidth);
  SetPointStyle(PointStyle);
}

void TJebCustomDrawListVB::TakeStyleSetValues() {
  // A bound style set is required here, since fStyleControl is dereferenced without a check.
  const TJebStyleInfo& style = fStyleControl->CurrentStyle();
  SetViewStyle(style.FillStyle, style.LineColor, style.LineStyle, style.LineWidth, style.PointStyle);
}

}  // namespace tallyfox
