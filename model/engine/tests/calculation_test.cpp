/*
 * Drives the takeoff engine (THeadlessDrawList) through the Takeoff fixture. Each test loads a
 * cell of text lines, each a numeric code followed by coordinates, and runs a count,
 * section-length, continuous-length or area calculation. It then checks the status returned, the
 * numeric result, its text in the test locale with ',' decimals, and any warnings sent to the
 * fixture's sink. The Calc enum and the Result, ResultString and Calculate helpers let one table
 * of cases reach all four calculations. Later tests cover state the engine keeps between calls:
 * result texts written in the last calculation's decimals, sub-totals raised through
 * OnSubCalculation with SetPrintMeasure on, and recalculation after points or conversion settings
 * change.
 */
#include "model/engine/length_rounding.h"
#include "model/engine/tests/takeoff_fixture.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::Takeoff;

// Picks which engine calculation a case runs and which result getters it reads; both length kinds
// read the same digLength.
enum class Calc { Count, SecLength, ContLength, Area };

// One row of the EdgeCases table: the fixture cell is built from kind and lines, setup adjusts the
// engine if set, value is compared within 1e-4, and text and status must match exactly.
struct CalcCase {
  const char* name;
  TTabletAction kind;
  QStringList lines;
  Calc calc;
  double value;      // digCount, digLength or digArea
  QString text;      // its text; the test locale's decimal separator is ','
  int status;
  // Empty by default; EdgeCases calls it only when set, so most rows calculate on the engine
  // exactly as the fixture built it.
  std::function<void(THeadlessDrawList&)> setup = {};
};

// Count reads CalcCountResult rather than digCount; the return after the switch only answers a
// value outside the enum.
double Result(THeadlessDrawList& e, Calc calc) {
  switch (calc) {
    case Calc::Count: return e.CalcCountResult();
    case Calc::SecLength: return e.digLength();
    case Calc::ContLength: return e.digLength();
    case Calc::Area: return e.digArea();
  }
  return 0;
}

// The two length kinds fall through to the same digLengthString.
QString ResultString(THeadlessDrawList& e, Calc calc) {
  switch (calc) {
    case Calc::Count: return e.CalcCountResultString();
    case Calc::SecLength:
    case Calc::ContLength: return e.digLengthString();
    case Calc::Area: return e.digAreaString();
  }
  return {};
}

// Returns the calculation's status code; area passes true, the flag the warnings test ties to
// reporting an unclosed polygon.
int Calculate(THeadlessDrawList& e, Calc calc) {
  switch (calc) {
    case Calc::Count: return e.CalcCount();
    case Calc::SecLength: return e.CalcSecLength();
    case Calc::ContLength: return e.CalcContLength();
    case Calc::Area: return e.CalcArea(true);
  }
  return 0;
}

// A 1000 by 1000 square; with 1000 units measuring 4 feet (kSegment40) it gives 16 square feet of
// area and 16 feet of perimeter.
const QStringList kSquare{"1,0,0", "3,1000,0", "3,1000,1000", "3,0,1000", "4,0,0"};
// The expected area of 16π and perimeter of 8π make this circle's radius 4 feet, that is 1000
// units.
const QStringList kCircle{"8,0,0", "9,2000,0", "10,1000,1000"};
// Quarter arc of radius 1000 from (1000,0) through the 45-degree point to (0,1000); its expected
// length of 2π is a quarter of the 8π circle.
const QStringList kQuarterArc{"1,1000,0", "6,707.10678,707.10678", "7,0,1000"};
// Same points as kCircle under a different first code; the cases expect it to deduct, giving -16π
// of area.
const QStringList kNegCircle{"14,0,0", "9,2000,0", "10,1000,1000"};
// Segments of 4.3, 4.5, 4.0 and 3.0 feet.
const QStringList kSegment43{"1,0,0", "3,1075,0"};
// 1125 units at 250 units per foot (1000 being 4 feet) make 4.5 feet, exactly on a 6-inch step, so
// rounding must leave it alone.
const QStringList kSegment45{"1,0,0", "3,1125,0"};
const QStringList kSegment40{"1,0,0", "3,1000,0"};
const QStringList kSegment30{"1,0,0", "3,750,0"};

// Builds a setup that sets the rounding code and the round-up flag; the lambda copies both by
// value, so it outlives this call.
auto Rounding(int code, bool up) {
  return [=](THeadlessDrawList& e) {
    e.SetRounding(code);
    e.SetRoundUp(up);
  };
}

// With dual scale on, the cases below expect circles and arcs measured as 2-degree chords rather
// than as exact curves.
auto DualScale(THeadlessDrawList& e) { e.Drawings().SetDualScale(true); }

