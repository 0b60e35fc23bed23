/*
 * Holds the behaviour that every draw list view shares: loading a cell's text, adding and deleting
 * lines of the current cell's point list, hit testing and selection, splitting cell references,
 * converting to and from real units, and properties that prefer the drawing list's value over the
 * draw list's own field. addPoint stores the line first, may grow the cell's window, then either
 * repaints everything or draws just the new piece, and finally raises OnChangeLastPoint and
 * OnSetEdit. The drawing steps here only track the last screen point and the figure's point count;
 * views override them to paint.
 */
#include "model/engine/jeb_draw_list_base.h"

#include "foundation/strings/jeb_strings.h"
#include "model/engine/line_kinds.h"
#include "platform/text/rounding.h"
#include "platform/text/text_lines.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyfox {

namespace {

// Ordinary cell addresses are short; the address after a sheet is cut here.
constexpr int kMaxAddressLength = 255;

}  // namespace

// Returns the list only when its cell index names an existing cell, so callers can touch the
// current cell's extents and settings without further checks; otherwise it returns null.
TJebCellList* TJebCustomDrawList::WithCurrentCell(TJebCellList* cells) {
  return cells && cells->HasIndex(cells->CellIndex()) ? cells : nullptr;
}

// The axis slopes start from a skew of zero: the X axis is flat, and the Y axis is at a right
// angle (tan of pi/2 is a very large finite double).
TJebCustomDrawList::TJebCustomDrawList(WarningSink& warnings)
    : fSlopeX(std::tan(0.0)), fSlopeY(std::tan(std::numbers::pi / 2)), fWarnings(warnings) {
  // The annotation places its points through this draw list's screen mapping, so a view's
  // PointToScreen override also moves the annotation.
  fAnnotation.OffsetScalePointEvent = [this](double X, double Y, TPoint& thePoint, const TAnnotation*) {
    const QPoint p = PointToScreen(X, Y);
    thePoint = {p.x(), p.y()};
  };
}

void TJebCustomDrawList::Raise(const TNotifyEvent& event, TJebCustomDrawList* sender) {
  if (event) event(sender);
}

void TJebCustomDrawList::setEdit() { Raise(OnSetEdit, this); }

// ---- Life cycle and loading

void TJebCustomDrawList::Load(const QString& buffer) {
  // The project's drawings (names, scales, registration) outlive a cell's
  // load; only the cells are replaced.
  Clear();
  ClearCellLists();
  if (!buffer.isEmpty()) {
    // An empty AppendCell adds every cell of the text under its own address.
    ParseDrawing(text::SplitLines(buffer), QString());
  }
  // Cleared again after parsing, so the next SetSRC with any non-empty reference differs from fSRC
  // and selects its cell anew.
  fSheet.clear();
  fSRC.clear();
}

void TJebCustomDrawList::Clear() {
  // Only the draw scale, sheet and reference are reset here; the cells are dropped by
  // ClearCellLists.
  fDrawScale = 1.0;
  fSheet.clear();
  fSRC.clear();
}

void TJebCustomDrawList::Empty() { Clear(); }

void TJebCustomDrawList::ClearCellLists() {
  if (fDrawingList) fDrawingList->ClearCellLists();
}

// ---- The current cell

// ---- Editing the current cell

void TJebCustomDrawList::addPoint(double X, double Y, TDrawAction theAction) {
  TJebPointList* list = CurrentList();
  // With no current point list the point is dropped and no event is raised.
  if (!list) return;
  // GrowExtents sets this flag when the cell's window grows; the flag then chooses between a full
  // Draw and drawing only the new piece.
  bRedraw = false;
  // The line is stored as text built from the action and the point, then becomes the list's chosen
  // line.
  const int line = list->Add(MakePointLineText(theAction, RealPoint(X, Y)));
  list->SetIndex(line);
  // A circle's third point does not widen the cell's window.
  if (theAction != daCircle3) {
    // A coordinate that gives no int when rounded leaves that axis's extents unchanged.
    if (const auto x = text::RoundToInt32(X)) GrowExtentsX(*x);
    if (const auto y = text::RoundToInt32(Y)) GrowExtentsY(*y);
  }
  fLastDrawAction = theAction;
  // Paint and tablet events may run here, nested; the line is already in.
  QCoreApplication::processEvents();
  // bRedraw is read only after processEvents, so a nested event that sets it also forces the full
  // redraw.
  if (bRedraw)
    Draw();
  else
    DrawNewPiece(theAction, X, Y, line);
  Raise(OnChangeLastPoint, this);
  setEdit();
}

