/*
 * Behaviour tests that drive a TTakeoffFlow through FlowTakeoff: points in inches go into the
 * flow, and the tests check the point lines written to the cell, the prompts and quantity boxes
 * the recording host received, and the draw steps recorded. At 1/4" scale one inch is four feet,
 * so one square inch is 16 square feet; the expected quantities below follow from that. Some tests
 * queue a step on the event loop so that it runs re-entrantly, while the flow's host processes
 * messages during drawing, to check that points and closes arriving mid-step wait their turn.
 */
#include "takeoff/window/takeoff_flow.h"
#include "takeoff/window/tests/flow_fixture.h"

#include <gtest/gtest.h>

#include <QMetaObject>

#include <stdexcept>

namespace tallyfox {
namespace {

using testing::FlowTakeoff;

// Runs `step` from the event loop, the next time pending messages run.
template <typename Step>
void WhenMessagesRun(Step step) {
  // A queued call runs only when events are processed, here from inside the host's ProcessMessages
  // during a flow step.
  QMetaObject::invokeMethod(QCoreApplication::instance(), step, Qt::QueuedConnection);
}

// Each of the three circle points gets its own prompt. After the last one firstPoint is set again,
// so the next point starts a fresh line and its own line follows the circle's three.
TEST(TakeoffFlow, CircleInAContinuousLinePromptsEachPointThenStartsANewFigure) {
  FlowTakeoff t(taContLine);
  t.flow.Circle();
  EXPECT_EQ(t.host.LastPrompt(), "Select first point on circle.");
  t.Point(1, 1);
  EXPECT_EQ(t.host.LastPrompt(), "Select second point on circle.");
  t.Point(2, 2);
  EXPECT_EQ(t.host.LastPrompt(), "Select last point on circle.");
  t.Point(1, 3);
  EXPECT_EQ(t.host.LastPrompt(), "Select first point on line.");
  EXPECT_TRUE(t.host.firstPoint);
  t.Point(5, 5);
  EXPECT_EQ(t.Lines(), QStringList({"8,1000,1000", "9,2000,2000", "10,1000,3000", "1,5000,5000"}));
  EXPECT_EQ(t.host.LastPrompt(), "Select next point on line.");
  EXPECT_FALSE(t.host.firstPoint);
}

// Arc needs an open line, Circle needs no open figure, and a count cell takes no rectangle; a
// refused command leaves LastDrawAction unchanged.
TEST(TakeoffFlow, ShapeCommandsOnlyWhereTheFigureAllowsThem) {
  FlowTakeoff t(taArea);
  t.flow.Arc();  // no open line
  EXPECT_EQ(t.engine.LastDrawAction(), daNone);
  t.Point(0, 0);
  t.flow.Circle();  // a figure is open
  EXPECT_EQ(t.engine.LastDrawAction(), daMove);
  t.flow.Arc();
  EXPECT_EQ(t.engine.LastDrawAction(), daArc0);
  EXPECT_EQ(t.host.LastPrompt(), "Select second point on arc.");
  t.Point(1, 1);
  t.Point(2, 0);
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "6,1000,1000", "7,2000,0"}));
  EXPECT_EQ(t.host.LastPrompt(), "Select next point on perimeter of area.");
  EXPECT_TRUE(t.flow.Commands(true).closeArea);

  FlowTakeoff count(taCount);
  count.flow.Rectangle();  // not in a count
  EXPECT_EQ(count.engine.LastDrawAction(), daNone);
}

// With two points CloseCheck refuses; with three it closes on the start point (the final "4,0,0"
// line). Triangle (0,0),(2,0),(2,2) is 2 square inches, 2 × 16 = 32 square feet.
TEST(TakeoffFlow, OkClosesAnAreaOfThreePointsOnItsStartAndRefusesTwo) {
  FlowTakeoff t(taArea);
  t.Point(0, 0);
  t.Point(2, 0);
  EXPECT_EQ(t.flow.CloseCheck(), "Complete the area before ending the ");
  t.Point(2, 2);
  EXPECT_EQ(t.flow.CloseCheck(), "");
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,2000,0", "3,2000,2000", "4,0,0"}));
  EXPECT_TRUE(t.host.firstPoint);
  EXPECT_EQ(t.host.boxes[TQuantityBox::Area], "32,00");  // 2 square inches at 4 feet an inch
  EXPECT_EQ(t.flow.CloseCheck(), "");                    // nothing open any more
}