// 2.34 m on centimetre axes at 1:100 (AdjFactor 1 m per cm), 10 cm rounding.
void Metric10cm(THeadlessDrawList& e) {
  // Both axes and both adjustment factors are set along with the units, so that 2340 units measure
  // 2.34 m before rounding trims it to 2.3.
  e.SetUnits(2);
  e.XAxis()->axUnits = 2;
  e.YAxis()->axUnits = 2;
  e.SetAdjFactor(1);
  e.SetAdjFactorY(1);
  e.SetRounding(3);
}

// The drawing's axes turned by 30 degrees, Y at twice the X scale.
void Skewed(THeadlessDrawList& e) {
  // π/6 is the 30-degree turn; with AdjFactorY 8 a segment along the turned X axis measures 4/cos
  // 30° = 4.62, and one along Y twice that, 9.24.
  e.SetScaleSkew(std::numbers::pi / 6);
  e.SetAdjFactorY(8);
}

TEST(Calculation, EdgeCases) {
  // Worked values: the deducted square is an 8 by 8 foot figure, 64, less a 4 by 4 one, 16,
  // leaving 48. The arc-closed figure expects 78 triangular slices of π/156 each, 8·78·sin(π/156),
  // just under 4π yet still printed 12,57. The 180-chord circle adds 180 chords of 8·sin(π/180),
  // which also prints 25,13.
  const CalcCase cases[] = {
      {"section of 4 feet", taSecLine, kSegment40, Calc::SecLength, 4, "4,00", 2},
      {"square area", taArea, kSquare, Calc::Area, 16, "16,00", 1},
      {"square perimeter", taContLine, kSquare, Calc::ContLength, 16, "16,00", 2},
      {"deducted square after another figure", taArea,
       {"1,0,0", "3,2000,0", "3,2000,2000", "3,0,2000", "4,0,0", "5,500,500", "3,1500,500", "3,1500,1500",
        "3,500,1500", "4,500,500"},
       Calc::Area, 48, "48,00", 1},
      {"circle area", taArea, kCircle, Calc::Area, 16 * std::numbers::pi, "50,27", 1},
      {"circle perimeter", taContLine, kCircle, Calc::ContLength, 8 * std::numbers::pi, "25,13", 2},
      {"circle perimeter in 180 chords", taContLine, kCircle, Calc::ContLength,
       4 * 360 * std::sin(std::numbers::pi / 180), "25,13", 2, DualScale},
      {"deducted circle area", taArea, kNegCircle, Calc::Area, -16 * std::numbers::pi, "-50,27", 1},
      {"deducted circle in a length cell", taContLine, kNegCircle, Calc::ContLength, -8 * std::numbers::pi, "-25,13",
       2},
      {"deducted circle in an area cell", taArea, kNegCircle, Calc::ContLength, 8 * std::numbers::pi, "25,13", 2},
      {"rectangle area", taArea, {"11,0,0", "12,1000,0", "13,1000,500"}, Calc::Area, 8, "8,00", 1},
      {"quarter arc closing a figure", taArea,
       {"1,0,0", "3,1000,0", "6,707.10678,707.10678", "7,0,1000", "4,0,0"}, Calc::Area,
       16 * 0.5 * 78 * std::sin(std::numbers::pi / 156), "12,57", 1},
      {"quarter arc length", taContLine, kQuarterArc, Calc::ContLength, 2 * std::numbers::pi, "6,28", 2},
      {"quarter arc length in 2-degree chords", taContLine, kQuarterArc, Calc::ContLength,
       4 * 45 * 2 * std::sin(std::numbers::pi / 180), "6,28", 2, DualScale},
      // Rounding: English 6 inches (2), 1 foot (1), 8 inches (5); metric 10 cm.
      {"4.3 ft to 6 inches", taSecLine, kSegment43, Calc::SecLength, 4.5, "4,50", 2, Rounding(2, false)},
      {"4.3 ft up to 6 inches", taSecLine, kSegment43, Calc::SecLength, 4.5, "4,50", 2, Rounding(2, true)},
      {"4.5 ft up to 6 inches stays", taSecLine, kSegment45, Calc::SecLength, 4.5, "4,50", 2, Rounding(2, true)},
      {"4.0 ft up to 6 inches stays", taSecLine, kSegment40, Calc::SecLength, 4.0, "4,00", 2, Rounding(2, true)},
      {"3.0 ft up to 1 foot stays", taSecLine, kSegment30, Calc::SecLength, 3.0, "3,00", 2, Rounding(1, true)},
      {"4.3 ft to 8 inches", taSecLine, kSegment43, Calc::SecLength, 4.0, "4,00", 2, Rounding(5, false)},
      {"2.34 m to 10 cm", taSecLine, {"1,0,0", "3,2340,0"}, Calc::SecLength, 2.3, "2,30", 2, Metric10cm},
      {"count with a deducted point and a comment", taCount,
       {"2,0,0", "2,10,0", "2,20,0", "26,30,0", "20,40,0", "27,Arial", "21,50,0,a", "21,60,0,b", "22,70,0"},
       Calc::Count, 4, "4", 1},
      {"segment along the skewed X axis", taSecLine, {"1,0,0", "3,1000,577.35027"}, Calc::SecLength,
       4 / std::cos(std::numbers::pi / 6), "4,62", 2, Skewed},
      {"segment along the skewed Y axis", taSecLine, {"1,0,0", "3,-577.35027,1000"}, Calc::SecLength,
       8 / std::cos(std::numbers::pi / 6), "9,24", 2, Skewed},
  };
  // Each row gets a fresh fixture, so no engine state passes from one case to the next, and every
  // case expects no warning.
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    Takeoff t(c.kind, c.lines);
    // Setup runs after the lines are loaded and before the calculation, so it can change how the
    // stored points convert.
    if (c.setup) c.setup(t.engine);
    EXPECT_EQ(Calculate(t.engine, c.calc), c.status);
    EXPECT_NEAR(Result(t.engine, c.calc), c.value, 1e-4);
    EXPECT_EQ(ResultString(t.engine, c.calc), c.text);
    EXPECT_TRUE(t.warnings.messages.empty());
  }

  // Rounding of a length on its own: a measured segment exactly on a half
  // step carries float noise, the rounding itself does not.
  struct RoundCase {
    int units, rounding;
    bool up;
    double length, rounded;
  };
  // Exact halves are chosen on purpose: with 6-inch rounding, 4.25 goes down to 4.0 and 4.75 up to
  // 5.0. English code 3 turns 1.2 into 4/3, a 4-inch step, and code 4 turns it into 1.25. Code 0
  // and metric code 5 leave the length as it is.
  const RoundCase rounding[] = {
      {1, 2, false, 4.3, 4.5}, {1, 2, false, 4.25, 4.0}, {1, 2, false, 4.75, 5.0}, {3, 2, false, 4.75, 5.0},
      {1, 2, true, 4.3, 4.5},  {1, 2, true, 4.5, 4.5},   {1, 2, true, 4.0, 4.0},   {1, 1, true, 3.0, 3.0},
      {1, 1, true, 3.01, 4.0}, {1, 3, false, 1.2, 4.0 / 3}, {1, 4, false, 1.2, 1.25}, {1, 5, false, 4.3, 4.0},
      {1, 0, true, 4.3, 4.3},  {2, 3, false, 2.34, 2.3}, {2, 1, false, 2.5, 2.0},  {2, 2, true, 2.34, 2.5},
      {2, 4, false, 2.344, 2.34}, {2, 5, false, 2.344, 2.344},
  };
  for (const RoundCase& c : rounding) {
    SCOPED_TRACE(::testing::Message() << "units " << c.units << " rounding " << c.rounding << " up " << c.up << " "
                                      << c.length);
    // RoundValue is tested on an empty section-length fixture; only units, rounding and round-up
    // are set.
    Takeoff t(taSecLine);
    t.engine.SetUnits(c.units);
    t.engine.SetRounding(c.rounding);
    t.engine.SetRoundUp(c.up);
    EXPECT_DOUBLE_EQ(t.engine.RoundValue(c.length), c.rounded);
  }
}

