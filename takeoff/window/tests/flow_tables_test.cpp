/*
 * Table tests for the window's pure lookup functions: the prompt for each mode and last draw step,
 * the order of shape steps, the close check, the replace question and kind names, the scale and
 * factor labels, and which commands are enabled for a figure's state. They take enum values, flags
 * and counts and return text or flags, with no draw list or host, so each test walks a const case
 * array. SCOPED_TRACE makes a failing row name its mode, step or label.
 */
#include "takeoff/window/flow_tables.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

// Found by argument-dependent lookup, so gtest prints a failing QString as quoted text instead of
// raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tallyfox {
namespace {

struct PromptCase {
  TTabletAction mode;
  TDrawAction action;
  // The test asserts has_value() before comparing text, so a missing prompt fails cleanly instead
  // of dereferencing an empty optional.
  const char* prompt;  // nullptr: no prompt
};

// Scale asks for the end only right after daMove and otherwise for the beginning. Count always
// asks for the next point. Shape steps override the mode's own prompt. daNone, daClose and
// daCircle3 or daRect3 fall back to each mode's first-point prompt.
TEST(FlowTables, PromptForEveryModeAndStep) {
  // The rows ending in nullptr pin where no prompt is shown: a counted point in a line, the
  // area-close, comment-end and highlight-start steps, daCircleRad, and the modes taAnnotate,
  // taNone and taPrint.
  const PromptCase cases[] = {
      {taScale, daMove, "Select end of known distance."},
      {taScale, daNone, "Select beginning of known distance."},
      {taScale, daLine, "Select beginning of known distance."},
      {taCount, daPoint, "Select next point."},
      {taCount, daNone, "Select next point."},
      {taSecLine, daMove, "Select end point of line."},
      {taSecLine, daLine, "Select start point of next line."},
      {taSecLine, daClose, "Select start point of next line."},
      {taContLine, daMove, "Select next point on line."},
      {taContLine, daLine, "Select next point on line."},
      {taContLine, daNegMove, "Select next point on line."},
      {taContLine, daArc3, "Select next point on line."},
      {taArea, daLine, "Select next point on perimeter of area."},
      {taHighlight, daMove, "Select next point on perimeter of hightlight."},
      {taContLine, daArc0, "Select second point on arc."},
      {taArea, daArc2, "Select last point of arc."},
      {taContLine, daCircle0, "Select first point on circle."},
      {taContLine, daCircle1, "Select second point on circle."},
      {taArea, daNegCircle1, "Select second point on circle."},
      {taArea, daCircle2, "Select last point on circle."},
      {taContLine, daRect0, "Select first corner of rectangle."},
      {taArea, daRect1, "Select second corner of rectangle."},
      {taArea, daNegRect1, "Select second corner of rectangle."},
      {taHighlight, daRect2, "Select last corner of rectangle."},
      {taContLine, daNone, "Select first point on line."},
      {taArea, daClose, "Select first point on perimeter of area."},
      {taArea, daCircle3, "Select first point on perimeter of area."},
      {taHighlight, daRect3, "Select first point on perimeter of hightlight."},
      {taContLine, daPoint, nullptr},
      {taArea, daCloseArea, nullptr},
      {taArea, daAnnotateEnd, nullptr},
      {taHighlight, daHighlightStart, nullptr},
      {taContLine, daCircleRad, nullptr},
      {taAnnotate, daClose, nullptr},
      {taNone, daNone, nullptr},
      {taPrint, daMove, nullptr},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " action " << int(c.action));
    const auto prompt = PromptFor(c.mode, c.action);
    if (c.prompt) {
      ASSERT_TRUE(prompt.has_value());
      EXPECT_EQ(*prompt, QString::fromLatin1(c.prompt));
    } else {
      EXPECT_FALSE(prompt.has_value());
    }
  }
}

// The negative flag changes only the second step of a circle or rectangle (daNegCircle1,
// daNegRect1); an arc's steps are the same either way. Each chain ends in daNone after its last
// step (daArc3, daCircle3), and plain line or move steps have no successor.
TEST(FlowTables, ShapeStepsFollowEachOtherAndDeductInNegativeMode) {
  struct Case {
    TDrawAction last;
    bool negative;
    TDrawAction next;
  };
  const Case cases[] = {
      {daArc0, false, daArc2},       {daArc0, true, daArc2},        {daArc2, false, daArc3},
      {daCircle0, false, daCircle1}, {daCircle0, true, daNegCircle1}, {daCircle1, false, daCircle2},
      {daNegCircle1, true, daCircle2}, {daCircle2, false, daCircle3}, {daRect0, false, daRect1},
      {daRect0, true, daNegRect1},   {daRect1, false, daRect2},     {daNegRect1, true, daRect2},
      {daRect2, false, daRect3},     {daArc3, false, daNone},       {daCircle3, false, daNone},
      {daLine, true, daNone},        {daMove, false, daNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.last));
    EXPECT_EQ(NextShapeAction(c.last, c.negative), c.next);
    // Ties the two functions together: a step counts as in progress exactly when a next shape step
    // exists.
    EXPECT_EQ(ShapeInProgress(c.last), c.next != daNone);
  }
}