void TJebCustomDrawList::DrawNewPiece(TDrawAction theAction, double X, double Y, int line) {
  // In area mode a close draws the whole takeoff, and no segment is drawn as deducted.
  const bool isArea = TabletAction() == taArea;
  const bool deduct = fNegative && !isArea;
  switch (theAction) {
    case daMove:
    case daNegMove:
    case daCircle1:
    case daRect1:
    case daHighlightStart:
      // Each of these opens a figure: the screen point becomes the last point and the figure's
      // point count restarts at one.
      MoveToPoint(X, Y);
      break;
    case daPoint:
      DrawCountPoint(X, Y);
      break;
    case daLine:
      DrawNextLine(X, Y, deduct);
      break;
    case daClose:
      if (isArea)
        DrawTakeoff();
      else
        DrawNextLine(X, Y, deduct);
      break;
    case daArc2:
    case daCircle2:
    case daRect2:
      // Middle points only record the bend point; the curve or shape is drawn once its last point
      // arrives.
      SetArcPoint(X, Y);
      break;
    case daArc3:
      DrawArcEnd(X, Y, line, deduct);
      break;
    case daCircle3:
    case daRect3:
      // A circle or rectangle is drawn by repainting the whole cell once its third point is in.
      Draw();
      break;
    case daAnnotateEnd:
    case daHighlightEnd:
      DrawTakeoff();
      break;
    case daHighlightLine:
      // Highlighter strokes are never drawn as deducted.
      DrawNextLine(X, Y, false);
      break;
    default:
      break;
  }
}

void TJebCustomDrawList::GrowExtentsY(int Y) {
  // The cell's first point opens a window around it in proportion to the view.
  const int third = fLinkedControl ? fLinkedControl->Height() / 3 : 0;
  // For Y, the first point gets a third of the view height below it and two thirds above; with no
  // linked view both margins are zero.
  GrowExtents(Y, {&TJebCellList::MinY, &TJebCellList::SetMinY, &TJebCellList::MaxY, &TJebCellList::SetMaxY},
              third, third * 2);
}

void TJebCustomDrawList::GrowExtentsX(int X) {
  // For X, the margins are a quarter of the width below and three quarters above; for example, an
  // 800-pixel-wide view and a first X of 1000 give MinX 800 and MaxX 1600.
  const int quarter = fLinkedControl ? fLinkedControl->Width() / 4 : 0;
  GrowExtents(X, {&TJebCellList::MinX, &TJebCellList::SetMinX, &TJebCellList::MaxX, &TJebCellList::SetMaxX},
              quarter, quarter * 3);
}

// Works on one axis through member pointers, so X and Y share the code. A max of -1 marks an empty
// window, which the first point fills from its margins. Later, a coordinate outside the window
// moves that bound 10% of the coordinate's magnitude past it, rounded half to even; for example, X
// 2000 against a max of 1600 sets the max to 2200.
void TJebCustomDrawList::GrowExtents(int coordinate, const ExtentAxis& axis, int below, int above) {
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  if (!cells) return;
  const double a = coordinate;
  const double m = std::abs(a) * 0.1;
  if ((cells->*axis.max)() == -1.0) {
    (cells->*axis.setMax)(a + above);
    (cells->*axis.setMin)(a - below);
    // Each bound change sets bRedraw, so addPoint repaints the whole cell instead of one piece.
    bRedraw = true;
  }
  if ((cells->*axis.max)() < a) {
    (cells->*axis.setMax)(text::RoundHalfEven(a + m));
    bRedraw = true;
  }
  if (a < (cells->*axis.min)()) {
    (cells->*axis.setMin)(text::RoundHalfEven(a - m));
    bRedraw = true;
  }
}

void TJebCustomDrawList::MarkRange(int first, int last, bool bSelected) {
  const TJebPointList* list = CurrentList();
  // Needs a current point list; first is raised to 0, and the loop stops at the list's last line.
  for (int i = std::max(first, 0); i <= last && i < list->Count(); ++i) {
    const TJebRealPoint p = list->PointLine(i).Point;
    DrawPointMarker(p.X, p.Y, bSelected);
  }
}

