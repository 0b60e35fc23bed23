/*
 * Exercises the drawing engine: parsing cell references, units, adding points and the drawing step
 * each new line triggers, hit testing and figure selection, deletion rules and comment lines.
 * StepRecorder subclasses the headless engine to log each drawing call, and passes the point-level
 * calls on to the base so state still changes. Recorder links it to a 400 by 300 view, cell A1 and
 * one tablet action. Tests then compare the logged steps and the stored lines with what each
 * operation must produce.
 */
#include "model/engine/tests/takeoff_fixture.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::Takeoff;

// Records which drawing step addPoint takes.
class StepRecorder : public THeadlessDrawList {
 public:
  using THeadlessDrawList::THeadlessDrawList;
  // Draw and DrawTakeoff only log and do not call the base, so no steps beneath a full redraw are
  // recorded.
  void Draw() override { steps << "Draw"; }
  void DrawTakeoff() override { steps << "DrawTakeoff"; }
  void MoveToPoint(double X, double Y) override {
    steps << "MoveToPoint";
    THeadlessDrawList::MoveToPoint(X, Y);
  }
  void DrawCountPoint(double X, double Y) override {
    steps << "DrawCountPoint";
    THeadlessDrawList::DrawCountPoint(X, Y);
  }
  void DrawNextLine(double X, double Y, bool bNegative) override {
    steps << (bNegative ? "DrawNextLine deducted" : "DrawNextLine");
    THeadlessDrawList::DrawNextLine(X, Y, bNegative);
  }
  void SetArcPoint(double X, double Y) override {
    steps << "SetArcPoint";
    THeadlessDrawList::SetArcPoint(X, Y);
  }
  void DrawArcEnd(double X, double Y, int i, bool bNegative) override {
    steps << QString("DrawArcEnd %1").arg(i);
    THeadlessDrawList::DrawArcEnd(X, Y, i, bNegative);
  }
  void DrawPointMarker(double X, double Y, bool bSelected) override {
    // Logs markers with their coordinates, for example "mark 1000,1000", so selection changes can
    // be compared as text.
    steps << QString("%1 %2,%3").arg(bSelected ? "mark" : "unmark").arg(X).arg(Y);
  }
  QStringList steps;
};

struct Recorder {
  RecordingWarningSink warnings;
  FixedViewSize view{400, 300};
  StepRecorder engine{warnings};

  explicit Recorder(TTabletAction kind) {
    engine.SetLinkedControl(&view);
    engine.SetSRC("A1");
    engine.SetTabletAction(kind);
  }
};

TEST(DrawList, ParseCellRef) {
  const char* cases[][3] = {
      {"Sheet1!$A$1", "Sheet1", "A1"}, {"'My Sheet'!$B$2", "'My Sheet'", "B2"}, {"$C$3", "", "C3"},
      {"a!b!C3", "a!b", "C3"},         {"B7", "", "B7"},                        {"x!", "x", ""},
  };
  for (const auto& c : cases) {
    QString sheet = "old", address;
    // The sheet is everything before the last '!', with quotes kept, and '$' signs are dropped
    // from the address. With no '!' the sheet is set to empty, overwriting "old".
    TJebCustomDrawList::ParseCellRef(c[0], sheet, address);
    EXPECT_EQ(sheet, c[1]) << c[0];
    EXPECT_EQ(address, c[2]) << c[0];
  }
}

TEST(DrawList, SettingSrcMakesTheCellCurrent) {
  Takeoff t(taCount);
  QStringList events;
  t.engine.OnGetStyle = [&](TJebCustomDrawList*) { events << "GetStyle"; };
  t.engine.OnChangeCell = [&](TJebCustomDrawList*) { events << "ChangeCell"; };
  t.engine.SetSRC("Sheet1!$B$7");
  EXPECT_EQ(events, QStringList({"GetStyle", "ChangeCell"}));
  EXPECT_EQ(t.engine.Drawings().celllist()->CellRef(), "B7");
  EXPECT_EQ(t.engine.Sheet(), "Sheet1");

  events.clear();
  // Setting the same reference again fires nothing.
  t.engine.SetSRC("Sheet1!$B$7");
  EXPECT_TRUE(events.isEmpty());
  t.engine.SetSRC("Sheet1!$A$1");
  // Moving to another address fires only ChangeCell; the list then holds two cells.
  EXPECT_EQ(events, QStringList({"ChangeCell"}));
  EXPECT_EQ(t.engine.Drawings().celllist()->Count(), 2);

  events.clear();
  t.engine.SetSRC("**");
  t.engine.SetSRC("**");
  // "**" fires GetStyle and ChangeCell the first time and ChangeCell again on the repeat, unlike a
  // plain reference.
  EXPECT_EQ(events, QStringList({"GetStyle", "ChangeCell", "ChangeCell"}));
}