// An unfinished arc, circle or rectangle is named whatever the mode or line count. An open area
// with at least three lines is closed instead (closeArea true, empty text), and one with one or
// two lines is refused. Open sections and counts pass with no text.
TEST(FlowTables, CloseCheckNamesWhatIsUnfinishedAndClosesLongAreas) {
  struct Case {
    TTabletAction mode;
    TDrawAction last;
    bool firstPoint;
    // Lines of the open figure; in the area rows, 3 is the smallest count that closes.
    int openLines;
    const char* text;
    bool closeArea;
  };
  const Case cases[] = {
      {taArea, daLine, true, 0, "", false},
      {taContLine, daLine, false, 2, "", false},
      {taContLine, daArc0, false, 2, "Complete the arc before ending the ", false},
      {taArea, daArc2, false, 3, "Complete the arc before ending the ", false},
      {taContLine, daCircle0, false, 1, "Complete the circle before ending the ", false},
      {taArea, daNegCircle1, false, 4, "Complete the circle before ending the ", false},
      {taArea, daCircle2, false, 4, "Complete the circle before ending the ", false},
      {taContLine, daRect1, false, 1, "Complete the rectangle before ending the ", false},
      {taArea, daNegRect1, false, 1, "Complete the rectangle before ending the ", false},
      {taArea, daRect0, false, 5, "Complete the rectangle before ending the ", false},
      {taArea, daLine, false, 3, "", true},
      {taArea, daArc3, false, 4, "", true},
      {taArea, daLine, false, 2, "Complete the area before ending the ", false},
      {taArea, daMove, false, 1, "Complete the area before ending the ", false},
      {taSecLine, daMove, false, 1, "", false},
      {taCount, daCircle1, false, 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " last " << int(c.last) << " lines " << c.openLines);
    // The returned text stops at "the ", and kCloseCheckEnding, checked below, finishes the
    // sentence.
    const CloseCheckResult r = CloseCheck(c.mode, c.last, c.firstPoint, c.openLines);
    EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    EXPECT_EQ(r.closeArea, c.closeArea);
  }
  EXPECT_STREQ(kCloseCheckEnding, "takeoff or press the Cancel button to abort.");
}

// The question names the cell's current kind first and the requested kind second, as in count then
// area below.
TEST(FlowTables, ReplaceQuestionNamesBothKinds) {
  EXPECT_EQ(ReplaceQuestion(taCount, taArea),
            QStringLiteral("This cell currently contains count information. You are trying to digitize area "
                           "information.\n\nPress OK to clear the current information and start digitizing. Press "
                           "Cancel to save the current information and return to the workbook."));
  const std::pair<TTabletAction, const char*> names[] = {
      {taScale, "scale"},        {taCount, "count"}, {taContLine, "continuous line"}, {taSecLine, "sectional line"},
      {taArea, "area"},          {taPrint, "print"}, {taNone, "no"},                  {taHighlight, "no"},
  };
  // taNone and taHighlight both give "no", so a highlight is never named as a kind of cell
  // content.
  for (const auto& [kind, name] : names) EXPECT_EQ(KindName(kind), QString::fromLatin1(name));
}

// The last argument of ScaleLabelText picks the suffix: 1 adds none, 2 adds "(Metric)", 3 adds
// "(English)". With the bool set, the second scale follows after '-'.
TEST(FlowTables, ScaleAndFactorLabelsInTheUsersNumberFormat) {
  // The tests run in German: ',' is the decimal separator; no group separator.
  EXPECT_EQ(ScaleLabelText(QStringLiteral("1/4\" = 1'"), false, QString(), 1), QStringLiteral("Scale: 1/4\" = 1'"));
  EXPECT_EQ(ScaleLabelText(QStringLiteral("1:100"), false, QString(), 2), QStringLiteral("Scale: 1:100(Metric)"));
  EXPECT_EQ(ScaleLabelText(QStringLiteral("1\" = 10'"), true, QStringLiteral("1\" = 20'"), 3),
            QStringLiteral("Scale: 1\" = 10'-1\" = 20'(English)"));
  // Factors show two decimals with the locale's separator; with the bool set the second value
  // follows after '-', so 0.125 shows as "0,13".
  EXPECT_EQ(FactorLabelText(48, false, 0), QStringLiteral("Factor: 48,00"));
  // With no group separator, 1234.567 shows as "1234,57", not with a thousands mark.
  EXPECT_EQ(FactorLabelText(1234.567, true, 0.125), QStringLiteral("Factor: 1234,57-0,13"));
}