// A hit is a point within fSelectRad on both axes, a square rather than a circle; when several
// lines hit, the last one wins. Ranges are unmarked and marked only when the hit line changes.
void TJebCustomDrawList::TestPoint(double X, double Y) {
  TJebPointList* list = CurrentList();
  if (!list) {
    fSelectedPoint = -1;
    return;
  }
  int hit = -1;
  for (int i = 0; i < list->Count(); ++i) {
    const TJebRealPoint p = list->PointLine(i).Point;
    if (std::abs(p.X - X) < fSelectRad && std::abs(p.Y - Y) < fSelectRad) hit = i;
  }
  if (hit != fSelectedPoint) {
    if (fSelectedPoint >= 0) MarkRange(fSelectedPolyStart, fSelectedPolyEnd, false);
    if (hit >= 0) {
      switch (list->PointLine(hit).Action) {
        case daNone:
        case daPoint:
        case daAnnotateStart:
          fSelectedPolyStart = fSelectedPolyEnd = hit;
          break;
        case daMove:
        case daLine:
        case daClose:
        case daNegMove:
        case daArc2:
        case daArc3:
        case daHighlightStart:
        case daHighlightLine:
        case daHighlightEnd:
          fSelectedPolyStart = list->findFirst(hit);
          fSelectedPolyEnd = list->findLast(hit);
          break;
        case daCircle1:
        case daRect1:
        case daNegCircle1:
        case daNegRect1:
          fSelectedPolyStart = hit;
          fSelectedPolyEnd = hit + 2;
          break;
        case daCircle2:
        case daRect2:
          fSelectedPolyStart = hit - 1;
          fSelectedPolyEnd = hit + 1;
          break;
        case daCircle3:
        case daRect3:
          fSelectedPolyStart = hit - 2;
          fSelectedPolyEnd = hit;
          break;
        // Other actions leave the previous range in place, and that range is then clamped and
        // marked.
        default:
          break;
      }
      // A circle or rectangle line near the start of malformed text would
      // reach before the first line.
      fSelectedPolyStart = std::max(fSelectedPolyStart, 0);
      fSelectedPolyEnd = std::min(fSelectedPolyEnd, list->Count() - 1);
      MarkRange(fSelectedPolyStart, fSelectedPolyEnd, true);
    }
  }
  // A miss stores -1, so the next hit always marks its range again.
  fSelectedPoint = hit;
}

void TJebCustomDrawList::DeleteSelectedPoint() {
  TJebPointList* list = CurrentList();
  if (fSelectedPoint >= 0 && list) {
    if (!list->IsEmpty()) list->DeletePoint(fSelectedPoint);
    if (list->IsEmpty()) {
      fLastDrawAction = daNone;
    } else if (TabletAction() == taContLine || TabletAction() == taArea) {
      fLastDrawAction = daClose;  // the open figure counts as ended
    } else {
      // Otherwise the last remaining line becomes the chosen one, and its action becomes the last
      // action.
      list->SetIndex(list->Count() - 1);
      fLastDrawAction = list->Action();
    }
    fSelectedPoint = -1;
  }
  // Runs whether or not a point was selected; SetShowPoints redraws only when points were being
  // shown.
  SetShowPoints(false);
  Raise(OnChangeLastPoint, this);
}

void TJebCustomDrawList::DeletePoint(double X, double Y) {
  TestPoint(X, Y);
  // Selects by position first. Afterwards, with a current list, the last action is read from the
  // list's final line, replacing what DeleteSelectedPoint set, its close in line and area modes
  // included.
  if (fSelectedPoint >= 0) DeleteSelectedPoint();
  if (TJebPointList* list = CurrentList()) {
    fLastDrawAction = list->IsEmpty() ? daNone : list->PointLine(list->Count() - 1).Action;
    fSelectedPoint = -1;
  }
  SetShowPoints(false);
  Raise(OnChangeLastPoint, this);
}

void TJebCustomDrawList::DeleteAll() {
  if (TJebPointList* list = CurrentList()) list->Clear();
  // Every computed total and its text go to zero along with the lines, then the cell is redrawn.
  fArea = fCount = fLength = fSubTotal = 0;
  fAreaText.Clear();
  fCountString.clear();
  fLengthText.Clear();
  fSubTotalString.clear();
  fSegmentText.Clear();
  Raise(OnChangeLastPoint, this);
  Draw();
}