TEST(Calculation, DigCountSkipsCommentAndHighlighterLines) {
  // The count cell from EdgeCases plus three more lines; the count and its text must stay at 4.
  Takeoff t(taCount, {"2,0,0", "2,10,0", "2,20,0", "26,30,0", "20,40,0", "27,Arial", "21,50,0,a", "21,60,0,b",
                      "22,70,0", "23,0,0", "24,5,5", "25,9,9"});
  EXPECT_EQ(t.engine.digCount(), 4);
  EXPECT_EQ(t.engine.digCountString(), "4");
}

TEST(Calculation, ArcPointCounts) {
  // ArcSetupCountPoint writes the point count, two angles and the sweep through its reference
  // arguments; each call overwrites them.
  Takeoff t;
  const double r = std::sqrt(0.5);
  int count = 0;
  double a1 = 0, a3 = 0, sweep = 0;
  // A quarter circle of radius 1 inch: 50 x pi/2 = 78.54 points.
  t.engine.ArcSetupCountPoint(count, a1, a3, sweep, {1, 0}, {r, r}, {0, 1});
  // 78.54 becomes 79, so the count takes the ceiling.
  EXPECT_EQ(count, 79);
  EXPECT_NEAR(sweep, std::numbers::pi / 2, 1e-12);
  // The same arc in centimetres, metric: 20 x pi/2 x 2.54 = 79.80.
  t.engine.SetUnits(2);
  t.engine.ArcSetupCountPoint(count, a1, a3, sweep, {2.54, 0}, {2.54 * r, 2.54 * r}, {0, 2.54});
  // 79.80 likewise rounds up, to 80.
  EXPECT_EQ(count, 80);
  // Clockwise the sweep is negative.
  t.engine.ArcSetupCountPoint(count, a1, a3, sweep, {0, 2.54}, {2.54 * r, 2.54 * r}, {2.54, 0});
  EXPECT_NEAR(sweep, -std::numbers::pi / 2, 1e-12);
  // A tiny arc still gets 3 points; a huge one at most 10,000.
  t.engine.ArcSetupCountPoint(count, a1, a3, sweep, {0.001, 0}, {0.0007, 0.0007}, {0, 0.001});
  EXPECT_EQ(count, 3);
  // Ends at ±1e6 through the top point: a half circle of radius 1e6, far past the point cap.
  t.engine.ArcSetupCountPoint(count, a1, a3, sweep, {-1e6, 0}, {0, 1e6}, {1e6, 0});
  EXPECT_EQ(count, kMaxArcPoints);
}

