/*
 * Maps the takeoff window's tablet mode and last drawing step to prompts, shape steps, close
 * checks, label texts and command enable states. Constant tables drive the prompts and the order
 * of arc, circle and rectangle steps, and the functions only read them, keeping no state.
 * ComputeCommandStates turns a FlowSnapshot of the window into CommandStates, so the enabling
 * rules need no widgets.
 */
#include "takeoff/window/flow_tables.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tallyfox {

namespace {

bool OneOf(TDrawAction a, std::initializer_list<TDrawAction> set) {
  return std::find(set.begin(), set.end(), a) != set.end();
}

bool IsFigureMode(TTabletAction mode) { return mode == taContLine || mode == taArea || mode == taHighlight; }

struct FigurePrompt {
  std::initializer_list<TDrawAction> after;
  const char* text;  // "%1" stands for the figure word
};

// The first row that lists the action wins, and "%1" becomes the mode's figure word.
const std::array<FigurePrompt, 9>& FigurePrompts() {
  static const std::array<FigurePrompt, 9> table{{
      {{daMove, daLine, daNegMove, daArc3}, "Select next point on %1."},
      {{daArc0}, "Select second point on arc."},
      {{daArc2}, "Select last point of arc."},
      {{daCircle0}, "Select first point on circle."},
      {{daCircle1, daNegCircle1}, "Select second point on circle."},
      {{daCircle2}, "Select last point on circle."},
      {{daRect0}, "Select first corner of rectangle."},
      {{daRect1, daNegRect1}, "Select second corner of rectangle."},
      {{daRect2}, "Select last corner of rectangle."},
  }};
  return table;
}

// The step that follows the last one; nextNegative differs only for the first circle and rectangle
// steps.
struct ShapeStep {
  TDrawAction last;
  TDrawAction next;
  TDrawAction nextNegative;
};

// An arc goes from daArc0 to daArc2 and then daArc3.
constexpr std::array<ShapeStep, 10> kShapeSteps{{
    {daArc0, daArc2, daArc2},
    {daArc2, daArc3, daArc3},
    {daCircle0, daCircle1, daNegCircle1},
    {daCircle1, daCircle2, daCircle2},
    {daNegCircle1, daCircle2, daCircle2},
    {daCircle2, daCircle3, daCircle3},
    {daRect0, daRect1, daNegRect1},
    {daRect1, daRect2, daRect2},
    {daNegRect1, daRect2, daRect2},
    {daRect2, daRect3, daRect3},
}};

// Two decimals in the current locale, without group separators: 1234.5 gives 1234.50 in an English
// locale.
QString FixedTwo(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', 2);
}

}  // namespace

QString FigureWord(TTabletAction mode) {
  switch (mode) {
    case taContLine: return QStringLiteral("line");
    case taArea: return QStringLiteral("perimeter of area");
    case taHighlight: return QStringLiteral("perimeter of hightlight");
    default: return QString();
  }
}

// Scale, count and sectional line modes pick between fixed prompts. Figure modes look up the table
// first and then the first-point prompt, and any other mode gets no prompt. For taArea and
// daCircle1 this gives "Select second point on circle.", and after daClose on a continuous line
// "Select first point on line.".
std::optional<QString> PromptFor(TTabletAction mode, TDrawAction action) {
  switch (mode) {
    case taScale:
      return action == daMove ? QStringLiteral("Select end of known distance.")
                              : QStringLiteral("Select beginning of known distance.");
    case taCount:
      return QStringLiteral("Select next point.");
    case taSecLine:
      return action == daMove ? QStringLiteral("Select end point of line.")
                              : QStringLiteral("Select start point of next line.");
    default:
      break;
  }
  if (!IsFigureMode(mode)) return std::nullopt;
  for (const FigurePrompt& row : FigurePrompts())
    if (OneOf(action, row.after)) return QString::fromLatin1(row.text).replace(QLatin1String("%1"), FigureWord(mode));
  if (OneOf(action, {daNone, daClose, daCircle3, daRect3}))
    return QStringLiteral("Select first point on %1.").arg(FigureWord(mode));
  return std::nullopt;
}

// True for any step that has a successor, arcs included; daCircle3 and daRect3 are finished
// shapes.
bool ShapeInProgress(TDrawAction last) {
  return std::any_of(kShapeSteps.begin(), kShapeSteps.end(), [last](const ShapeStep& s) { return s.last == last; });
}

bool CircleOrRectInProgress(TDrawAction last) {
  return OneOf(last, {daCircle0, daCircle1, daCircle2, daNegCircle1, daRect0, daRect1, daRect2, daNegRect1});
}

// daNone for a step with no successor.
TDrawAction NextShapeAction(TDrawAction last, bool negative) {
  for (const ShapeStep& s : kShapeSteps)
    if (s.last == last) return negative ? s.nextNegative : s.next;
  return daNone;
}