void TJebCustomDrawList::DeleteLast() {
  TJebPointList* list = CurrentList();
  if (list && !list->IsEmpty()) {
    const int last = list->Count() - 1;
    // A final comment or highlight line stops the call before anything is deleted; no event is
    // raised and nothing is redrawn.
    if (IsCommentOrHighlightLine(list->PointLine(last).Action)) {
      fWarnings.Warning(
          QStringLiteral("You can not delete an annotation or highlight using delete last point. Select the "
                         "annotation or highlight and use Delete Object."));
      return;
    }
    list->Delete(last);
    if (list->IsEmpty()) {
      fLastDrawAction = daNone;
    } else {
      list->SetIndex(list->Count() - 1);
      fLastDrawAction = list->Action();
    }
  }
  Raise(OnChangeLastPoint, this);
  Draw();
}

void TJebCustomDrawList::DeleteAnnotation(int StartPoint) {
  TJebPointList* list = CurrentList();
  if (!list || StartPoint < 0) return;
  TDrawAction action = daNone;
  // Each deletion shifts the next line into StartPoint, so the index stays put. The loop ends at
  // the list's end, at the first line that is not a comment line, or once a daAnnotateEnd line has
  // been read.
  while (StartPoint < list->Count() && action != daAnnotateEnd) {
    action = list->PointLine(StartPoint).Action;
    if (!IsCommentLine(action)) break;
    list->Delete(StartPoint);
  }
}

void TJebCustomDrawList::ChangeSelectedPointXY(TJebRealPoint value) {
  TJebPointList* list = CurrentList();
  if (fSelectedPoint < 0 || !list || fSelectedPoint >= list->Count()) return;
  // SetRealPoint acts on the chosen line, so the selected line is chosen for the change and the
  // earlier choice is restored.
  const int chosen = list->Index();
  list->SetIndex(fSelectedPoint);
  list->SetRealPoint(value);
  list->SetIndex(chosen);
}

QString TJebCustomDrawList::getAnnotateLine(int iLine, bool& bReturn) {
  const TJebPointList* list = CurrentList();
  bReturn = false;
  // The last line has no following line, so it yields an empty text with bReturn false, as does
  // any index out of range.
  if (!list || iLine < 0 || iLine + 1 >= list->Count()) return QString();
  bReturn = list->PointLine(iLine + 1).Action == daAnnotateLine;
  return list->Strings(iLine);
}

TDrawAction TJebCustomDrawList::getAction(int iLine) {
  const TJebPointList* list = CurrentList();
  if (!list) return daNone;
  QString line = list->Strings(iLine);
  return DrawActionFromText(NextComma(line));
}

// ---- Cell address

void TJebCustomDrawList::ParseCellRef(const QString& sCellRef, QString& sSheet, QString& sRowCol) {
  sRowCol = sCellRef;
  sSheet.clear();
  bool found = false;
  // Splits at every '!'. The sheet takes everything up to the last '!', and the address takes what
  // follows, cut to 255 characters at each step; '$' signs are then removed from the address only.
  // For example, "Book!Sheet1!$B$2" gives sheet "Book!Sheet1" and address "B2".
  for (qsizetype bang = sRowCol.indexOf(u'!'); bang >= 0; bang = sRowCol.indexOf(u'!')) {
    sSheet += sRowCol.left(bang + 1);
    sRowCol = sRowCol.mid(bang + 1, kMaxAddressLength);
    found = true;
  }
  // The trailing '!' is dropped only when a '!' was found; without one the sheet stays empty.
  if (found) sSheet.chop(1);
  sRowCol.remove(u'$');
}

void TJebCustomDrawList::SetSRC(const QString& value) {
  // Setting the same reference again does nothing, except for "**", which always goes through.
  if (value == fSRC && value != QLatin1String("**")) return;
  fSRC = value;
  if (!value.isEmpty()) ChangeSRC(value);
  // The draw scale returns to 1 on every change that gets past the check, including a change to an
  // empty reference, which selects no cell.
  fDrawScale = 1.0;
}