TEST(Calculation, StraightArcIsOneSegmentToItsEnd) {
  Takeoff t;
  // count and step start at values the call must overwrite, so the checks prove it writes them.
  int count = -7;
  double a1 = 0, step = 1;
  const CircleEq circle = t.engine.ArcSetupPoint(count, a1, step, {0, 0}, {0.5, 0}, {1, 0});
  // Three points on one line give no circle: Rad is -1, the count is 1 and the step 0, so the arc
  // is a single segment to its end point.
  EXPECT_EQ(circle.Rad, -1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(step, 0);

  // The square with its right side digitised as an arc through three
  // points in a line.
  const QStringList square{"1,0,0", "3,1000,0", "6,1000,500", "7,1000,1000", "3,0,1000", "4,0,0"};
  Takeoff area(taArea, square);
  // The straight arc must measure exactly like the plain square: 16 in area and in perimeter.
  EXPECT_EQ(area.engine.CalcArea(true), 1);
  EXPECT_DOUBLE_EQ(area.engine.digArea(), 16);
  Takeoff length(taContLine, square);
  length.engine.CalcContLength();
  EXPECT_DOUBLE_EQ(length.engine.digLength(), 16);
}

TEST(Calculation, StatusCodes) {
  struct StatusCase {
    QStringList lines;
    Calc calc;
    int status;
  };
  // Every row uses an area cell, even for count and length, so only the lines and the calculation
  // vary.
  const StatusCase cases[] = {
      {{}, Calc::Count, 1},
      {{"3,0,0", "3,10,0"}, Calc::Count, 1},
      {{}, Calc::SecLength, 1},
      {{"1,0,0"}, Calc::SecLength, 2},
      {{"3,0,0", "3,1000,0"}, Calc::SecLength, 1},
      {{"1,0,0", "3,1000,0"}, Calc::SecLength, 2},
      {{}, Calc::ContLength, 1},
      {{"1,0,0"}, Calc::ContLength, 2},
      {{}, Calc::Area, 1},
      {{"1,0,0"}, Calc::Area, 2},
      {{"1,0,0", "3,1000,0"}, Calc::Area, 2},
      {{"1,0,0", "3,1000,0", "3,0,0"}, Calc::Area, 1},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.lines.join('/').toStdString() + " calc " + std::to_string(static_cast<int>(c.calc)));
    Takeoff t(taArea, c.lines);
    EXPECT_EQ(Calculate(t.engine, c.calc), c.status);
  }
}

TEST(Calculation, AreaOfOneOrTwoLinesIsZeroNotThePreviousArea) {
  // CalcArea(false) sets digArea to the square's 16 in the first cell.
  Takeoff t(taArea, kSquare);
  t.engine.CalcArea(false);
  ASSERT_EQ(t.engine.digArea(), 16);
  // After switching to another cell and adding a two-line figure there, the area must reset to 0
  // rather than keep the square's 16.
  t.engine.SetSRC("Sheet1!$B$1");
  t.Add({"1,0,0", "3,1000,0"});
  EXPECT_EQ(t.engine.CalcArea(false), 2);
  EXPECT_EQ(t.engine.digArea(), 0);
  EXPECT_EQ(t.engine.digAreaString(), "0,00");
}