TEST(DrawList, TabletCountsToInchesAndCentimetres) {
  Takeoff t;
  t.engine.XAxis()->axUnits = 2;
  EXPECT_DOUBLE_EQ(t.engine.PointRXY({2540, 1000}).X, 1.0);
  EXPECT_DOUBLE_EQ(t.engine.PointRXY({2540, 1000}).Y, 1.0);
  t.engine.XAxis()->axUnits = 1;
  // With axUnits 2, 2540 counts give 1.0 on each axis; with axUnits 1 and units 2, 1000 counts
  // give 2.54, and unRXY turns 2.54 and 5.08 back into 1000 and 2000.
  t.engine.SetUnits(2);
  EXPECT_DOUBLE_EQ(t.engine.PointRXY({1000, 0}).X, 2.54);
  double x = 0, y = 0;
  t.engine.unRXY(2.54, 5.08, x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 2000);
}

TEST(DrawList, AddPointAppendsTheLineAndDrawsTheNewPiece) {
  struct StepCase {
    TTabletAction kind;
    bool negative;
    TDrawAction action;
    QString step;
  };
  // Deducted length lines take their own step and deducted area lines draw as plain lines. Closing
  // an area redraws the takeoff, while closing a length draws one more line. A negative count
  // point draws nothing.
  const StepCase cases[] = {
      {taContLine, false, daMove, "MoveToPoint"},       {taCount, false, daPoint, "DrawCountPoint"},
      {taContLine, false, daLine, "DrawNextLine"},      {taContLine, true, daLine, "DrawNextLine deducted"},
      {taArea, true, daLine, "DrawNextLine"},           {taArea, false, daClose, "DrawTakeoff"},
      {taContLine, false, daClose, "DrawNextLine"},     {taContLine, false, daArc2, "SetArcPoint"},
      {taContLine, false, daArc3, "DrawArcEnd 1"},      {taArea, false, daCircle3, "Draw"},
      {taArea, false, daAnnotateEnd, "DrawTakeoff"},    {taArea, true, daHighlightLine, "DrawNextLine"},
      {taCount, false, daNegPoint, ""},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    Recorder r(c.kind);
    r.engine.addPoint(10, 10, daMove);  // opens the cell's extents: a full redraw
    r.engine.steps.clear();
    r.engine.SetNegative(c.negative);
    r.engine.addPoint(12, 11, c.action);
    EXPECT_EQ(r.engine.steps, c.step.isEmpty() ? QStringList() : QStringList(c.step));
    EXPECT_EQ(r.engine.LastDrawAction(), c.action);
    // Whatever the step, the line is stored at index 1 as action, x, y.
    EXPECT_EQ(r.engine.CurrentList()->Strings(1), QString("%1,12,11").arg(static_cast<int>(c.action)));
  }
}

TEST(DrawList, AddPointKeepsTheFigureState) {
  Recorder r(taContLine);
  int changes = 0;
  r.engine.OnChangeLastPoint = [&](TJebCustomDrawList*) { ++changes; };
  r.engine.addPoint(1200, 850, daPoint);  // opens the extents around it
  r.engine.addPoint(1200.25, 850, daMove);
  // Fractional coordinates are written with three decimals and whole ones with none.
  EXPECT_EQ(r.engine.CurrentList()->Strings(1), "1,1200.250,850");
  EXPECT_EQ(r.engine.StartPoint().X, 1200.25);
  r.engine.addPoint(1210, 850, daLine);
  r.engine.addPoint(1220, 860, daLine);
  // Only the first point redraws in full, because it opens the extents.
  EXPECT_EQ(r.engine.steps, QStringList({"Draw", "MoveToPoint", "DrawNextLine", "DrawNextLine"}));
  EXPECT_EQ(r.engine.PointCount(), 3);
  EXPECT_EQ(r.engine.CurrentList()->Index(), 3);
  // OnChangeLastPoint fired once for each of the four addPoint calls.
  EXPECT_EQ(changes, 4);
}