void TJebCustomDrawList::ChangeSRC(const QString& newSRC) {
  if (newSRC.isEmpty()) return;
  fSRC = newSRC;
  // Cells are found by address alone within the current drawing; the
  // sheet is not kept here.
  QString sheet, address;
  ParseCellRef(newSRC, sheet, address);
  TJebCellList* cells = CurrentCells();
  if (!cells) return;
  // An address new to the current drawing gets a new cell. When fVersion is above 0, that cell
  // takes the draw list's scale and factor; OnGetStyle is raised only for such a new cell.
  if (cells->findCellInfo(address) == -1) {
    cells->newCellInfo(address);
    if (fVersion > 0) {
      cells->SetScale(fScale);
      cells->SetFactor(fFactor);
    }
    Raise(OnGetStyle, this);
  }
  // A cell with a scale of its own hands it back to the draw list, so the draw list's scale
  // follows the selected cell.
  if (!cells->Scale().isEmpty() && fVersion > 0) {
    fScale = cells->Scale();
    fFactor = cells->Factor();
  }
  // The first line becomes the chosen one before listeners hear of the new cell.
  if (TJebPointList* list = cells->pointlist(); list && !list->IsEmpty()) list->SetIndex(0);
  Raise(OnChangeCell, this);
}

// ---- Coordinates

void TJebCustomDrawList::ParsePointLine(const QString& sLine, TJebRealPoint& point, TDrawAction& action) {
  const TPointLine line = ReadPointLineText(sLine);
  point = line.Point;
  action = line.Action;
}

RXYCoord TJebCustomDrawList::makeRXY(const QString& sLine) const { return PointRXY(ReadPointLineText(sLine).Point); }

RXYCoord TJebCustomDrawList::PointRXY(TJebRealPoint thePoint) const { return Conversion()(thePoint); }

RXYCoord TJebCustomDrawList::LongPointRXY(QPoint thePoint) const { return PointRXY(RealPoint(thePoint.x(), thePoint.y())); }

void TJebCustomDrawList::unRXY(double rX, double rY, double& dX, double& dY) const {
  constexpr double kCentimetresPerInch = CountConversion::kCentimetresPerInch;
  const int units = Units();
  // Converts a value from the draw list's units into each axis's own units with the
  // centimetres-per-inch constant: units 1 and 3 multiply for axes in units 2, and units 2 divides
  // for axes in units 1. Each result is then scaled by that axis's resolution.
  if (units == 1 || units == 3) {
    if (fXAxis->axUnits == 2) rX *= kCentimetresPerInch;
    if (fYAxis->axUnits == 2) rY *= kCentimetresPerInch;
  } else if (units == 2) {
    if (fXAxis->axUnits == 1) rX /= kCentimetresPerInch;
    if (fYAxis->axUnits == 1) rY /= kCentimetresPerInch;
  }
  dX = rX * fXRes;
  dY = rY * fYRes;
}

void TJebCustomDrawList::AddCellExtents(double& MinX, double& MaxX, double& MinY, double& MaxY) {
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  const TJebPointList* list = cells ? cells->pointlist() : nullptr;
  // A cell whose chosen line has no action adds nothing to the bounds.
  if (!list || list->Action() == daNone) return;
  cells->updateMinMax();
  // The cell's extents are refreshed first. Maxima are taken one past the cell's maximum, and a
  // negative cell minimum is never taken.
  MaxX = std::max(MaxX, cells->MaxX() + 1);
  MaxY = std::max(MaxY, cells->MaxY() + 1);
  if (cells->MinX() < MinX && cells->MinX() >= 0) MinX = cells->MinX();
  if (cells->MinY() < MinY && cells->MinY() >= 0) MinY = cells->MinY();
}

// ---- Drawing steps: the figure state

void TJebCustomDrawList::FigureStartsAt(QPoint p, TJebPointList* list) {
  fLastX = p.x();
  fLastY = p.y();
  // Starting a figure resets its point count to one; FigureGrowsTo adds one per piece, and the
  // last screen point is where the next segment begins.
  if (list) list->SetPointCount(1);
}

void TJebCustomDrawList::FigureGrowsTo(QPoint p, TJebPointList* list) {
  fLastX = p.x();
  fLastY = p.y();
  if (list) list->SetPointCount(list->PointCount() + 1);
}

void TJebCustomDrawList::MoveToPoint(double X, double Y) {
  FigureStartsAt(PointToScreen(X, Y), CurrentList());
  fStartPoint = RealPoint(X, Y);
}

void TJebCustomDrawList::DrawCountPoint(double X, double Y) { FigureStartsAt(PointToScreen(X, Y), CurrentList()); }

void TJebCustomDrawList::DrawNextLine(double X, double Y, bool /*bNegative*/) {
  FigureGrowsTo(PointToScreen(X, Y), CurrentList());
}