// Nine lines: two closed triangles of four lines each plus one start. Deleting the start leaves 8,
// and deleting the second close leaves 7 and reopens that figure with First_X/First_Y back on its
// start (5,5). Closing again gives 2 triangles × 2 square inches × 16 = 64.
TEST(TakeoffFlow, DeleteLastReopensAClosedAreaOnItsStartPoint) {
  FlowTakeoff t(taArea);
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {2, 2}}) t.Point(x, y);
  t.flow.CloseAreaEndLine();
  for (auto [x, y] : {std::pair{5, 5}, {7, 5}, {7, 7}}) t.Point(x, y);
  t.flow.CloseAreaEndLine();
  t.Point(9, 9);  // a third figure, started only
  EXPECT_EQ(t.flow.First_X(), 9000);

  t.flow.DeleteLast();  // the lone start of the third figure
  EXPECT_TRUE(t.host.firstPoint);
  t.flow.DeleteLast();  // the close of the second
  EXPECT_EQ(t.Lines().size(), 7);
  EXPECT_FALSE(t.host.firstPoint);
  EXPECT_EQ(t.flow.First_X(), 5000);
  EXPECT_EQ(t.flow.First_Y(), 5000);
  EXPECT_EQ(t.host.LastPrompt(), "Select next point on perimeter of area.");
  EXPECT_TRUE(t.host.tabletEnabled);

  t.flow.CloseAreaEndLine();
  EXPECT_EQ(t.Lines().last(), "4,5000,5000");
  EXPECT_EQ(t.host.boxes[TQuantityBox::Area], "64,00");  // two triangles of 2 square inches
}

// Removing the close of a figure whose first line is "5,..." turns negative mode on in both the
// engine and the host.
TEST(TakeoffFlow, DeleteLastOfADeductedAreaTurnsNegativeModeOn) {
  FlowTakeoff t(taArea, {"5,0,0", "3,1000,0", "3,1000,1000", "4,0,0"});
  t.flow.DeleteLast();
  EXPECT_TRUE(t.engine.Negative());
  EXPECT_TRUE(t.host.shownNegative);
  EXPECT_EQ(t.Lines().size(), 3);
}