TEST(Calculation, WarningsThroughTheSink) {
  struct WarningCase {
    QStringList lines;
    bool showErrors;
    QStringList warnings;
  };
  const QStringList openSquare{"1,0,0", "3,1000,0", "3,1000,1000", "3,0,1000", "4,0,10"};
  // Only the unclosed-square warning depends on showErrors; the other rows pass false and still
  // expect their warnings.
  const WarningCase cases[] = {
      {openSquare, true, {"Polygon not closed - can't calculate area."}},
      {openSquare, false, {}},
      {{"20,0,0", "3,0,0", "4,0,0"}, true, {"Not enough points to calculate area."}},
      // A half circle of 200 inches radius traces the most points an arc may.
      {{"1,0,0", "6,200000,200000", "7,400000,0", "4,0,0"},
       false,
       {"Too many points to calculate area. Break area into several sub areas."}},
      {{"8,0,0", "10,1000,1000", "1,0,0"}, false, {"Trying to calculate circle area with 1 points."}},
      {{"11,0,0", "3,5,5", "12,1000,0", "13,1000,1000"}, false, {"Trying to calculate rectangle area with 3 points."}},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.lines.join('/').toStdString());
    Takeoff t(taArea, c.lines);
    t.engine.CalcArea(c.showErrors);
    EXPECT_EQ(t.WarningTexts(), c.warnings);
    // Each failing figure leaves the area at 0.
    EXPECT_EQ(t.engine.digArea(), 0);
    for (const EngineMessage& m : t.warnings.messages) {
      EXPECT_EQ(m.type, EngineMessageType::Warning);
      EXPECT_EQ(m.buttons, EngineMessageButtons::OK);
      EXPECT_EQ(m.helpContext, 0);
    }
  }
}

TEST(Calculation, ZeroResolutionRaisesAndChangesNothing) {
  // Area and perimeter are first computed at 16 each, so the final checks show they survive the
  // exceptions.
  Takeoff t(taArea, kSquare);
  t.engine.CalcArea(false);
  t.engine.CalcContLength();
  // With X resolution 0, each of the three measuring calculations must throw rather than use it.
  t.engine.SetXRes(0);
  for (const auto& calc : {Calc::SecLength, Calc::ContLength, Calc::Area}) {
    try {
      Calculate(t.engine, calc);
      ADD_FAILURE() << "no exception";
    } catch (const eJebCalcEngineException& e) {
      EXPECT_EQ(e.Message(), "XRes and/or YRes is 0.");
    }
  }
  EXPECT_EQ(t.engine.digArea(), 16);
  EXPECT_EQ(t.engine.digLength(), 16);
  // CalcCount does not throw at zero resolution and still returns status 1.
  EXPECT_EQ(t.engine.CalcCount(), 1);
}

// The engine keeps the converted points between calculations: every change
// of a point, of the cell or of what converts counts must show at once.
TEST(Calculation, RecalculationFollowsEveryChangeOfPointsOrConversion) {
  Takeoff t(taArea, kSquare);
  // Applies a change, recalculates and returns the area; changes pile up, so each check sees its
  // own change on top of the earlier ones.
  const auto areaAfter = [&t](const std::function<void(THeadlessDrawList&)>& change) {
    change(t.engine);
    t.engine.CalcArea(false);
    return t.engine.digArea();
  };
  EXPECT_EQ(areaAfter([](THeadlessDrawList&) {}), 16);
  // Moving the third point to (2000,1000) makes a trapezoid with parallel sides of 1000 and 2000
  // units: 1.5 million square units, at 62,500 per square foot, is 24.
  EXPECT_EQ(areaAfter([](THeadlessDrawList& e) { e.CurrentList()->SetStrings(2, "3,2000,1000"); }), 24);
  // Setting X resolution to 500 doubles the area from 24 to 48.
  EXPECT_EQ(areaAfter([](THeadlessDrawList& e) { e.SetXRes(500); }), 48);
  // Switching the X axis to units 2 divides the area by 2.54.
  EXPECT_EQ(areaAfter([](THeadlessDrawList& e) { e.XAxis()->axUnits = 2; }), 48 / 2.54);
  // The square in a new cell measures 16 scaled by both earlier changes, which stay on the engine
  // rather than on the cell.
  EXPECT_EQ(areaAfter([](THeadlessDrawList& e) {
              e.SetSRC("Sheet1!$B$1");
              for (const QString& line : kSquare) e.CurrentList()->Add(line);
            }),
            16 * 2 / 2.54);
  // Deleting the second line drops the corner (1000,0) and leaves a right triangle, half the
  // square, so 16·2/2.54 becomes 16/2.54.
  EXPECT_DOUBLE_EQ(areaAfter([](THeadlessDrawList& e) { e.CurrentList()->Delete(1); }), 16 / 2.54);
  // Clearing the cell leaves no points and an area of 0.
  EXPECT_EQ(areaAfter([](THeadlessDrawList& e) { e.CurrentList()->Clear(); }), 0);
}

