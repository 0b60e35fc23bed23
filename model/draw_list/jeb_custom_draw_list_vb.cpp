#include "model/draw_list/jeb_custom_draw_list_vb.h"

#include <QFontMetrics>
#include <QScopeGuard>
#include <limits>

#include "model/engine/cell_data_text.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"

namespace tallyfox {
namespace {

// The hit radius in tablet counts at the engine's own drawing scale.
constexpr double kSelectRadiusCounts = 15;
// The white box around a sub-total reaches this far beyond its text.
constexpr int kSubTotalMargin = 2;

}  // namespace

TJebCustomDrawListVB::TJebCustomDrawListVB(WarningSink& warnings) : TJebPrintDrawList(warnings) {}

int TJebCustomDrawListVB::Style() const { return fDrawingList ? fDrawingList->Style() : 0; }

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

void TJebCustomDrawListVB::DrawSubTotal() { DrawSubTotal(CellValue(&TJebCustomCellList::LineColor, GetLineColor())); }

void TJebCustomDrawListVB::DrawSubTotal(int color) {
  gfx::Canvas* canvas = DrawCanvas();
  if (!PrintMeasure() || !canvas) return;
  fSubTotals.Draw(*canvas, digSubTotalString(), color, PointToScreen(digAveCoord().X, digAveCoord().Y),
                  kSubTotalMargin, kSubTotalMargin);
}

void TJebCustomDrawListVB::PrintSubTotal() {
  gfx::Canvas* canvas = PrintCanvas();
  if (!canvas) return;
  // A page shows quantities: one that overflowed fails the print instead.
  CheckSubTotalIsFinite();
  const QString& text = digSubTotalString();
  int x = 0, y = 0;
  PointToPage(x, y, digAveCoord().X - fMinX, digAveCoord().Y - fMinY, fPageHeight, fPOrgX, fPOrgY, fPixelX, fPixelY,
              fPrintRotate);
  fSubTotals.Draw(*canvas, text, PrintColor(), QPoint(x, y), 2 * PagePixel(), 3 * PagePixel());
}

void TJebCustomDrawListVB::PrintCellTakeoffs(double OffX, double OffY, int PageHeight, int OrgX, int OrgY,
                                             bool Rotate, double PixelX, double PixelY) {
  TJebCellList* cells = CurrentCells();
  if (!cells || !PrintCanvas()) return;
  struct Clear {
    TJebCustomDrawListVB& list;
    ~Clear() { list.OnSubCalculation = nullptr; }
  } clear{*this};
  OnSubCalculation = [this](TJebCustomDrawList*) { PrintSubTotal(); };
  for (int i = 0; i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    PrintTakeoff(OffX, OffY, OrgX, OrgY, PageHeight, Rotate, PixelX, PixelY, *PrintCanvas());
    if (PrintMeasure()) RecalculateWithSubTotals(*PrintCanvas());
  }
}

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

void TJebCustomDrawListVB::RecalculateWithSubTotals(gfx::Canvas& canvas) {
  // Only the cell's boxes draw on the canvas meanwhile; they are set even
  // when the calculation fails.
  fSubTotals.Hold(canvas);
  const auto setBoxes = qScopeGuard([this] { fSubTotals.SetHeld(); });
  RecalculateByKind();
}

void TJebCustomDrawListVB::NewPreview(bool bRotate) {
  fRotate = bRotate;
  SetRedraw(false);
  struct Restore {
    TJebCustomDrawListVB& list;
    ~Restore() {
      list.OnSubCalculation = nullptr;
      list.fRotate = false;
    }
  } restore{*this};
  TJebCellList* cells = CurrentCells();
  for (int i = 0; cells && i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    DrawTakeoff();
    // A cell's sub-totals share its colour, looked up once for them all.
    const int color = CellValue(&TJebCustomCellList::LineColor, GetLineColor());
    OnSubCalculation = [this, color](TJebCustomDrawList*) { DrawSubTotal(color); };
    if (DrawCanvas())
      RecalculateWithSubTotals(*DrawCanvas());
    else
      RecalculateByKind();
    OnSubCalculation = nullptr;
  }
}

bool TJebCustomDrawListVB::PreviewPrep() {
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

double TJebCustomDrawListVB::SetSelectRadius() { return kSelectRadiusCounts / fDrawScale; }

void TJebCustomDrawListVB::Empty() { fDrawScale = 1.0; }

QString TJebCustomDrawListVB::GetScale() const { return fDrawingList ? fDrawingList->Scale() : QString(); }
void TJebCustomDrawListVB::SetScale(const QString& value) {
  if (fDrawingList) fDrawingList->SetScale(value);
}
double TJebCustomDrawListVB::GetFactor() const { return fDrawingList ? fDrawingList->Factor() : 0; }
void TJebCustomDrawListVB::SetFactor(double value) {
  if (fDrawingList) fDrawingList->SetFactor(value);
}
int TJebCustomDrawListVB::GetUnits() const { return fDrawingList ? fDrawingList->GetCurrentUnits() : 1; }
void TJebCustomDrawListVB::SetUnits(int value) {
  if (fDrawingList) fDrawingList->SetUnits(value);
}

int TJebCustomDrawListVB::GetLineColor() const {
  if (StylesInUse()) return fStyleControl->LineColor();
  return fDrawingList ? fDrawingList->LineColor() : fLineColor;
}

TOrskPointStyle TJebCustomDrawListVB::GetPointStyle() const {
  return fDrawingList ? fDrawingList->PointStyle() : orskpsCross;
}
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
  SetFillStyle(FillStyle);
  SetLineColor(LineColor);
  SetLineStyle(LineStyle);
  SetLineWidth(LineWidth);
  SetPointStyle(PointStyle);
}

void TJebCustomDrawListVB::TakeStyleSetValues() {
  const TJebStyleInfo& style = fStyleControl->CurrentStyle();
  SetViewStyle(style.FillStyle, style.LineColor, style.LineStyle, style.LineWidth, style.PointStyle);
}

}  // namespace tallyfox