TEST(DrawList, FirstPointOpensTheExtentsAndLaterPointsWidenThem) {
  Recorder r(taArea);
  r.engine.addPoint(1000, 500, daMove);
  const TJebCellList& cells = *r.engine.Drawings().celllist();
  EXPECT_EQ(cells.MinY(), 400);
  EXPECT_EQ(cells.MaxY(), 700);
  EXPECT_EQ(cells.MinX(), 900);
  // The first point opens a box the size of the 400 by 300 view, 900 to 1300 across and 400 to 700
  // down, with the point 100 in from each minimum.
  EXPECT_EQ(cells.MaxX(), 1300);
  EXPECT_EQ(r.engine.steps, QStringList({"Draw"}));
  r.engine.steps.clear();
  r.engine.addPoint(1000, 900, daLine);
  // A point outside the box widens it, here to a MaxY of 990, and forces a full redraw.
  EXPECT_EQ(cells.MaxY(), 990);
  EXPECT_EQ(r.engine.steps, QStringList({"Draw"}));
  r.engine.steps.clear();
  r.engine.addPoint(1000, 600, daLine);
  EXPECT_FALSE(r.engine.Redraw());
  // A point inside the box draws only its line and leaves Redraw false.
  EXPECT_EQ(r.engine.steps, QStringList({"DrawNextLine"}));
}

TEST(DrawList, HitTestSelectsTheFigureOfTheLastLineHit) {
  Recorder r(taArea);
  r.engine.CurrentList()->Add("2,100,100");
  r.engine.CurrentList()->Add("2,110,100");
  // 105,100 lies between both points and the later line, index 1, is taken; a count point is a
  // figure of its own.
  r.engine.TestPoint(105, 100);
  EXPECT_EQ(r.engine.SelectedPoint(), 1);
  EXPECT_EQ(r.engine.SelectedPolyStart(), 1);
  EXPECT_EQ(r.engine.SelectedPolyEnd(), 1);
  EXPECT_EQ(r.engine.SelectedPointType(), daPoint);

  r.engine.CurrentList()->Add("8,1000,1000");
  r.engine.CurrentList()->Add("9,2000,1000");
  r.engine.CurrentList()->Add("10,1500,1500");
  r.engine.steps.clear();
  r.engine.TestPoint(2000, 1000);
  EXPECT_EQ(r.engine.SelectedPolyStart(), 2);
  EXPECT_EQ(r.engine.SelectedPolyEnd(), 4);
  EXPECT_EQ(r.engine.steps,
            QStringList({"unmark 110,100", "mark 1000,1000", "mark 2000,1000", "mark 1500,1500"}));
  r.engine.steps.clear();
  r.engine.TestPoint(2001, 1001);
  // Hitting the figure that is already selected draws no markers again.
  EXPECT_TRUE(r.engine.steps.isEmpty());
  r.engine.TestPoint(5000, 5000);
  // Far from every line, nothing stays selected.
  EXPECT_FALSE(r.engine.PointSelected());
}

TEST(DrawList, FigureRangesNeverStartBeforeTheFirstLine) {
  // A circle's second line first, a circle's third line second.
  const QStringList cases[] = {{"9,0,0", "3,500,500"}, {"3,50,50", "10,0,0", "3,500,500"}};
  for (const QStringList& lines : cases) {
    Recorder r(taArea);
    for (const QString& line : lines) r.engine.CurrentList()->Add(line);
    // The search back for a figure's start stops at index 0 rather than running past the first
    // line.
    r.engine.TestPoint(0, 0);
    EXPECT_EQ(r.engine.SelectedPolyStart(), 0);
    EXPECT_EQ(r.engine.steps.first(), "mark " + lines.first().section(',', 1));
  }
}

TEST(DrawList, DeleteLastRefusesAnnotationLines) {
  Recorder r(taContLine);
  r.engine.CurrentList()->Add("1,0,0");
  r.engine.CurrentList()->Add("3,10,0");
  r.engine.CurrentList()->Add("24,20,0,255,0,2");
  r.engine.DeleteLast();
  ASSERT_EQ(r.warnings.messages.size(), 1u);
  EXPECT_EQ(r.warnings.messages[0],
            (EngineMessage{"You can not delete an annotation or highlight using delete last point. Select the "
                           "annotation or highlight and use Delete Object.",
                           EngineMessageType::Warning, EngineMessageButtons::OK, 0}));
  // The refusal leaves every line in place and draws nothing.
  EXPECT_EQ(r.engine.CurrentList()->Count(), 3);
  EXPECT_TRUE(r.engine.steps.isEmpty());

  r.engine.CurrentList()->Delete(2);
  // With the annotation gone, the last point is removed and the figure is redrawn in full.
  r.engine.DeleteLast();
  EXPECT_EQ(r.engine.CurrentList()->Count(), 1);
  EXPECT_EQ(r.engine.LastDrawAction(), daMove);
  EXPECT_EQ(r.engine.steps, QStringList({"Draw"}));
}