// The area's text is written only when asked for: it is always the last
// calculation's, in the decimals that calculation had.
TEST(Calculation, AreaTextIsTheLastCalculationsInItsDecimals) {
  Takeoff t(taArea, kSquare);
  // After SetNumDecimals(0) the text stays "16,00" until the next CalcArea writes it with no
  // decimals.
  t.engine.CalcArea(false);
  t.engine.SetNumDecimals(0);
  EXPECT_EQ(t.engine.digAreaString(), "16,00");
  t.engine.CalcArea(false);
  EXPECT_EQ(t.engine.digAreaString(), "16");
  t.engine.CurrentList()->SetStrings(2, "3,2000,1000");
  t.engine.CalcArea(false);
  // CalcContLength after the area leaves the area text as the last area calculation wrote it.
  t.engine.CalcContLength();
  EXPECT_EQ(t.engine.digAreaString(), "24");
  // SetdigArea writes the text at once, in the decimals now set.
  t.engine.SetdigArea(7);
  EXPECT_EQ(t.engine.digAreaString(), "7");
  t.engine.CalcArea(false);
  // DeleteAll after a calculation leaves the text empty.
  t.engine.DeleteAll();
  EXPECT_EQ(t.engine.digAreaString(), "");
}

// So are the lengths' texts, the last segment's too.
TEST(Calculation, LengthTextsAreTheLastCalculationsInTheirDecimals) {
  Takeoff t(taContLine, kSquare);
  t.engine.CalcContLength();
  t.engine.SetNumDecimals(0);
  EXPECT_EQ(t.engine.digLengthString(), "16,00");
  EXPECT_EQ(t.engine.digSegmentString(), "4,00");
  // Section lengths leave the close out.
  t.engine.CalcSecLength();
  // CalcArea run in between must not change the length texts.
  t.engine.CalcArea(false);
  EXPECT_EQ(t.engine.digLengthString(), "12");
  EXPECT_EQ(t.engine.digSegmentString(), "4");
  // SetdigLength writes the text at once, in the decimals now set.
  t.engine.SetdigLength(7);
  EXPECT_EQ(t.engine.digLengthString(), "7");
  t.engine.CalcSecLength();
  t.engine.DeleteAll();
  EXPECT_EQ(t.engine.digLengthString(), "");
  EXPECT_EQ(t.engine.digSegmentString(), "");
}

// While a calculation raises its sub-totals, the results' texts are still
// those of the calculation before it.
TEST(Calculation, SubTotalHandlersReadTheResultsOfTheCalculationBefore) {
  using Calculate = std::function<void(THeadlessDrawList&)>;
  // Each calculation runs in turn on a square already calculated once, with two corners moved so
  // the new results would differ.
  const Calculate calculations[] = {
      [](THeadlessDrawList& e) { e.CalcArea(false); },
      [](THeadlessDrawList& e) { e.CalcContLength(); },
      [](THeadlessDrawList& e) { e.CalcSecLength(); },
  };
  for (const Calculate& calculate : calculations) {
    Takeoff t(taContLine, kSquare);
    t.engine.CalcArea(false);
    t.engine.CalcContLength();
    // Widens the square to 2000 units; during the next run the handler must still see the 16,00
    // texts from the calculations before.
    t.engine.CurrentList()->SetStrings(1, "3,2000,0");
    t.engine.CurrentList()->SetStrings(2, "3,2000,1000");
    QStringList seen;
    t.engine.SetPrintMeasure(true);
    // Captures seen by reference and reads the area text and then the length text, so the first
    // two entries are the earlier texts.
    t.engine.OnSubCalculation = [&](TJebCustomDrawList* e) {
      seen << e->digAreaString() << e->digLengthString();
    };
    calculate(t.engine);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), "16,00");
    EXPECT_EQ(seen[1], "16,00");
  }
}

