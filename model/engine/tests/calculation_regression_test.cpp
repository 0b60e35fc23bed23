// The engine's quantities on the benchmark cells and on a cell of every
// kind of figure, compared bit for bit with values recorded from an earlier
// build: changes made for speed must not move a single bit of a result. The
// benchmark cells' totals and sub-totals are also worked out from their
// figures' sides and areas, so that the recorded bits are known to be right.
#include "model/engine/tests/benchmark_cells.h"
#include "model/engine/tests/takeoff_fixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using namespace benchmark_cells;

// What one run of the three calculations leaves, folded into numbers that
// compare exactly: the results' bit patterns, and with sub-totals a hash of
// every sub-total and label position in the order they were raised.
struct Results {
  std::uint64_t area = 0, contLength = 0, secLength = 0;
  std::uint64_t subTotals = 0;
  std::size_t events = 0, warnings = 0;
  bool operator==(const Results&) const = default;
};

unsigned long long ToULL(std::uint64_t value) { return value; }

void PrintTo(const Results& r, std::ostream* os) {
  *os << QString::asprintf("{0x%016llx, 0x%016llx, 0x%016llx, 0x%016llx, %zu, %zu}", ToULL(r.area),
                           ToULL(r.contLength), ToULL(r.secLength), ToULL(r.subTotals), r.events, r.warnings)
             .toStdString();
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// FNV-1a over 64-bit words.
void Fold(std::uint64_t& hash, std::uint64_t word) {
  if (hash == 0) hash = 14695981039346656037ull;
  for (int k = 0; k < 8; ++k) {
    hash ^= (word >> (8 * k)) & 0xff;
    hash *= 1099511628211ull;
  }
}

// One sub-total as the calculation raised it, with its label's position.
struct SubTotal {
  TTabletAction kind;
  double value, x, y;
};

using Setup = std::function<void(THeadlessDrawList&)>;

Results Calculate(const std::vector<FigureLines>& figures, const Setup& setup, bool subTotals,
                  std::vector<SubTotal>* raised = nullptr) {
  Results r;
  const auto run = [&](TTabletAction kind, const std::function<void(THeadlessDrawList&)>& calc) {
    RecordingWarningSink warnings;
    FixedViewSize view{1000, 800};
    THeadlessDrawList engine{warnings};
    SetUpCell(engine, view, kind, figures);
    if (setup) setup(engine);
    if (subTotals) {
      engine.SetPrintMeasure(true);
      engine.OnSubCalculation = [&](TJebCustomDrawList* e) {
        Fold(r.subTotals, Bits(e->digSubTotal()));
        Fold(r.subTotals, Bits(e->digAveCoord().X));
        Fold(r.subTotals, Bits(e->digAveCoord().Y));
        ++r.events;
        if (raised) raised->push_back({kind, e->digSubTotal(), e->digAveCoord().X, e->digAveCoord().Y});
      };
    }
    calc(engine);
    r.warnings += warnings.messages.size();
  };
  run(taArea, [&](THeadlessDrawList& e) {
    e.CalcArea(true);
    r.area = Bits(e.digArea());
  });
  run(taContLine, [&](THeadlessDrawList& e) {
    e.CalcContLength();
    r.contLength = Bits(e.digLength());
  });
  run(taSecLine, [&](THeadlessDrawList& e) {
    e.CalcSecLength();
    r.secLength = Bits(e.digLength());
  });
  return r;
}

// Every kind of figure the calculations tell apart, in one cell.
std::vector<FigureLines> EveryFigure() {
  return {
      // Two arcs in a row closing a figure.
      {"1,0,0", "3,1000,0", "6,1500,500", "7,1000,1000", "6,700,1300", "7,300,1000", "3,0,1000", "4,0,0"},
      // An arc whose points lie in a line.
      {"1,3000,0", "3,4000,0", "6,4000,500", "7,4000,1000", "3,3000,1000", "4,3000,0"},
      // Circles and rectangles, deducted and not.
      {"8,6000,0", "9,8000,0", "10,7000,1000"},
      {"14,6500,200", "9,7500,200", "10,7000,700"},
      {"11,9000,0", "12,10000,0", "13,10000,800.5"},
      {"15,9200,100", "12,9500,100", "13,9500,300"},
      // A deduction with an arc, off the grid.
      {"5,100,100", "3,400,100", "6,550.25,250.75", "7,400,400", "4,100,100"},
      // An open figure, then a comment, then an arc end with no middle.
      {"1,12000,0", "3,13000,0", "3,13000,1000"},
      {"20,12500,500", "27,12500,500,Arial", "21,12500,500,text", "22,12500,500"},
      {"1,14000,0", "3,15000,0", "7,15000,1000", "3,14000,1000", "4,14000,0"},
      // A counted point, a figure with no move, a circle end with one point.
      {"2,5000,5000"},
      {"6,100,5000", "7,200,5200", "3,0,5000", "4,100,5000"},
      {"8,16000,0", "10,16500,500"},
      // A long sweep that crosses angle 0, and an arc left open at the end.
      {"1,18000,0", "6,19000,-1000", "7,18000,-2000", "6,17200.125,-1000.5", "7,18000,0", "4,18000,0"},
      {"1,20000,0", "3,21000,0", "6,21500,500", "7,21000,1000"},
  };
}

void Skewed(THeadlessDrawList& e) {
  e.Drawings().SetDualScale(true);
  e.SetScaleSkew(0.2);
  e.XAxis()->axUnits = 2;
  e.SetAdjFactorY(6);
  e.SetRounding(2);
}

void Metric(THeadlessDrawList& e) {
  e.SetUnits(2);
  e.SetAdjFactor(0.5);
  e.SetAdjFactorY(0.5);
  e.SetRounding(3);
  e.SetRoundUp(true);
}

// The benchmark figures' quantities in feet: 1000 counts are an inch of
// drawing, four feet at 1/4", so one count is 0.004 ft.
//
// The outline: a 4 ft square (1000 counts) whose right side is a half circle
// of radius 2 ft. Its continuous length runs along the bottom, the arc, the
// top and the closing left side; its sectional length counts only its two
// straight lines (bottom and top), not the arc nor the close.
constexpr double kPi = std::numbers::pi;
constexpr double kHalfCircleArea = kPi * 2.0 * 2.0 / 2;
constexpr double kOutlineArea = 4.0 * 4.0 + kHalfCircleArea;  // 16 + 2 pi
constexpr double kOutlineRun = 4.0 + kPi * 2.0 + 4.0 + 4.0;  // 12 + 2 pi
constexpr double kOutlineLines = 4.0 + 4.0;
// The deduction: a square of 1.2 ft (300 counts), taken off every total; its
// sectional length counts its three lines, not the close.
constexpr double kDeductionArea = 1.2 * 1.2;
constexpr double kDeductionRun = 4 * 1.2;
constexpr double kDeductionLines = 3 * 1.2;
// The pentagon: a 4 ft wide, 2.8 ft high rectangle (1000 x 700 counts) under
// a gable 1.2 ft high, whose two sloping sides are each sqrt(2^2 + 1.2^2) ft.
// Its sectional length leaves out the closing left side.
const double kGableSide = std::hypot(2.0, 1.2);
constexpr double kPentagonArea = 4.0 * 2.8 + 4.0 * 1.2 / 2;  // 13.6
const double kPentagonRun = 4.0 + 2.8 + 2 * kGableSide + 2.8;
const double kPentagonLines = 4.0 + 2.8 + 2 * kGableSide;

// A cell's totals worked out from its figures.
struct Totals {
  double area, contLength, secLength;
  int halfCircles;
};

// MixedFigures: outlines until the cell holds the lines asked for, every
// third outline followed by a deduction; three outlines and their deduction
// take 6 + 6 + 6 + 5 = 23 lines.
Totals Mixed(int outlines, int deductions) {
  return {outlines * kOutlineArea - deductions * kDeductionArea, outlines * kOutlineRun - deductions * kDeductionRun,
          outlines * kOutlineLines - deductions * kDeductionLines, outlines};
}

// PolygonFigures: pentagons of 6 lines until the cell holds the lines asked
// for.
Totals Pentagons(int count) {
  return {count * kPentagonArea, count * kPentagonRun, count * kPentagonLines, 0};
}

// The area traces each arc as chords, which fall inside the circle: allow
// 0.1 % of a half circle's area for each (the chords lose about 0.03 %). The
// lengths measure arcs by their radius and differ only by rounding.
constexpr double kTracedArcAllowance = 0.001 * kHalfCircleArea;
constexpr double kRounding = 1e-12;

void ExpectTotals(const Results& r, const Totals& t) {
  EXPECT_NEAR(std::bit_cast<double>(r.area), t.area, t.halfCircles * kTracedArcAllowance + kRounding * t.area);
  EXPECT_NEAR(std::bit_cast<double>(r.contLength), t.contLength, kRounding * t.contLength);
  EXPECT_NEAR(std::bit_cast<double>(r.secLength), t.secLength, kRounding * t.secLength);
}

struct RegressionCase {
  const char* name;
  std::vector<FigureLines> figures;
  Setup setup;
  bool subTotals;
  Results expected;
  std::optional<Totals> derived;
};

TEST(CalculationRegression, ResultsStayBitForBit) {
  const RegressionCase cases[] = {
      {"mixed 10", MixedFigures(10), {}, false,
       {0x4046480f82725ee7, 0x4042487ed5110b46, 0x4030000000000000, 0x0000000000000000, 0, 0},
       Mixed(2, 0)},  // 12 lines
      {"mixed 1,000", MixedFigures(1000), {}, false,
       {0x40a651e8d5439c88, 0x40a119650142a4b8, 0x408be99999999980, 0x0000000000000000, 0, 0},
       Mixed(131, 43)},  // 43 x 23 = 989 lines, two more outlines: 1001
      {"mixed 100,000", MixedFigures(100000), {}, false,
       {0x41115b6a5e2964bb, 0x410a907bc0d00cd3, 0x40f5a7b3333338f6, 0x0000000000000000, 0, 0},
       Mixed(13044, 4348)},  // 4347 x 23 = 99981 lines, 2 outlines, an outline and its deduction: 100004
      {"polygons 10", PolygonFigures(10), {}, false,
       {0x403b333333333334, 0x403c878ed247db0e, 0x4036edf538ae4175, 0x0000000000000000, 0, 0},
       Pentagons(2)},
      {"polygons 1,000", PolygonFigures(1000), {}, false,
       {0x40a1be6666666657, 0x40a29c6e2b2cdfe2, 0x409dea75eff3596d, 0x0000000000000000, 0, 0},
       Pentagons(167)},  // 167 x 6 = 1002 lines
      {"polygons 100,000", PolygonFigures(100000), {}, false,
       {0x410bab799999a231, 0x410d05b63dd1a65a, 0x410753597104d8a8, 0x0000000000000000, 0, 0},
       Pentagons(16667)},  // 16667 x 6 = 100002 lines
      {"mixed 1,000 with sub-totals", MixedFigures(1000), {}, true,
       {0x40a651e8d5439c88, 0x40a119650142a4b8, 0x408be99999999980, 0x071ce02dbb07c6fb, 739, 0},
       Mixed(131, 43)},  // 739 sub-totals: see SubTotalsAreEachFiguresOwn
      // Recorded only: these cells hold odd and unfinished figures that have
      // no simple total by hand; calculation_test.cpp checks the kinds of
      // figure one by one on small cells.
      {"every figure", EveryFigure(), {}, false,
       {0x4062aa95295b2c18, 0x40792c69aa013c09, 0x404090d0c28ffb18, 0x0000000000000000, 0, 4}},
      {"every figure with sub-totals", EveryFigure(), {}, true,
       {0x4062aa95295b2c18, 0x40792c69aa013c09, 0x404090d0c28ffb18, 0x23559720132574d4, 33, 4}},
      {"every figure, skewed dual scale", EveryFigure(), Skewed, true,
       {0x40548c19bcbd41bd, 0x406fdeb1217b0e8a, 0x4031800000000000, 0x986cea8f8c37e263, 33, 4}},
      {"every figure, metric", EveryFigure(), Metric, true,
       {0x402e1b6279a4f183, 0x40600b8a733426ec, 0x402599999999999a, 0x63fb56710de5a57b, 33, 4}},
  };
  for (const RegressionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Results r = Calculate(c.figures, c.setup, c.subTotals);
    EXPECT_EQ(r, c.expected);
    if (c.derived) ExpectTotals(r, *c.derived);
  }
}

// Every figure of the mixed cell raises its own sub-totals, in the order of
// its lines: the area one per figure, labelled at the figure's centre; the
// continuous length one per figure, labelled at the middle of the side that
// ends before the close; the sectional length one per straight line,
// labelled halfway between the figure's first point and the line's end.
// With 131 outlines and 43 deductions: 174 + 174 + (2 x 131 + 3 x 43) = 739.
TEST(CalculationRegression, SubTotalsAreEachFiguresOwn) {
  std::vector<SubTotal> expected;
  const auto each = [](const std::function<void(double x, double y, bool deducted)>& add) {
    for (int k = 0; k < 131; ++k) {
      add(GridX(k), GridY(k), false);
      if (k % 3 == 2) add(GridX(k), GridY(k), true);
    }
  };
  each([&](double x, double y, bool deducted) {
    expected.push_back(deducted ? SubTotal{taArea, -kDeductionArea, x + 250, y + 250}
                                : SubTotal{taArea, kOutlineArea, x + 750, y + 500});
  });
  each([&](double x, double y, bool deducted) {
    expected.push_back(deducted ? SubTotal{taContLine, -kDeductionRun, x + 250, y + 400}
                                : SubTotal{taContLine, kOutlineRun, x + 500, y + 1000});
  });
  each([&](double x, double y, bool deducted) {
    if (deducted) {
      for (const auto& [ex, ey] : {std::pair{400, 100}, {400, 400}, {100, 400}})
        expected.push_back({taSecLine, -1.2, (x + 100 + x + ex) / 2, (y + 100 + y + ey) / 2});
    } else {
      expected.push_back({taSecLine, 4.0, x + 500, y});
      expected.push_back({taSecLine, 4.0, x, y + 500});
    }
  });

  std::vector<SubTotal> raised;
  Calculate(MixedFigures(1000), {}, true, &raised);
  ASSERT_EQ(raised.size(), expected.size());
  for (std::size_t i = 0; i < raised.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(raised[i].kind, expected[i].kind);
    EXPECT_NEAR(raised[i].value, expected[i].value, expected[i].kind == taArea ? kTracedArcAllowance : kRounding);
    EXPECT_EQ(raised[i].x, expected[i].x);
    EXPECT_EQ(raised[i].y, expected[i].y);
  }
}

}  // namespace
}  // namespace tallyfox