void TJebCustomDrawList::SetArcPoint(double X, double Y) {
  const QPoint p = PointToScreen(X, Y);
  fArcX = p.x();
  fArcY = p.y();
  // A middle point counts toward the figure but leaves the last point where it was, so the next
  // piece still starts from the previous point.
  if (TJebPointList* list = CurrentList()) list->SetPointCount(list->PointCount() + 1);
}

void TJebCustomDrawList::DrawArcEnd(double X, double Y, int /*i*/, bool /*bNegative*/) {
  FigureGrowsTo(PointToScreen(X, Y), CurrentList());
}

void TJebCustomDrawList::DrawCircleFrom3(double /*X*/, double /*Y*/, bool /*bFill*/, bool /*bNegative*/) {
  // Repaints only when the window grew; the count becomes the shape's three points.
  if (bRedraw) Draw();
  if (TJebPointList* list = CurrentList()) list->SetPointCount(3);
}

void TJebCustomDrawList::RectFrom3Points(double /*X*/, double /*Y*/, bool /*bFill*/, bool /*bWhite*/) {
  if (TJebPointList* list = CurrentList()) list->SetPointCount(3);
}

// Draws nothing here; views that show markers override it.
void TJebCustomDrawList::DrawPointMarker(double /*X*/, double /*Y*/, bool /*bSelected*/) {}

// ---- Properties

void TJebCustomDrawList::SetLinkedControl(const ViewSize* value) {
  fLinkedControl = value;
  bRedraw = true;
}

void TJebCustomDrawList::SetShowPoints(bool value) {
  // Only a real change clears the point action, redraws and reports a status change.
  if (value == fShowPoints) return;
  fShowPoints = value;
  fShowPointAction = taNone;
  Draw();
  Raise(OnStatusChange, this);
}

void TJebCustomDrawList::SetSheetDescription(const QString& value) {
  if (value == fSheetDescription) return;
  fSheetDescription = value;
  setEdit();
}

int TJebCustomDrawList::PointCount() const {
  const TJebPointList* list = CurrentList();
  return list ? list->PointCount() : 0;
}

TDrawAction TJebCustomDrawList::SelectedPointType() const {
  const TJebPointList* list = CurrentList();
  if (fSelectedPoint < 0 || !list || fSelectedPoint >= list->Count()) return daNone;
  return list->PointLine(fSelectedPoint).Action;
}

TJebRealPoint TJebCustomDrawList::SelectedPointXY() const {
  const TJebPointList* list = CurrentList();
  if (fSelectedPoint < 0 || !list || fSelectedPoint >= list->Count()) return {};
  return list->PointLine(fSelectedPoint).Point;
}

// With a drawing list present, its setting wins; the draw list's own field is used only without
// one.
bool TJebCustomDrawList::DualScale() const { return fDrawingList ? fDrawingList->DualScale() : fDualScale; }

template <typename T>
T TJebCustomDrawList::DrawingValue(T (TJebCustomDrawingList::*get)() const, const T& own) const {
  // The drawing list's value is taken unless it equals a default-constructed T, meaning an empty
  // string or zero; then the own field is used. For example, a factor of 0 in the drawing falls
  // back to fFactor.
  if (fDrawingList) {
    T value = (fDrawingList->*get)();
    if (value != T{}) return value;
  }
  return own;
}

template <typename T, typename V>
void TJebCustomDrawList::ChangeDrawingValue(const T& current, void (TJebCustomDrawingList::*set)(V), T& own,
                                            const T& value) {
  // Compared with the value currently in effect, so setting that value again does nothing.
  // Otherwise both the drawing list and the own field are written, and the edit is raised.
  if (value == current) return;
  if (fDrawingList) (fDrawingList->*set)(value);
  own = value;
  setEdit();
}