// A straight figure measures the same, to the bit, wherever it starts and
// whatever stands among its sides: far-off points whose least X and least Y
// lie on the last and the second point, so that a figure measured relative
// to other minima rounds differently.
TEST(Calculation, StraightFiguresMeasureAlikeWhereverTheyStart) {
  // Five irregular far-off points; p[4] has the least X and p[1] the least Y, as the comment above
  // requires.
  const QStringList p{"98765432.317,12345678.571", "98766432.713,12345678.113", "98766433.529,12346378.397",
                      "98765932.173,12346678.851", "98765431.531,12346378.039"};
  // Pairs each action code with the point at the same index, wrapping with i % p.size(), so a
  // sixth line returns to p[0].
  const auto lines = [&p](const QStringList& actions) {
    QStringList cell;
    for (qsizetype i = 0; i < actions.size(); ++i) cell << actions[i] + "," + p[i % p.size()];
    return cell;
  };
  // moved is the reference figure; EXPECT_EQ on the areas demands bit-for-bit equality, not
  // closeness.
  const QStringList moved = lines({"1", "3", "3", "3", "3", "4"});
  const QStringList first{"1,0,0", "3,1000,0", "3,1000,1000", "4,0,0"};
  // Each call builds a fresh fixture, so stored points cannot pass from one case to another.
  const auto area = [](const QStringList& cell) {
    Takeoff t(taArea, cell);
    t.engine.CalcArea(false);
    return t.engine.digArea();
  };
  struct Case {
    const char* what;
    QStringList cell, alike;
  };
  const Case cases[] = {
      {"after a comment", QStringList{"20,0,0", "22,0,0"} + lines({"3", "3", "3", "3", "3", "4"}), moved},
      {"after a closed figure", first + lines({"3", "3", "3", "3", "3", "4"}), first + moved},
      {"with a circle end among its sides", lines({"1", "3", "10", "3", "3", "4"}), moved},
      {"closed by the next figure's move", lines({"1", "3", "3", "3", "3", "1"}), moved},
      {"left open to the cell's end", lines({"1", "3", "3", "3", "3", "3"}), moved},
  };
  for (const Case& c : cases) EXPECT_EQ(area(c.cell), area(c.alike)) << c.what;
}

TEST(Calculation, SubTotalsOfFigures) {
  // The single 4-foot segment raises one sub-total, placed at (500,0), the middle of its box.
  Takeoff t(taSecLine, kSegment40);
  std::vector<std::pair<QString, TJebRealPoint>> labels;
  t.engine.SetPrintMeasure(true);
  t.engine.OnSubCalculation = [&](TJebCustomDrawList* e) { labels.emplace_back(e->digSubTotalString(), e->digAveCoord()); };
  t.engine.CalcSecLength();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].first, "4,00");
  EXPECT_EQ(labels[0].second.X, 500);
  EXPECT_EQ(labels[0].second.Y, 0);

  labels.clear();
  Takeoff area(taArea, kSquare);
  area.engine.SetPrintMeasure(true);
  // Reuses the first handler, which writes into the same labels vector; the vector was just
  // cleared and t is still alive.
  area.engine.OnSubCalculation = t.engine.OnSubCalculation;
  // kCircle moved 3000 units to the right; its 16π area prints as 50,27 in the second label.
  area.Add({"8,3000,0", "9,5000,0", "10,4000,1000"});
  area.engine.CalcArea(true);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].first, "16,00");
  EXPECT_EQ(labels[0].second.X, 500);
  EXPECT_EQ(labels[0].second.Y, 500);
  EXPECT_EQ(labels[1].first, "50,27");
}

// Figures that follow each other line for line are measured in one run; each
// still raises its own sub-total, placed by the box of all its points, its
// move's too.
TEST(Calculation, SubTotalsOfFiguresOneAfterAnother) {
  Takeoff t(taArea, kSquare);
  // A 300 by 300 unit square, 1.2 by 1.2 feet, deducted as -1.44 and placed at its box's middle,
  // (250,250).
  t.Add({"5,100,100", "3,400,100", "3,400,400", "3,100,400", "4,100,100"});
  // A triangle with 1000-unit legs, half of 16 or 8, placed at its box's middle, (2500,500).
  t.Add({"1,2000,0", "3,3000,1000", "3,2000,1000", "4,2000,0"});
  std::vector<std::pair<QString, TJebRealPoint>> labels;
  t.engine.SetPrintMeasure(true);
  t.engine.OnSubCalculation = [&](TJebCustomDrawList* e) { labels.emplace_back(e->digSubTotalString(), e->digAveCoord()); };
  t.engine.CalcArea(true);
  const std::vector<std::pair<QString, TJebRealPoint>> expected{
      {"16,00", RealPoint(500, 500)}, {"-1,44", RealPoint(250, 250)}, {"8,00", RealPoint(2500, 500)}};
  ASSERT_EQ(labels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(labels[i].first, expected[i].first) << i;
    EXPECT_EQ(labels[i].second.X, expected[i].second.X) << i;
    EXPECT_EQ(labels[i].second.Y, expected[i].second.Y) << i;
  }
  // The total is the sum of the three signed sub-totals, 22.56.
  EXPECT_DOUBLE_EQ(t.engine.digArea(), 16 - 1.44 + 8);
}

