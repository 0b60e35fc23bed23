/*
 * Turns digitised points and window commands into point lines of the draw list's current cell.
 * Public commands are queued on the sequencer and do nothing when they run without a draw list.
 * Their Do bodies dispatch on the tablet mode, append points through AppendPoint, set the last
 * draw action (which also prompts the host) and push recalculated quantities to the host's boxes.
 * The host's first-point flag and the draw list's last draw action together decide whether the
 * next point starts a figure, continues an arc, circle or rectangle, or extends or closes the open
 * figure.
 */
#include "takeoff/window/takeoff_flow.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tallyfox {

namespace {

bool OneOf(TDrawAction a, std::initializer_list<TDrawAction> set) {
  for (TDrawAction b : set)
    if (a == b) return true;
  return false;
}

// Sets a flag for a scope and puts the old value back, also on a failure.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), old_(std::exchange(flag, value)) {}
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

// The sequencer is given a callback that hands each failure it reports to the host's ShowFailure.
TTakeoffFlow::TTakeoffFlow(TTakeoffHost& host)
    : fHost(host), fSequencer([&host](std::exception_ptr failure) { host.ShowFailure(std::move(failure)); }) {}

void TTakeoffFlow::ResetHighlight() {
  fEndingHighlight = false;
  fHighlightChecked = false;
}

// ---- Commands

void TTakeoffFlow::RunCommand(std::function<void()> command) {
  // The draw list is checked when the command runs, not when it is queued, so a command queued
  // before the draw list is cleared does nothing.
  fSequencer.Run([this, command = std::move(command)] {
    if (fDrawList) command();
  });
}

void TTakeoffFlow::AddPoint(double X, double Y, bool bClose) {
  // Coordinates and the close flag are captured by value, so the queued call keeps them after
  // AddPoint returns.
  RunCommand([=, this] { DoAddPoint(X, Y, bClose); });
}

void TTakeoffFlow::CloseAreaEndLine() {
  RunCommand([this] { DoCloseAreaEndLine(); });
}

void TTakeoffFlow::Highlight() {
  RunCommand([this] { DoHighlight(); });
}

void TTakeoffFlow::DeleteLast() {
  RunCommand([this] { DoDeleteLast(); });
}

void TTakeoffFlow::Arc() {
  RunCommand([this] {
    if (fTabletAction != taContLine && fTabletAction != taArea && fTabletAction != taHighlight) return;
    const TDrawAction last = fDrawList->LastDrawAction();
    // An arc starts only inside an open figure (flag clear), and not right after daArc0 or daArc2,
    // so pressing Arc during an arc does not restart it.
    if (!fHost.GetFirstPoint() && last != daArc2 && last != daArc0) SetDrawAction(daArc0);
  });
}

void TTakeoffFlow::Circle() {
  RunCommand([this] {
    if (fTabletAction != taContLine && fTabletAction != taArea && fTabletAction != taHighlight) return;
    // A circle starts only where ShapeMayStartAfter allows the last action and the next point
    // would start a figure: an empty cell or a set first-point flag.
    if (ShapeMayStartAfter(fDrawList->LastDrawAction()) && (Lines() == 0 || fHost.GetFirstPoint()))
      SetDrawAction(daCircle0);
  });
}

void TTakeoffFlow::Rectangle() {
  RunCommand([this] {
    if (fTabletAction != taContLine && fTabletAction != taArea && fTabletAction != taHighlight) return;
    if (ShapeMayStartAfter(fDrawList->LastDrawAction()) && (Lines() == 0 || fHost.GetFirstPoint()))
      SetDrawAction(daRect0);
  });
}

void TTakeoffFlow::DeleteAll(bool editEnabled) {
  RunCommand([=, this] {
    // Refused while a figure is open (flag clear) and in the middle of a circle or rectangle.
    if (!editEnabled || !fHost.GetFirstPoint()) return;
    if (OneOf(fDrawList->LastDrawAction(), {daCircle1, daCircle2, daRect1, daRect2})) return;
    fHost.ShowQuantity(TQuantityBox::Count, QStringLiteral("0"));
    fHost.ShowQuantity(TQuantityBox::Length, QStringLiteral("0.0"));
    fHost.ShowQuantity(TQuantityBox::Area, QStringLiteral("0.0"));
    fDrawList->DeleteAll();
    // Negative mode is switched off along with the points, and the host's labels follow through
    // ShowNegative.
    SetDrawAction(daNone);
    SetNegative(false);
    fHost.UpdateControls();
  });
}

// ---- Points

void TTakeoffFlow::DoAddPoint(double X, double Y, bool bClose) {
  switch (fTabletAction) {
    case taScale:
      AddMovePoint(X, Y);
      // Lines() counts the scale's points, so 2 means both ends of the known distance are in;
      // pending messages run before the host is told to stop.
      if (Lines() == 2) {
        RunPendingMessages();
        fHost.ScaleMeasured();
      }
      RememberFirst(X, Y);
      fHost.SetFirstPoint(false);
      break;
    case taCount:
      AddCountPoint(X, Y);
      ShowCount();
      // Each count point leaves daPoint as the last action, which also sets the prompt for the
      // next point.
      SetDrawAction(daPoint);
      break;
    case taContLine:
    case taArea:
      AddFigurePoint(X, Y, bClose);
      break;
    case taSecLine:
      AddSectionPoint(X, Y);
      break;
    case taAnnotate:
      fHost.AddAnnotation(X, Y);
      break;
    case taHighlight:
      AddHighlightPoint(X, Y, bClose);
      break;
    default:
      break;
  }
}

void TTakeoffFlow::AddFigurePoint(double X, double Y, bool bClose) {
  // A point inside an arc, circle or rectangle goes to that shape, and nothing else here runs.
  if (ContinueShape(X, Y)) return;
  fCloseAreaEnabled = true;
  // A new figure starts on an empty cell or when the flag says the last one was closed; otherwise
  // the point extends the figure or, with bClose, closes it.
  const bool newFigure = Lines() == 0 || fHost.GetFirstPoint();
  if (!newFigure) {
    if (bClose)
      AddClosePoint(X, Y);
    else
      AddLinePoint(X, Y);
  } else {
    if (fDrawList->Negative())
      AddNegMovePoint(X, Y);
    else
      AddMovePoint(X, Y);
    RememberFirst(X, Y);
    // In area mode the starting point does not change the draw action.
    if (fTabletAction == taContLine) SetDrawAction(daMove);
  }
  const int lines = Lines();
  if (lines > 1) {
    if (!newFigure) {
      // In an area cell deductions reduce the area, not its perimeter.
      const bool negative = fDrawList->Negative() && (fTabletAction == taContLine || fDrawList->TabletAction() != taArea);
      // The segment ending at the newest line, index lines - 1, is measured into the running
      // length.
      fDrawList->LineLength(lines - 1, negative);
      fHost.ShowQuantity(TQuantityBox::Length, fDrawList->digLengthString());
    }
  } else {
    // With one line or none there is no segment yet, so the running length restarts at zero.
    fDrawList->SetdigLength(0);
  }
  if (bClose && fTabletAction == taArea) ShowArea(true);
  ShowCount();
  // A closing point leaves the flag set so the next point opens a new figure: a start, two more
  // points and a close give four lines and a set flag.
  fHost.SetFirstPoint(bClose);
}

void TTakeoffFlow::AddSectionPoint(double X, double Y) {
  // A cell holding a single line is starting over, so the length restarts before the point is
  // added.
  if (Lines() == 1) fDrawList->SetdigLength(0);
  const bool newSection = fHost.GetFirstPoint();
  if (newSection) {
    if (fDrawList->Negative())
      AddNegMovePoint(X, Y);
    else
      AddMovePoint(X, Y);
    SetDrawAction(daMove);
  } else {
    AddLinePoint(X, Y);
    fDrawList->LineLength(Lines() - 1, fDrawList->Negative());
    fHost.ShowQuantity(TQuantityBox::Length, fDrawList->digLengthString());
    fHost.ShowQuantity(TQuantityBox::Area, fDrawList->digSegmentString());
    SetDrawAction(daLine);
  }
  // The flag flips after every point, so each section is one move and one line; Close Area is
  // enabled only after a section's end point.
  fHost.SetFirstPoint(!newSection);
  fCloseAreaEnabled = !newSection;
}

void TTakeoffFlow::AddHighlightPoint(double X, double Y, bool bClose) {
  if (ContinueShape(X, Y)) return;
  if (Lines() == 0 || fHost.GetFirstPoint()) {
    // Highlights record their own start, line and end actions rather than the figure ones.
    AppendPoint(X, Y, daHighlightStart);
    RememberFirst(X, Y);
  } else {
    AppendPoint(X, Y, bClose ? daHighlightEnd : daHighlightLine);
  }
  fHost.SetFirstPoint(bClose);
}

bool TTakeoffFlow::ContinueShape(double X, double Y) {
  const TDrawAction last = fDrawList->LastDrawAction();
  // False when no arc, circle or rectangle is in progress, so the caller handles the point as
  // usual.
  if (!ShapeInProgress(last)) return false;
  fHost.SetFirstPoint(false);
  // NextShapeAction chooses the step after the last one, taking negative mode into account.
  const TDrawAction next = NextShapeAction(last, fDrawList->Negative());
  SetDrawAction(next);
  AppendPoint(X, Y, next);
  if (fTabletAction != taHighlight) {
    // A third circle or rectangle step completes the shape: length, the area in area mode, and a
    // set flag so the next point starts a new figure. An arc's end updates the length but leaves
    // the figure open.
    if (next == daCircle3 || next == daRect3) {
      ShowContLength();
      if (fTabletAction == taArea) ShowArea(true);
      fHost.SetFirstPoint(true);
    } else if (next == daArc3) {
      ShowContLength();
    }
  }
  // Close Area is offered only once an arc, circle or rectangle is complete.
  fCloseAreaEnabled = OneOf(fDrawList->LastDrawAction(), {daArc3, daCircle3, daRect3});
  return true;
}

namespace {

// A comment's lines between its anchor and its end: the font, then the text.
QStringList CommentTextLines(const QString& fontInfo, const QStringList& lines) {
  // Each line is written as an action number, two zero coordinates and the text, e.g. "Door"
  // becomes daAnnotateLine's number followed by ",0,0,Door".
  QStringList text{QString::number(daAnnotateFont) + QStringLiteral(",0,0,") + fontInfo};
  for (const QString& line : lines) text << QString::number(daAnnotateLine) + QStringLiteral(",0,0,") + line;
  return text;
}

}  // namespace

void TTakeoffFlow::AddAnnotation(double X, double Y, const QString& fontInfo, const QStringList& lines) {
  // Without a draw list or current cell the comment is dropped and the mode stays taAnnotate.
  if (!fDrawList || !fDrawList->CurrentList()) return;
  AppendPoint(X, Y, daAnnotateStart);
  TJebPointList* list = fDrawList->CurrentList();
  // The font and text lines go straight into the list, not through AppendPoint.
  for (const QString& line : CommentTextLines(fontInfo, lines)) list->Add(line);
  AppendPoint(0, 0, daAnnotateEnd);
  fHost.SetFirstPoint(true);
  SetDrawAction(daClose);
  // After a comment the mode returns to the one saved before taAnnotate was set.
  fTabletAction = fSavedTabletAction;
}

void TTakeoffFlow::ReplaceAnnotation(int start, const QString& fontInfo, const QStringList& lines) {
  TJebPointList* list = fDrawList ? fDrawList->CurrentList() : nullptr;
  if (!list || start < 0 || start >= list->Count()) return;
  // The anchor is read before DeleteAnnotation removes the comment's lines.
  const TJebRealPoint anchor = list->PointLine(start).Point;
  fDrawList->DeleteAnnotation(start);
  // Without lines this is a plain delete.
  if (lines.isEmpty()) return;
  QStringList comment{MakePointLineText(daAnnotateStart, anchor)};
  comment << CommentTextLines(fontInfo, lines) << MakePointLineText(daAnnotateEnd, {0, 0});
  // Inserting from start upward rebuilds the comment in the same place: anchor, font, text lines,
  // end.
  for (const QString& line : comment) list->Insert(start++, line);
}

void TTakeoffFlow::AddActionPoint(double X, double Y, TDrawAction action) {
  AppendPoint(X, Y, action);
  SetDrawAction(action);
}

void TTakeoffFlow::AppendPoint(double X, double Y, TDrawAction action) {
  // Adding the point inside WhileMessagesRun makes commands that arrive while it runs wait until
  // it is done.
  fSequencer.WhileMessagesRun([&] { fDrawList->addPoint(X, Y, action); });
}

void TTakeoffFlow::RunPendingMessages() {
  fSequencer.WhileMessagesRun([this] { fHost.ProcessMessages(); });
}

void TTakeoffFlow::RememberFirst(double X, double Y) {
  fFirst_X = X;
  fFirst_Y = Y;
}

// ---- Figures

void TTakeoffFlow::DoCloseAreaEndLine() {
  // Nothing is closed while no figure is open (flag set) or while a shape is half drawn.
  if (fHost.GetFirstPoint() || ShapeInProgress(fDrawList->LastDrawAction())) return;
  switch (fTabletAction) {
    case taArea:
      // An area closes by adding its first point again with bClose, which also computes and shows
      // the area.
      DoAddPoint(fFirst_X, fFirst_Y, true);
      break;
    case taHighlight:
      DoAddPoint(fFirst_X, fFirst_Y, true);
      // From DoHighlight the ending flag is set, which stops the two calling each other; called on
      // its own, ending a highlight also leaves highlight mode.
      if (!fEndingHighlight) DoHighlight();
      SetDrawAction(daClose);
      break;
    default:
      SetDrawAction(daClose);
      break;
  }
  fHost.SetFirstPoint(true);
  fHost.UpdateControls();
}

void TTakeoffFlow::DoHighlight() {
  {
    // The flag is set only for the close, so DoCloseAreaEndLine does not toggle highlight mode a
    // second time.
    FlagScope ending(fEndingHighlight, true);
    DoCloseAreaEndLine();
  }
  // Highlight toggles: leaving returns to the saved mode, entering saves the current one and
  // clears the draw action.
  const bool leaving = fTabletAction == taHighlight;
  fHighlightChecked = !leaving;
  if (leaving) {
    fTabletAction = fSavedTabletAction;
  } else {
    fSavedTabletAction = fTabletAction;
    fTabletAction = taHighlight;
    SetDrawAction(daNone);
  }
}

void TTakeoffFlow::SetDrawAction(TDrawAction action) {
  if (!fDrawList) return;
  fDrawList->SetLastDrawAction(action);
  // A prompt is shown only where PromptFor has one for this mode and action; otherwise the old
  // prompt stays.
  if (const auto prompt = PromptFor(fTabletAction, action)) fHost.ShowPrompt(*prompt);
}

void TTakeoffFlow::SetNegative(bool negative) {
  if (fDrawList) fDrawList->SetNegative(negative);
  fHost.ShowNegative(negative);
}

// ---- Deleting

void TTakeoffFlow::DoDeleteLast() {
  // The tablet is disabled for the deletion and enabled again when the function exits, also
  // through an exception.
  struct TabletOff {
    TTakeoffHost& host;
    explicit TabletOff(TTakeoffHost& h) : host(h) { host.EnableTablet(false); }
    ~TabletOff() { host.EnableTablet(true); }
  } tabletOff(fHost);

  const int lines = Lines();
  switch (fTabletAction) {
    case taScale:
      if (lines >= 1) {
        fDrawList->DeleteLast();
        fHost.SetFirstPoint(true);
      }
      break;
    case taCount:
      if (lines >= 1) fDrawList->DeleteLast();
      break;
    case taContLine:
    case taArea:
      DeleteLastFigurePoint();
      break;
    case taSecLine:
      if (lines >= 1) {
        fDrawList->DeleteLast();
        ShowSecLength();
        // The flag is set unless the last remaining line starts a section, so the next point
        // completes that section.
        fHost.SetFirstPoint(!OneOf(fDrawList->LastDrawAction(), {daMove, daNegMove}));
      }
      break;
    default:
      break;
  }
  // The count is shown truncated to a whole number, whatever the mode.
  fHost.ShowQuantity(TQuantityBox::Count, QString::number(std::trunc(fDrawList->digCount())));
  fDrawList->Draw();
  // The prompt follows whatever action is now last.
  SetDrawAction(fDrawList->LastDrawAction());
  fHost.UpdateControls();
}

void TTakeoffFlow::DeleteLastFigurePoint() {
  const int lines = Lines();
  // With at most one line the figure empties and the next point starts a new one.
  if (lines <= 1) {
    if (lines == 1) fDrawList->DeleteLast();
    RecalculateFigure();
    fHost.SetFirstPoint(true);
    return;
  }
  const int last = lines - 1;
  TDrawAction reached = LineAction(last);
  if (reached == daClose) {
    // Reopen the closed figure: its start becomes the closing point again.
    int start = last - 1;
    while (start > 0 && !OneOf(LineAction(start), {daMove, daNegMove})) --start;
    const TJebRealPoint p = fDrawList->CurrentList()->PointLine(start).Point;
    RememberFirst(p.X, p.Y);
    fHost.SetFirstPoint(true);
    reached = LineAction(start);
    // Negative mode follows the reopened figure's start.
    SetNegative(reached == daNegMove);
  }
  if (reached == daNone || reached == daPoint || reached >= daArc0) return;
  if (OneOf(reached, {daArc3, daCircle2, daCircle3, daRect2, daRect3})) {
    fDrawList->DeleteLast();
    RecalculateFigure();
    fHost.SetFirstPoint(false);
    return;
  }
  // If the line before the deleted one ended a figure, the next point starts a new figure;
  // otherwise the figure stays open.
  fHost.SetFirstPoint(OneOf(LineAction(last - 1), {daClose, daCircle3, daRect3}));
  fDrawList->DeleteLast();
  RecalculateFigure();
}

void TTakeoffFlow::RecalculateFigure() {
  ShowContLength();
  // ShowArea(false): recalculating after a deletion does not report area errors.
  if (fTabletAction == taArea) ShowArea(false);
}

// ---- Quantities

void TTakeoffFlow::ReCalculate(TTabletAction mode) {
  if (!fDrawList) return;
  switch (mode) {
    case taCount:
      fDrawList->CalcCount();
      break;
    case taContLine:
      ShowContLength();
      break;
    case taSecLine:
      ShowSecLength();
      break;
    case taArea:
      // The perimeter is recalculated first without showing the length box, then the area is
      // shown.
      fDrawList->CalcContLength();
      ShowArea(true);
      break;
    default:
      break;
  }
  ShowCount();
}

double TTakeoffFlow::ReScale() {
  if (!fDrawList) return 0;
  if (!fDrawList->CurrentList()) fDrawList->ChangeSRC(fDrawList->SRC());
  // The quantity follows the draw list's own kind, not the window's mode, so in scale or comment
  // mode it is still the cell's quantity.
  const TTabletAction kind = fDrawList->TabletAction();
  ReCalculate(kind);
  switch (kind) {
    case taCount: return fDrawList->digCount();
    case taContLine:
    case taSecLine: return fDrawList->digLength();
    case taArea: return fDrawList->digArea();
    default: return 0;
  }
}

void TTakeoffFlow::ShowContLength() {
  fDrawList->CalcContLength();
  fHost.ShowQuantity(TQuantityBox::Length, fDrawList->digLengthString());
}

void TTakeoffFlow::ShowSecLength() {
  fDrawList->CalcSecLength();
  ShowCount();
  fHost.ShowQuantity(TQuantityBox::Length, fDrawList->digLengthString());
  // In section mode the Area box reads "Last:", so it shows the last segment.
  fHost.ShowQuantity(TQuantityBox::Area, fDrawList->digSegmentString());
}

void TTakeoffFlow::ShowArea(bool showErrors) {
  fDrawList->CalcArea(showErrors);
  fHost.ShowQuantity(TQuantityBox::Area, fDrawList->digAreaString());
}

void TTakeoffFlow::ShowCount() { fHost.ShowQuantity(TQuantityBox::Count, fDrawList->digCountString()); }

// ---- Closing and state

QString TTakeoffFlow::CloseCheck() {
  if (!fDrawList) return QString();
  TJebPointList* list = fDrawList->CurrentList();
  // The open-line count is 0 when there is no current list.
  const int openLines = list ? list->CurrentPointCount() : 0;
  const CloseCheckResult check =
      tallyfox::CloseCheck(fTabletAction, fDrawList->LastDrawAction(), fHost.GetFirstPoint(), openLines);
  // When the check asks for it, the area is closed on its start here, before the text is returned.
  if (check.closeArea) DoCloseAreaEndLine();
  return check.text;
}

int TTakeoffFlow::Lines() const {
  const TJebPointList* list = fDrawList ? fDrawList->CurrentList() : nullptr;
  return list ? list->Count() : 0;
}

TDrawAction TTakeoffFlow::LineAction(int line) const {
  // Precondition: a current list and 0 <= line < Lines(), which DeleteLastFigurePoint ensures by
  // returning when lines <= 1.
  return fDrawList->CurrentList()->PointLine(line).Action;
}

FlowSnapshot TTakeoffFlow::Snapshot(bool editEnabled) const {
  FlowSnapshot s;
  s.mode = fTabletAction;
  s.firstPoint = fHost.GetFirstPoint();
  s.editEnabled = editEnabled;
  s.highlightChecked = fHighlightChecked;
  s.closeAreaByPoint = fCloseAreaEnabled;
  if (fDrawList) {
    s.last = fDrawList->LastDrawAction();
    s.lines = Lines();
    s.hasPointList = fDrawList->CurrentList() != nullptr;
    s.showPoints = fDrawList->ShowPoints();
    s.negative = fDrawList->Negative();
  } else {
    // Without a draw list the other list fields keep FlowSnapshot's defaults.
    s.hasPointList = false;
  }
  return s;
}

}  // namespace tallyfox