TEST(DrawList, DeletingASelectedPointEndsTheOpenFigureOfALengthCell) {
  Recorder r(taContLine);
  for (const char* line : {"2,500,500", "1,0,0", "3,100,0", "3,100,100"}) r.engine.CurrentList()->Add(line);
  r.engine.TestPoint(500, 500);
  r.engine.DeleteSelectedPoint();
  EXPECT_EQ(r.engine.CurrentList()->Count(), 3);
  EXPECT_EQ(r.engine.LastDrawAction(), daClose);
  EXPECT_EQ(r.engine.SelectedPoint(), -1);

  // DeletePoint leaves the action of the last line.
  r.engine.CurrentList()->Add("2,700,700");
  r.engine.DeletePoint(700, 700);
  EXPECT_EQ(r.engine.LastDrawAction(), daLine);
}

TEST(DrawList, DeleteAnnotationRemovesOneCommentOnly) {
  Recorder r(taArea);
  for (const char* line : {"1,0,0", "20,10,10", "27,Arial", "21,0,0,hello", "22,0,0", "20,50,50", "22,0,0"})
    r.engine.CurrentList()->Add(line);
  // Annotation 1 is the first comment block, from its 20 line through its 22 line, font and text
  // lines included; the second block stays.
  r.engine.DeleteAnnotation(1);
  EXPECT_EQ(r.engine.CurrentList()->Text(), "1,0,0\r\n20,50,50\r\n22,0,0\r\n");
  // 0 names no annotation, so nothing is removed.
  r.engine.DeleteAnnotation(0);
  EXPECT_EQ(r.engine.CurrentList()->Count(), 3);
}

TEST(DrawList, DeleteAllClearsTheResults) {
  Takeoff t(taArea, {"1,0,0", "3,1000,0", "3,1000,1000", "3,0,1000", "4,0,0"});
  t.engine.CalcArea(false);
  t.engine.DeleteAll();
  EXPECT_EQ(t.engine.CurrentList()->Count(), 0);
  EXPECT_EQ(t.engine.digArea(), 0);
  // DeleteAll also clears the area result and its text, not only the lines.
  EXPECT_TRUE(t.engine.digAreaString().isEmpty());
}


TEST(DrawList, MovingTheSelectedPointRewritesItsLine) {
  Recorder r(taContLine);
  for (const char* line : {"1,0,0", "3,1200,850", "3,10,10"}) r.engine.CurrentList()->Add(line);
  r.engine.TestPoint(1200, 850);
  // The list's own index differs from the selected line, and moving the point must leave it at 2.
  r.engine.CurrentList()->SetIndex(2);
  r.engine.ChangeSelectedPointXY({1200.25, 850});
  EXPECT_EQ(r.engine.CurrentList()->Strings(1), "3,1200.250,850");
  EXPECT_EQ(r.engine.CurrentList()->Index(), 2);
  EXPECT_EQ(r.engine.SelectedPointXY().X, 1200.25);
}

TEST(DrawList, CommentTextLines) {
  Recorder r(taArea);
  for (const char* line : {"20,10,10", "21,0,0,first", "21,0,0,second", "22,0,0"}) r.engine.CurrentList()->Add(line);
  bool more = false;
  EXPECT_EQ(r.engine.getAnnotateLine(1, more), "21,0,0,first");
  // more is true while the next line is also a text line, and false at the last one.
  EXPECT_TRUE(more);
  EXPECT_EQ(r.engine.getAnnotateLine(2, more), "21,0,0,second");
  EXPECT_FALSE(more);
  // A line that is not a text line gives an empty string.
  EXPECT_EQ(r.engine.getAnnotateLine(3, more), "");
  EXPECT_FALSE(more);
  EXPECT_EQ(r.engine.getAction(3), daAnnotateEnd);
}

TEST(DrawList, CellExtentsWidenARunningBox) {
  Recorder r(taArea);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  r.engine.AddCellExtents(minX, maxX, minY, maxY);  // no points: nothing
  // With no points, the running box is left as it was.
  EXPECT_EQ(maxX, -1e300);
  r.engine.CurrentList()->Add("1,100,200");
  r.engine.CurrentList()->Add("3,300,400");
  r.engine.CurrentList()->SetIndex(0);
  r.engine.AddCellExtents(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 100);
  // Each maximum comes out one above the largest coordinate, 300 giving 301, while the minima are
  // exact.
  EXPECT_EQ(maxX, 301);
  EXPECT_EQ(minY, 200);
  EXPECT_EQ(maxY, 401);
}

}  // namespace
}  // namespace tallyfox