// Each row sets firstPoint before DeleteLast and checks the line count, firstPoint and
// LastDrawAction afterwards. The Count box always shows the number of lines left, and the tablet
// stays enabled in every case.
TEST(TakeoffFlow, DeleteLastPerMode) {
  struct Case {
    const char* name;
    TTabletAction mode;
    QStringList lines;
    bool firstPointBefore;
    int linesAfter;
    bool firstPointAfter;
    TDrawAction lastAfter;
  };
  const Case cases[] = {
      {"scale", taScale, {"1,0,0", "1,1000,0"}, false, 1, true, daMove},
      {"count", taCount, {"2,0,0", "2,1000,0"}, true, 1, true, daPoint},
      {"count, nothing left", taCount, {}, true, 0, true, daNone},
      {"line, last point", taContLine, {"1,0,0"}, false, 0, true, daNone},
      {"line, end of an arc", taContLine, {"1,0,0", "3,1000,0", "6,2000,1000", "7,1000,2000"}, false, 3, false, daArc2},
      {"area, rectangle", taArea, {"11,0,0", "12,1000,0", "13,1000,1000"}, true, 2, false, daRect2},
      {"line, vertex", taContLine, {"1,0,0", "3,1000,0", "3,2000,0"}, false, 2, false, daLine},
      {"line, start after a close", taContLine, {"1,0,0", "4,1000,0", "1,5000,0"}, false, 2, true, daClose},
      {"line, a counted point stays", taContLine, {"1,0,0", "2,1000,0"}, true, 2, true, daNone},
      {"section, end of a section", taSecLine, {"1,0,0", "3,1000,0"}, true, 1, false, daMove},
      {"section, start of a section", taSecLine, {"1,0,0", "3,1000,0", "1,0,1000"}, false, 2, true, daLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowTakeoff t(c.mode, c.lines);
    t.host.firstPoint = c.firstPointBefore;
    t.flow.DeleteLast();
    EXPECT_EQ(t.Lines().size(), c.linesAfter);
    EXPECT_EQ(t.host.firstPoint, c.firstPointAfter);
    EXPECT_EQ(t.engine.LastDrawAction(), c.lastAfter);
    EXPECT_EQ(t.host.boxes[TQuantityBox::Count], QString::number(c.linesAfter));
    EXPECT_TRUE(t.host.tabletEnabled);
  }
}

// DeleteAll does nothing while a circle is under way or when passed false. Otherwise it clears
// every line, resets the three boxes and turns negative mode off.
TEST(TakeoffFlow, DeleteAllIsRefusedWhileACircleIsUnderWay) {
  FlowTakeoff t(taCount, {"2,0,0", "2,1000,0"});
  t.engine.SetLastDrawAction(daCircle1);
  t.flow.DeleteAll(true);
  EXPECT_EQ(t.Lines().size(), 2);
  t.engine.SetLastDrawAction(daPoint);
  t.flow.DeleteAll(false);  // Edit menu disabled
  EXPECT_EQ(t.Lines().size(), 2);
  t.flow.SetNegative(true);
  t.flow.DeleteAll(true);
  EXPECT_TRUE(t.Lines().isEmpty());
  EXPECT_EQ(t.host.boxes[TQuantityBox::Count], "0");
  EXPECT_EQ(t.host.boxes[TQuantityBox::Length], "0.0");
  EXPECT_EQ(t.host.boxes[TQuantityBox::Area], "0.0");
  EXPECT_FALSE(t.engine.Negative());
  EXPECT_EQ(t.host.LastPrompt(), "Select next point.");
}

// Sections alternate: an odd point opens a section, an even one closes it and sets firstPoint.
// Lengths add up: 1 inch + 2 inches = 12 feet, and the Area box shows 8, the last section's 8
// feet.
TEST(TakeoffFlow, SectionsAlternateStartAndEndAndSumTheirLengths) {
  FlowTakeoff t(taSecLine);
  t.Point(0, 0);
  EXPECT_EQ(t.host.LastPrompt(), "Select end point of line.");
  EXPECT_FALSE(t.flow.Commands(true).closeArea);
  t.Point(1, 0);
  EXPECT_EQ(t.host.LastPrompt(), "Select start point of next line.");
  EXPECT_EQ(t.host.boxes[TQuantityBox::Length], "4,00");
  EXPECT_TRUE(t.host.firstPoint);
  EXPECT_TRUE(t.flow.Commands(true).closeArea);
  t.Point(0, 1);
  t.Point(2, 1);
  EXPECT_EQ(t.host.boxes[TQuantityBox::Length], "12,00");
  EXPECT_EQ(t.host.boxes[TQuantityBox::Area], "8,00");  // the last section
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,1000,0", "1,0,1000", "3,2000,1000"}));
}

// Highlight switches to taHighlight with its own prompt; closing the stroke returns to the area
// mode and clears the check.
TEST(TakeoffFlow, HighlightOpensAStrokeAndClosingItReturnsToTheMode) {
  FlowTakeoff t(taArea);
  t.flow.Highlight();
  EXPECT_EQ(t.flow.TabletAction(), taHighlight);
  EXPECT_TRUE(t.flow.HighlightChecked());
  EXPECT_EQ(t.host.LastPrompt(), "Select first point on perimeter of hightlight.");
  t.Point(0, 0);
  t.Point(1, 0);
  EXPECT_TRUE(t.flow.Commands(true).closeArea);
  t.flow.CloseAreaEndLine();
  EXPECT_EQ(t.Lines(), QStringList({"23,0,0", "24,1000,0", "25,0,0"}));
  EXPECT_EQ(t.flow.TabletAction(), taArea);
  EXPECT_FALSE(t.flow.HighlightChecked());
  EXPECT_EQ(t.host.LastPrompt(), "Select first point on perimeter of area.");
  EXPECT_TRUE(t.host.firstPoint);
}

// Switching to highlight first closes the open area on its start point.
TEST(TakeoffFlow, HighlightClosesAnOpenAreaFirst) {
  FlowTakeoff t(taArea);
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {2, 2}}) t.Point(x, y);
  t.flow.Highlight();
  EXPECT_EQ(t.Lines().last(), "4,0,0");
  EXPECT_EQ(t.flow.TabletAction(), taHighlight);
}

// In comment mode a point only asks the host for an annotation at it. AddAnnotation then writes
// the point, the font text, one line per text line and an end line, and returns to the saved mode.
TEST(TakeoffFlow, CommentWritesItsFontAndLinesAndReturnsToTheSavedMode) {
  FlowTakeoff t(taAnnotate);
  t.flow.SetSavedTabletAction(taArea);
  t.Point(5, 5);  // the window adds the comment through its dialog
  EXPECT_EQ(t.host.annotations, QStringList({"5000,5000"}));
  t.flow.AddAnnotation(5000, 5000, QStringLiteral("1,-16777208,-13,Tahoma,0,0,10,0,0,0,0"), {"Door", "Type B"});
  EXPECT_EQ(t.Lines(), QStringList({"20,5000,5000", "27,0,0,1,-16777208,-13,Tahoma,0,0,10,0,0,0,0", "21,0,0,Door",
                                    "21,0,0,Type B", "22,0,0"}));
  EXPECT_EQ(t.flow.TabletAction(), taArea);
  EXPECT_EQ(t.engine.LastDrawAction(), daClose);
  EXPECT_TRUE(t.host.firstPoint);
}