QString TJebCustomDrawList::GetScale() const { return DrawingValue(&TJebCustomDrawingList::Scale, fScale); }
void TJebCustomDrawList::SetScale(const QString& value) {
  ChangeDrawingValue(GetScale(), &TJebCustomDrawingList::SetScale, fScale, value);
}
QString TJebCustomDrawList::YScale() const { return DrawingValue(&TJebCustomDrawingList::ScaleY, fScaleY); }
void TJebCustomDrawList::SetYScale(const QString& value) {
  ChangeDrawingValue(YScale(), &TJebCustomDrawingList::SetScaleY, fScaleY, value);
}
double TJebCustomDrawList::GetFactor() const { return DrawingValue(&TJebCustomDrawingList::Factor, fFactor); }
void TJebCustomDrawList::SetFactor(double value) {
  ChangeDrawingValue(GetFactor(), &TJebCustomDrawingList::SetFactor, fFactor, value);
}
double TJebCustomDrawList::FactorY() const { return DrawingValue(&TJebCustomDrawingList::FactorY, fFactorY); }
void TJebCustomDrawList::SetFactorY(double value) {
  ChangeDrawingValue(FactorY(), &TJebCustomDrawingList::SetFactorY, fFactorY, value);
}
double TJebCustomDrawList::ScaleSkew() const { return DrawingValue(&TJebCustomDrawingList::ScaleSkew, fScaleSkew); }
void TJebCustomDrawList::SetScaleSkew(double value) {
  // The slopes of the drawing's X and Y axes.
  fSlopeX = std::tan(value);
  fSlopeY = std::tan(value + std::numbers::pi / 2);
  // The slopes are recomputed even when the skew is unchanged and ChangeDrawingValue returns
  // early.
  ChangeDrawingValue(ScaleSkew(), &TJebCustomDrawingList::SetScaleSkew, fScaleSkew, value);
}

int TJebCustomDrawList::GetUnits() const {
  if (fDrawingList) {
    const int units = fDrawingList->Units();
    // Only units 1 to 3 from the drawing list count; any other value falls back to fUnits.
    if (units >= 1 && units <= 3) return units;
  }
  return fUnits;
}

void TJebCustomDrawList::SetUnits(int value) {
  // Compared with the units in effect, which may come from the drawing list rather than fUnits.
  if (value == GetUnits()) return;
  if (fDrawingList) fDrawingList->SetUnits(value);
  fUnits = value;
  setEdit();
}

// Rounding, point style, line style, line width, fill style and the tablet action are values of
// the current cell, read and written through CellValue and SetCellValue.
int TJebCustomDrawList::GetRounding() const { return CellValue(&TJebCellList::Rounding, 0); }
void TJebCustomDrawList::SetRounding(int value) { SetCellValue(&TJebCellList::Rounding, &TJebCellList::SetRounding, value); }

// Unlike the values read through DrawingValue, line colour takes the drawing list's value even
// when it is zero, and its setter raises the edit even when the colour is unchanged.
int TJebCustomDrawList::GetLineColor() const { return fDrawingList ? fDrawingList->LineColor() : fLineColor; }

void TJebCustomDrawList::SetLineColor(int value) {
  fLineColor = value;
  if (fDrawingList) fDrawingList->SetLineColor(value);
  setEdit();
}

TOrskPointStyle TJebCustomDrawList::GetPointStyle() const { return CellValue(&TJebCellList::PointStyle, orskpsCross); }
void TJebCustomDrawList::SetPointStyle(TOrskPointStyle value) {
  SetCellValue(&TJebCellList::PointStyle, &TJebCellList::SetPointStyle, value);
}
int TJebCustomDrawList::GetLineStyle() const { return CellValue(&TJebCellList::LineStyle, 0); }
void TJebCustomDrawList::SetLineStyle(int value) {
  SetCellValue(&TJebCellList::LineStyle, &TJebCellList::SetLineStyle, value);
}
int TJebCustomDrawList::GetLineWidth() const { return CellValue(&TJebCellList::LineWidth, 1); }
void TJebCustomDrawList::SetLineWidth(int value) {
  SetCellValue(&TJebCellList::LineWidth, &TJebCellList::SetLineWidth, value);
}
int TJebCustomDrawList::GetFillStyle() const { return CellValue(&TJebCellList::FillStyle, 0); }
void TJebCustomDrawList::SetFillStyle(int value) {
  SetCellValue(&TJebCellList::FillStyle, &TJebCellList::SetFillStyle, value);
}

TTabletAction TJebCustomDrawList::TabletAction() const { return CellValue(&TJebCellList::TabletAction, taNone); }

void TJebCustomDrawList::SetTabletAction(TTabletAction value) {
  TJebCellList* cells = WithCurrentCell(CurrentCells());
  // Without a current cell the tablet action is not stored, and a value equal to the cell's own is
  // not written again.
  if (cells && cells->TabletAction() != value) cells->SetTabletAction(value);
}

}  // namespace tallyfox