bool ShapeMayStartAfter(TDrawAction last) {
  return OneOf(last, {daNone, daClose, daCircle3, daRect3, daAnnotateEnd, daHighlightEnd});
}

QString KindName(TTabletAction kind) {
  switch (kind) {
    case taScale: return QStringLiteral("scale");
    case taCount: return QStringLiteral("count");
    case taContLine: return QStringLiteral("continuous line");
    case taSecLine: return QStringLiteral("sectional line");
    case taArea: return QStringLiteral("area");
    case taPrint: return QStringLiteral("print");
    default: return QStringLiteral("no");
  }
}

QString ReplaceQuestion(TTabletAction held, TTabletAction wanted) {
  return QStringLiteral("This cell currently contains ") + KindName(held) +
         QStringLiteral(" information. You are trying to digitize ") + KindName(wanted) +
         QStringLiteral(" information.\n\nPress OK to clear the current information and start digitizing. "
                        "Press Cancel to save the current information and return to the workbook.");
}

// Only continuous lines and areas are checked, and not at the first point. An unfinished arc,
// circle or rectangle gives a message for the caller to finish, and an area also needs more than
// two open lines: 3 gives no message and true, while 2 gives "Complete the area before ending the
// ".
CloseCheckResult CloseCheck(TTabletAction mode, TDrawAction last, bool firstPoint, int openLines) {
  if ((mode != taContLine && mode != taArea) || firstPoint) return {};
  const auto complete = [](const char* what) {
    return CloseCheckResult{QStringLiteral("Complete the %1 before ending the ").arg(QLatin1String(what)), false};
  };
  if (OneOf(last, {daArc2, daArc0})) return complete("arc");
  if (OneOf(last, {daCircle0, daCircle1, daCircle2, daNegCircle1})) return complete("circle");
  if (OneOf(last, {daRect0, daRect1, daRect2, daNegRect1})) return complete("rectangle");
  if (mode != taArea) return {};
  if (openLines > 2) return {QString(), true};
  return complete("area");
}

// Units 2 and 3 append their names without a space, for example "Scale: 1/4-1/8(Metric)".
QString ScaleLabelText(const QString& scale, bool dualScale, const QString& yScale, int units) {
  QString text = QStringLiteral("Scale: ") + scale;
  if (dualScale) text += QStringLiteral("-") + yScale;
  if (units == 2) text += QStringLiteral("(Metric)");
  if (units == 3) text += QStringLiteral("(English)");
  return text;
}

// Factors 1.5 and 2 with a dual scale give "Factor: 1.50-2.00".
QString FactorLabelText(double factor, bool dualScale, double factorY) {
  QString text = QStringLiteral("Factor: ") + FixedTwo(factor);
  if (dualScale) text += QStringLiteral("-") + FixedTwo(factorY);
  return text;
}

CommandStates ComputeCommandStates(const FlowSnapshot& s) {
  CommandStates c;
  const bool lineMode = s.mode == taContLine || s.mode == taArea;
  const bool shapeBusy = CircleOrRectInProgress(s.last);
  // Selecting an object needs a line; while points are shown it is checked and deleting the last
  // step is disabled.
  c.selectObject = s.lines >= 1;
  c.selectObjectChecked = c.selectObject && s.showPoints;
  c.deleteLast = c.selectObject && !s.showPoints;
  if (lineMode || s.mode == taSecLine)
    c.closeArea = s.closeAreaByPoint;
  else
    c.closeArea = OneOf(s.last, {daHighlightStart, daHighlightLine}) && !s.showPoints;
  // Arcs need a line mode, a point already placed, no shown points and no circle or rectangle
  // under way.
  c.arc = lineMode && !s.firstPoint && s.lines >= 1 && !s.showPoints && !shapeBusy;
  c.circle = lineMode && (ShapeMayStartAfter(s.last) || s.lines == 0) && !s.showPoints;
  c.negative = s.hasPointList && s.editEnabled && s.firstPoint && !shapeBusy && !s.showPoints;
  c.negativeChecked = s.negative;
  const bool countMayComment =
      s.mode == taCount && OneOf(s.last, {daNone, daPoint, daClose, daAnnotateStart, daAnnotateEnd, daHighlightEnd});
  // Annotation is allowed wherever a circle may start, in annotate mode, at a sectional line's
  // first point, or in count mode after the listed steps.
  c.annotate = s.hasPointList && !s.showPoints &&
               (c.circle || s.mode == taAnnotate || (s.mode == taSecLine && s.firstPoint) || countMayComment);
  c.highlight = c.annotate || s.highlightChecked;
  // Both ranges rely on the enum order of the modes.
  c.measurementTools = s.mode >= taCount && s.mode <= taArea;
  c.roundingTools = s.mode >= taContLine && s.mode <= taArea;
  return c;
}

}  // namespace tallyfox