// The second point reports the measured scale once; First_X moves to that point (3 inches = 3000
// counts).
TEST(TakeoffFlow, ScaleStopsAfterTheSecondPoint) {
  FlowTakeoff t(taScale);
  t.Point(0, 0);
  EXPECT_EQ(t.host.LastPrompt(), "Select end of known distance.");
  EXPECT_EQ(t.host.scaleMeasured, 0);
  t.Point(3, 0);
  EXPECT_EQ(t.host.scaleMeasured, 1);
  EXPECT_EQ(t.flow.First_X(), 3000);
  EXPECT_FALSE(t.host.firstPoint);
}

// ReScale recalculates from the engine's current mode: as an area, 32 square feet; as a line, 2 +
// 2 + √8 inches, times 4 feet.
TEST(TakeoffFlow, ReScaleRecalculatesForTheCellsKind) {
  FlowTakeoff t(taNone, {"1,0,0", "3,2000,0", "3,2000,2000", "4,0,0"});
  t.engine.SetTabletAction(taArea);
  EXPECT_DOUBLE_EQ(t.flow.ReScale(), 32);
  t.engine.SetTabletAction(taContLine);
  EXPECT_NEAR(t.flow.ReScale(), 8 + 8 + 4 * std::sqrt(8.0), 1e-9);
}

// Point (2,0) is queued, so it arrives while (1,0) is being drawn; the recorded steps show it
// drawn after (1,0), and the lines stay in order. Length 2 inches = 8 feet.
TEST(TakeoffFlow, APointArrivingWhileTheLastIsDrawnWaitsForIt) {
  FlowTakeoff t(taContLine);
  t.Point(0, 0);
  WhenMessagesRun([&] { t.Point(2, 0); });
  t.Point(1, 0);
  EXPECT_EQ(t.engine.steps, QStringList({"redraw", "line 1000,0", "line 2000,0"}));  // the first point sets the extents
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,1000,0", "3,2000,0"}));
  EXPECT_EQ(t.host.boxes[TQuantityBox::Length], "8,00");
}

// The queued close arrives while (2,2) is added and runs after it, closing the three-point area on
// its start.
TEST(TakeoffFlow, ACloseArrivingWhileAPointIsAddedClosesAfterIt) {
  FlowTakeoff t(taArea);
  t.Point(0, 0);
  t.Point(2, 0);
  WhenMessagesRun([&] { t.flow.CloseAreaEndLine(); });
  t.Point(2, 2);
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,2000,0", "3,2000,2000", "4,0,0"}));
  EXPECT_TRUE(t.host.firstPoint);
}

// A Run nested directly in a running command executes at once. Runs issued while messages run wait
// until the current command finishes, and then run in order. A waiting command's exception goes to
// the handler, and the one after it still runs, leaving nothing waiting.
TEST(CommandSequencer, AWaitingCommandsFailureIsShownAndTheNextStillRuns) {
  int failures = 0;
  TCommandSequencer sequencer([&](std::exception_ptr) { ++failures; });
  QStringList order;
  sequencer.Run([&] {
    order << "first";
    sequencer.WhileMessagesRun([&] {
      sequencer.Run([&] { throw std::runtime_error("broken"); });
      sequencer.Run([&] { order << "third"; });
    });
    sequencer.Run([&] { order << "called by first"; });
    order << "first done";
  });
  EXPECT_EQ(order, QStringList({"first", "called by first", "first done", "third"}));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(sequencer.Waiting(), 0);
}

// The running command's own exception reaches the caller rather than the handler (which would fail
// the test), and the command waiting on it still runs first.
TEST(CommandSequencer, CommandsWaitingForAFailedCommandStillRun) {
  TCommandSequencer sequencer([](std::exception_ptr) { FAIL() << "the caller sees the failure"; });
  QStringList order;
  EXPECT_THROW(sequencer.Run([&] {
    sequencer.WhileMessagesRun([&] { sequencer.Run([&] { order << "waiting"; }); });
    throw std::runtime_error("broken");
  }),
               std::runtime_error);
  EXPECT_EQ(order, QStringList({"waiting"}));
}

}  // namespace
}  // namespace tallyfox