// Sub-totals are placed by the boxes of their own figures whatever the
// calculations before printed: none, or the same figures.
TEST(Calculation, SubTotalsPlacedAlikeWhateverWasPrintedBefore) {
  // A triangle, a rectangle and the square, so each calculation raises several sub-totals.
  const QStringList cell = QStringList{"1,2000,3000", "3,3000,4000", "3,2000,4000", "4,2000,3000",
                                       "11,3000,0",   "12,5000,0",   "13,5000,1000"} +
                           kSquare;
  using Labels = std::vector<std::pair<QString, TJebRealPoint>>;
  // The null run relies on no sub-total being raised while printing is off, since its handler
  // would dereference the null pointer.
  const auto calculate = [](Takeoff& t, Labels* labels) {
    t.engine.SetPrintMeasure(labels != nullptr);
    t.engine.OnSubCalculation = [labels](TJebCustomDrawList* e) {
      labels->emplace_back(e->digSubTotalString(), e->digAveCoord());
    };
    t.engine.CalcArea(true);
    t.engine.CalcContLength();
  };
  Labels expected, printedBefore, labels;
  // fresh calculates once; kept calculates printed, unprinted, then printed again, and its last
  // labels must equal fresh's.
  Takeoff fresh(taArea, cell);
  calculate(fresh, &expected);
  Takeoff kept(taArea, cell);
  calculate(kept, &printedBefore);
  calculate(kept, nullptr);
  calculate(kept, &labels);
  EXPECT_EQ(printedBefore.size(), expected.size());
  ASSERT_EQ(labels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(labels[i].first, expected[i].first) << i;
    EXPECT_EQ(labels[i].second.X, expected[i].second.X) << i;
    EXPECT_EQ(labels[i].second.Y, expected[i].second.Y) << i;
  }
}

// Separate lines after a figure that books itself (a circle, a rectangle, a
// closed run) each raise their own sub-total; the total stays the sum.
TEST(Calculation, LinesAfterAFigureEachGetTheirSubTotal) {
  // 250 and 500 units make 1 and 2 feet at 250 units per foot.
  const QStringList lines{"1,0,0", "3,250,0", "1,0,500", "3,500,500"};  // 1 ft, then 2 ft
  const struct {
    const char* what;
    QStringList figure;
    QString figureText;
  } cases[] = {
      {"a circle", kCircle, "25,13"},
      {"a rectangle", {"11,0,0", "12,1000,0", "13,1000,1000"}, "16,00"},
      {"a closed square", kSquare, "16,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same two lines come before and after the figure, so each pair must give 1,00 and 2,00
    // around the figure's own sub-total.
    Takeoff t(taContLine, lines + c.figure + lines);
    std::vector<QString> labels;
    t.engine.SetPrintMeasure(true);
    t.engine.OnSubCalculation = [&](TJebCustomDrawList* e) { labels.push_back(e->digSubTotalString()); };
    t.engine.CalcContLength();
    EXPECT_EQ(labels, (std::vector<QString>{"1,00", "2,00", c.figureText, "1,00", "2,00"}));
  }
}

TEST(Calculation, SegmentBeforeACircleIsNotLost) {
  // A closed run, then one more segment, then a circle: the segment counts.
  Takeoff t(taContLine, {"1,0,0", "3,1000,0", "4,1000,1000", "1,0,0", "3,1000,0"});
  t.Add(kCircle);
  t.engine.CalcContLength();
  EXPECT_NEAR(t.engine.digLength(), 8 + 4 + 8 * std::numbers::pi, 1e-9);
}

TEST(Calculation, FiguresAtTheStartOfMalformedTextAreSkipped) {
  // Arc, circle and rectangle ends and a line on the first lines of a cell.
  for (const char* first : {"7,0,0", "10,0,0", "13,0,0", "3,0,0"}) {
    // The first line is skipped as a figure, but the next line still measures 4 feet from its
    // point (0,0), with status 2.
    Takeoff t(taContLine, {first, "3,1000,0"});
    EXPECT_EQ(t.engine.CalcContLength(), 2) << first;
    EXPECT_EQ(t.engine.digLength(), 4);
  }
}

TEST(LengthRounding, RoundsUpFromJustAboveAStepOnly) {
  // A value a hair above 4.5 stays at 4.5 when rounding up, while 4.5001 goes to 5.0: only a real
  // excess over a step rounds up.
  EXPECT_EQ(RoundLength(4.5 + 1e-12, 1, 2, true), 4.5);
  EXPECT_EQ(RoundLength(4.5001, 1, 2, true), 5.0);
  EXPECT_EQ(RoundLength(0.0, 1, 2, true), 0.0);
  // Zero rounds to +0, not -0.
  EXPECT_FALSE(std::signbit(RoundLength(0.0, 1, 2, true)));
  EXPECT_EQ(RoundLength(4.3, 2, 5, false), 4.3);  // metric has no 5
  EXPECT_EQ(RoundLength(4.3, 4, 1, false), 4.3);  // unknown units
  // At metric code 4, a 1 cm step, 2.3449 rounds down to 2.34.
  EXPECT_EQ(RoundLength(2.3449, 2, 4, false), 2.34);
}

}  // namespace
}  // namespace tallyfox