// Each row builds a FlowSnapshot from snap() and, where a flag beyond mode, step, first point and
// line count matters, changes it with with(). The expected twelve flags follow the order in the
// comment below. Rows worth noting: showPoints checks Select Object and turns almost everything
// else off, a missing point list or a disabled Edit menu turns off Negative, and scale, highlight
// and comment modes turn off measurement and rounding tools.
TEST(FlowTables, EnabledCommandsFollowTheFigureState) {
  struct Case {
    const char* name;
    FlowSnapshot state;
    CommandStates expected;
  };
  auto snap = [](TTabletAction mode, TDrawAction last, bool first, int lines) {
    FlowSnapshot s;
    s.mode = mode;
    s.last = last;
    s.firstPoint = first;
    s.lines = lines;
    return s;
  };
  // Copies the base snapshot, lets the lambda change one field and returns the copy, so each row
  // stays a single expression.
  auto with = [](FlowSnapshot s, auto change) {
    change(s);
    return s;
  };
  // selectObject, checked, deleteLast, closeArea, arc, circle, negative,
  // negativeChecked, annotate, highlight, measurementTools, roundingTools
  const Case cases[] = {
      {"empty area cell", snap(taArea, daNone, true, 0),
       {false, false, false, false, false, true, true, false, true, true, true, true}},
      {"open area line", with(snap(taArea, daLine, false, 2), [](FlowSnapshot& s) { s.closeAreaByPoint = true; }),
       {true, false, true, true, true, false, false, false, false, false, true, true}},
      {"closed area", snap(taArea, daClose, true, 4),
       {true, false, true, false, false, true, true, false, true, true, true, true}},
      {"circle under way", snap(taContLine, daCircle1, false, 1),
       {true, false, true, false, false, false, false, false, false, false, true, true}},
      {"arc pressed", snap(taContLine, daArc0, false, 2),
       {true, false, true, false, true, false, false, false, false, false, true, true}},
      {"selecting points", with(snap(taArea, daClose, true, 4), [](FlowSnapshot& s) { s.showPoints = true; }),
       {true, true, false, false, false, false, false, false, false, false, true, true}},
      {"negative mode", with(snap(taContLine, daClose, true, 2), [](FlowSnapshot& s) { s.negative = true; }),
       {true, false, true, false, false, true, true, true, true, true, true, true}},
      {"count after a point", snap(taCount, daPoint, true, 3),
       {true, false, true, false, false, false, true, false, true, true, true, false}},
      {"count with a circle pending", snap(taCount, daCircle1, true, 3),
       {true, false, true, false, false, false, false, false, false, false, true, false}},
      {"section open", snap(taSecLine, daMove, false, 1),
       {true, false, true, false, false, false, false, false, false, false, true, true}},
      {"section due", with(snap(taSecLine, daLine, true, 2), [](FlowSnapshot& s) { s.closeAreaByPoint = false; }),
       {true, false, true, false, false, false, true, false, true, true, true, true}},
      {"highlight open", with(snap(taHighlight, daHighlightLine, false, 3),
                              [](FlowSnapshot& s) { s.highlightChecked = true; }),
       {true, false, true, true, false, false, false, false, false, true, false, false}},
      {"comment mode", snap(taAnnotate, daClose, true, 2),
       {true, false, true, false, false, false, true, false, true, true, false, false}},
      {"no point list", with(snap(taArea, daNone, true, 0), [](FlowSnapshot& s) { s.hasPointList = false; }),
       {false, false, false, false, false, true, false, false, false, false, true, true}},
      {"edit menu off", with(snap(taArea, daNone, true, 0), [](FlowSnapshot& s) { s.editEnabled = false; }),
       {false, false, false, false, false, true, false, false, true, true, true, true}},
      {"scale", snap(taScale, daMove, false, 1),
       {true, false, true, false, false, false, false, false, false, false, false, false}},
  };
  // Fields are compared one by one, so a failure names the exact command that differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandStates got = ComputeCommandStates(c.state);
    EXPECT_EQ(got.selectObject, c.expected.selectObject);
    EXPECT_EQ(got.selectObjectChecked, c.expected.selectObjectChecked);
    EXPECT_EQ(got.deleteLast, c.expected.deleteLast);
    EXPECT_EQ(got.closeArea, c.expected.closeArea);
    EXPECT_EQ(got.arc, c.expected.arc);
    EXPECT_EQ(got.circle, c.expected.circle);
    EXPECT_EQ(got.negative, c.expected.negative);
    EXPECT_EQ(got.negativeChecked, c.expected.negativeChecked);
    EXPECT_EQ(got.annotate, c.expected.annotate);
    EXPECT_EQ(got.highlight, c.expected.highlight);
    EXPECT_EQ(got.measurementTools, c.expected.measurementTools);
    EXPECT_EQ(got.roundingTools, c.expected.roundingTools);
  }
}

}  // namespace
}  // namespace tallyfox
