// The engine's quantities on the benchmark cells and on a cell of every
// kind of figure (fixtures/every_figure.lines), compared bit for bit with
// values recorded from an earlier build: changes made for speed must not move
// a single bit of a result. The totals are also worked out from the figures'
// sides, arcs and areas (and the benchmark cells' sub-totals one by one), so
// that the recorded bits are known to be right.
#include "model/engine/tests/benchmark_cells.h"
#include "model/engine/tests/takeoff_fixture.h"

#include <QFile>
#include <QTextStream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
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

// Every kind of figure the calculations tell apart, in one cell: the
// figures of fixtures/every_figure.lines, one point line per line, a blank
// line between figures.
std::vector<FigureLines> EveryFigure() {
  QFile file(QStringLiteral(TALLYFOX_ENGINE_FIXTURES "/every_figure.lines"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
  std::vector<FigureLines> figures(1);
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(u'#')) continue;
    if (line.isEmpty()) {
      if (!figures.back().empty()) figures.emplace_back();
    } else {
      figures.back().push_back(line);
    }
  }
  if (figures.back().empty()) figures.pop_back();
  return figures;
}

constexpr double kSkew = 0.2;
constexpr double kSkewedAdjFactorY = 6;

void Skewed(THeadlessDrawList& e) {
  e.Drawings().SetDualScale(true);
  e.SetScaleSkew(kSkew);
  e.XAxis()->axUnits = 2;
  e.SetAdjFactorY(kSkewedAdjFactorY);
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

// The area traces each arc as chords, which fall inside the circle: allow
// 0.1 % of the outline's half circle's area for each (its chords lose about
// 0.03 %; each arc of the every-figure cell, of radius up to about 4 ft,
// loses less than this too). Without the dual scale the lengths measure arcs
// by their radius and differ only by rounding.
constexpr double kTracedArcAllowance = 0.001 * kHalfCircleArea;
constexpr double kRounding = 1e-12;
// Under the dual scale the lengths measure an arc or circle as chords 2
// degrees of its circle apart. A chord falls short of the piece of curve it
// spans by about d^2 / 24 of it, d being the angle the piece turns through
// (on a circle, 1 - sin(d/2) / (d/2)). Under a map that stretches one
// direction s1 times and another s2 times, the image of a 2-degree piece of
// a circle turns through at most s1 / s2 times 2 degrees, where it bends
// most: under the Skewed setup's stretches of 6 and 4 feet to the inch no
// chord falls short by more than (1.5 x 2 degrees)^2 / 24 of its piece (the
// worst comes within 0.014 % of this), and a whole circle's 180 chords by
// (2 degrees)^2 / 24 of it.
constexpr double kDualScaleChord = kPi / 90;
constexpr double kSkewedChordShortfall =
    (kSkewedAdjFactorY / kAdjFactor * kDualScaleChord) * (kSkewedAdjFactorY / kAdjFactor * kDualScaleChord) / 24;

// A cell's totals worked out from its figures, how far the area may fall
// short of its figures' by tracing their arcs as chords, and how far the
// continuous length may stray from its figures' by measuring their arcs and
// circles as chords.
struct Totals {
  double area, contLength, secLength;
  double areaAllowance;
  double lengthAllowance = 0;
};

// MixedFigures: outlines until the cell holds the lines asked for, every
// third outline followed by a deduction; three outlines and their deduction
// take 6 + 6 + 6 + 5 = 23 lines.
Totals Mixed(int outlines, int deductions) {
  return {outlines * kOutlineArea - deductions * kDeductionArea, outlines * kOutlineRun - deductions * kDeductionRun,
          outlines * kOutlineLines - deductions * kDeductionLines, outlines * kTracedArcAllowance};
}

// PolygonFigures: pentagons of 6 lines until the cell holds the lines asked
// for.
Totals Pentagons(int count) {
  return {count * kPentagonArea, count * kPentagonRun, count * kPentagonLines, 0.0};
}

void ExpectTotals(const Results& r, const Totals& t) {
  EXPECT_NEAR(std::bit_cast<double>(r.area), t.area, t.areaAllowance + kRounding * t.area);
  EXPECT_NEAR(std::bit_cast<double>(r.contLength), t.contLength, t.lengthAllowance + kRounding * t.contLength);
  EXPECT_NEAR(std::bit_cast<double>(r.secLength), t.secLength, kRounding * t.secLength);
}

// The every-figure cell worked out by hand, with plane geometry of its own
// (not the engine's): the circle through three points, the arc from a point
// through a middle to an end, and the length of an arc's image under a
// linear map.
struct Point {
  double x, y;
};

double Norm(Point v) { return std::hypot(v.x, v.y); }
double Distance(Point a, Point b) { return Norm({a.x - b.x, a.y - b.y}); }

struct HandCircle {
  Point centre;
  double radius;
};

HandCircle CircleThrough(Point a, Point b, Point c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const Point centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                     (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  return {centre, Distance(centre, a)};
}

// The arc from a through m to b: its circle, the angle of a on it and the
// angle the arc turns through, positive anticlockwise.
struct HandArc {
  HandCircle circle;
  double start, sweep;
};

HandArc ArcFromThrough(Point a, Point m, Point b) {
  const HandCircle c = CircleThrough(a, m, b);
  const auto angle = [&](Point p) { return std::atan2(p.y - c.centre.y, p.x - c.centre.x); };
  const auto turn = [](double w) { return w < 0 ? w + 2 * kPi : w; };
  const double toEnd = turn(angle(b) - angle(a));
  return {c, angle(a), turn(angle(m) - angle(a)) < toEnd ? toEnd : toEnd - 2 * kPi};
}

// The area between the arc and its chord.
double ArcSegmentArea(Point a, Point m, Point b) {
  const HandArc arc = ArcFromThrough(a, m, b);
  const double r = arc.circle.radius, w = std::abs(arc.sweep);
  return r * r / 2 * (w - std::sin(w));
}

// A linear map of the plane, by the rows of its matrix.
struct LinearMap {
  double xx, xy, yx, yy;
  Point operator()(Point v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }
  double AreaFactor() const { return std::abs(xx * yy - xy * yx); }
};

// The length of the arc's image under the map, by Simpson's rule over the
// arc's angle in steps of at most a thousandth of a radian: steps eight
// times finer change none of the lengths here by 1e-13 of it.
double ImageLength(const HandArc& arc, const LinearMap& map) {
  const int steps = 2 * static_cast<int>(std::ceil(std::abs(arc.sweep) / 0.002));
  const double h = arc.sweep / steps, r = arc.circle.radius;
  const auto speed = [&](double angle) { return Norm(map({-r * std::sin(angle), r * std::cos(angle)})); };
  double sum = speed(arc.start) + speed(arc.start + arc.sweep);
  for (int k = 1; k < steps; ++k) sum += (k % 2 == 1 ? 4 : 2) * speed(arc.start + k * h);
  return std::abs(h) / 3 * sum;
}

// How a cell measures its figures. A count is `perCount` of the drawing's
// unit (the inch or the centimetre) along X and along Y, and an arc or a
// circle is the circle of the drawing through its three points; `toWorld`
// takes a vector of the drawing to the real world. A straight side measures
// the length of its image, rounded as the cell rounds (`round`); an arc or
// circle the length of its image, which the engine measures as chords that
// fall short of it by up to `chordShortfall` of it (0 where it measures the
// radius times the angle); an area is the drawing's area times the map's
// area factor.
struct CellUnits {
  Point perCount;
  LinearMap toWorld;
  std::function<double(double)> round;
  double chordShortfall = 0;

  Point Drawing(Point counts) const { return {counts.x * perCount.x, counts.y * perCount.y}; }
  // A straight side, not rounded.
  double Length(Point a, Point b) const {
    const Point from = Drawing(a), to = Drawing(b);
    return Norm(toWorld({to.x - from.x, to.y - from.y}));
  }
  double Side(Point a, Point b) const { return round(Length(a, b)); }
  double Arc(Point a, Point m, Point b) const {
    return ImageLength(ArcFromThrough(Drawing(a), Drawing(m), Drawing(b)), toWorld);
  }
  double Circle(Point a, Point b, Point c) const {
    return ImageLength({CircleThrough(Drawing(a), Drawing(b), Drawing(c)), 0, 2 * kPi}, toWorld);
  }
  // A figure of straight sides, of `counts` square counts.
  double Area(double counts) const { return counts * perCount.x * perCount.y * toWorld.AreaFactor(); }
  double SegmentArea(Point a, Point m, Point b) const {
    return ArcSegmentArea(Drawing(a), Drawing(m), Drawing(b)) * toWorld.AreaFactor();
  }
  double DiscArea(Point a, Point b, Point c) const {
    const double r = CircleThrough(Drawing(a), Drawing(b), Drawing(c)).radius;
    return kPi * r * r * toWorld.AreaFactor();
  }
};

// The every-figure cell's totals, figure by figure (the numbers of
// fixtures/every_figure.lines). A line measures from the cell's line before
// it, and an arc end or circle end from the two lines before it, whichever
// figure they belong to: the unfinished figures (12 and 13) so reach into
// the figures before them, and their lengths are worked out with those
// points. Areas need a closed figure that starts with a move.
Totals EveryFigureTotals(const CellUnits& u) {
  // The arcs' and circles' lengths, deducted or not: what their chords may
  // fall short of.
  double curved = 0;
  const auto side = [&](Point a, Point b) { return u.Side(a, b); };
  const auto arc = [&](Point a, Point m, Point b) {
    const double length = u.Arc(a, m, b);
    curved += length;
    return length;
  };
  const auto circle = [&](Point a, Point b, Point c) {
    const double length = u.Circle(a, b, c);
    curved += length;
    return length;
  };

  double area = 0, run = 0, lines = 0;
  // 1. The 1000-count square, its right side a half circle of radius 500
  //    and its top from x = 1000 to 300 an arc over (700, 1300); closed
  //    along the left side. Its straight lines: the bottom and the top's
  //    last 300 counts.
  area += u.Area(1000.0 * 1000) + u.SegmentArea({1000, 0}, {1500, 500}, {1000, 1000}) +
          u.SegmentArea({1000, 1000}, {700, 1300}, {300, 1000});
  run += side({0, 0}, {1000, 0}) + arc({1000, 0}, {1500, 500}, {1000, 1000}) +
         arc({1000, 1000}, {700, 1300}, {300, 1000}) + side({300, 1000}, {0, 1000}) + side({0, 1000}, {0, 0});
  lines += side({0, 0}, {1000, 0}) + side({300, 1000}, {0, 1000});
  // 2. A 1000-count square whose right side is an arc of three points in a
  //    line: a straight side, not rounded as a line is, and not a line.
  area += u.Area(1000.0 * 1000);
  run += side({3000, 0}, {4000, 0}) + u.Length({4000, 0}, {4000, 1000}) + side({4000, 1000}, {3000, 1000}) +
         side({3000, 1000}, {3000, 0});
  lines += side({3000, 0}, {4000, 0}) + side({4000, 1000}, {3000, 1000});
  // 3. A circle of radius 1000 (its centre (7000, 0)), and 4. a deducted
  //    one of radius 500 (centre (7000, 200)).
  area += u.DiscArea({6000, 0}, {8000, 0}, {7000, 1000}) - u.DiscArea({6500, 200}, {7500, 200}, {7000, 700});
  run += circle({6000, 0}, {8000, 0}, {7000, 1000}) - circle({6500, 200}, {7500, 200}, {7000, 700});
  // 5. A rectangle of 1000 by 800.5, and 6. a deducted one of 300 by 200.
  area += u.Area(1000 * 800.5 - 300.0 * 200);
  run += 2 * side({9000, 0}, {10000, 0}) + 2 * side({10000, 0}, {10000, 800.5}) -
         2 * side({9200, 100}, {9500, 100}) - 2 * side({9500, 100}, {9500, 300});
  // 7. Deducted: the right triangle of sides 300 from (100, 100), its
  //    upright side an arc bulging out through (550.25, 250.75), closed along
  //    the diagonal; its one straight line the bottom.
  area -= u.Area(300.0 * 300 / 2) + u.SegmentArea({400, 100}, {550.25, 250.75}, {400, 400});
  run -= side({100, 100}, {400, 100}) + arc({400, 100}, {550.25, 250.75}, {400, 400}) + side({400, 400}, {100, 100});
  lines -= side({100, 100}, {400, 100});
  // 8. Open: two lines of 1000 and no area.
  run += side({12000, 0}, {13000, 0}) + side({13000, 0}, {13000, 1000});
  lines += side({12000, 0}, {13000, 0}) + side({13000, 0}, {13000, 1000});
  // 9. A comment measures nothing.
  // 10. A 1000-count square whose arc end has no middle: its area takes the
  //     end as a corner, its length the arc through the two lines before it
  //     (the move and the bottom's end), a half circle of radius 500 sqrt 2.
  area += u.Area(1000.0 * 1000);
  run += side({14000, 0}, {15000, 0}) + arc({14000, 0}, {15000, 0}, {15000, 1000}) +
         side({15000, 1000}, {14000, 1000}) + side({14000, 1000}, {14000, 0});
  lines += side({14000, 0}, {15000, 0}) + side({15000, 1000}, {14000, 1000});
  // 11. A counted point measures nothing.
  // 12. No move, so no area (the calculation warns); its arc starts at the
  //     counted point (5000, 5000), then a line and the close.
  run += arc({5000, 5000}, {100, 5000}, {200, 5200}) + side({200, 5200}, {0, 5000}) + side({0, 5000}, {100, 5000});
  lines += side({200, 5200}, {0, 5000});
  // 13. A circle's first and third points: the circle through the close of
  //     figure 12 and them.
  run += circle({100, 5000}, {16000, 0}, {16500, 500});
  // 14. Two arcs from (18000, 0) down to (18000, -2000) and back, a half
  //     circle of radius 1000 on the right and an arc bulging 800 to the
  //     left; closed where it started.
  area += u.SegmentArea({18000, 0}, {19000, -1000}, {18000, -2000}) +
          u.SegmentArea({18000, -2000}, {17200.125, -1000.5}, {18000, 0});
  run += arc({18000, 0}, {19000, -1000}, {18000, -2000}) + arc({18000, -2000}, {17200.125, -1000.5}, {18000, 0});
  // 15. Not closed, so no area (the calculation warns): a line and a half
  //     circle of radius 500.
  run += side({20000, 0}, {21000, 0}) + arc({21000, 0}, {21500, 500}, {21000, 1000});
  lines += side({20000, 0}, {21000, 0});
  // Five arcs traced: two in 1, one in 7, two in 14; each allowed what an
  // outline's half circle is (kTracedArcAllowance), in counts. Where X
  // counts are centimetres (kSkewed) the drawing is the figures squeezed
  // 2.54 times along X, and the top arc of 1 sweeps 4.6 rad there and loses
  // a hair more than its share; but an arc traced at 50 points to the inch
  // of arc loses about sweep / 30 000 square inches whatever its radius, and
  // the five sweep 10.3 rad: 3.5e-4 in^2 of the 7.7e-4 allowed.
  return {area, run, lines, u.Area(5 * 0.001 * kPi * 500 * 500 / 2), curved * u.chordShortfall};
}

// The benchmark cells' units (feet at 1/4": 1000 counts to the inch, four
// feet to the inch), sides as measured.
const CellUnits kFeet{.perCount = {0.001, 0.001},
                      .toWorld = {kAdjFactor, 0, 0, kAdjFactor},
                      .round = [](double length) { return length; }};
// Metres at 1:50 (1000 counts to the inch, 2.54 cm, half a metre to the
// centimetre: 1000 counts are 1.27 m), straight sides rounded up to tenths
// (the Metric setup's rounding).
const CellUnits kMetres{.perCount = {0.00254, 0.00254},
                        .toWorld = {0.5, 0, 0, 0.5},
                        .round = [](double length) { return std::ceil(length * 10) / 10; }};
// The Skewed setup. X counts are per centimetre, divided by 2.54 into the
// drawing's inches, so a count of X is 1/2540 in and one of Y 1/1000 in; the
// drawing's axes run at kSkew to the tablet's, and a vector's components
// along them are four (AdjFactor) and six (AdjFactorY) feet to the inch.
// Straight sides are rounded to the nearest half foot (rounding 2), a half
// to even.
const CellUnits kSkewed{.perCount = {1 / 2540.0, 1 / 1000.0},
                        .toWorld = {kAdjFactor * std::cos(kSkew), kAdjFactor * std::sin(kSkew),
                                    -kSkewedAdjFactorY * std::sin(kSkew), kSkewedAdjFactorY * std::cos(kSkew)},
                        .round = [](double length) { return std::nearbyint(length * 2) / 2; },
                        .chordShortfall = kSkewedChordShortfall};

struct RegressionCase {
  const char* name;
  std::vector<FigureLines> figures;
  Setup setup;
  bool subTotals;
  Results expected;
  Totals derived;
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
      {"every figure", EveryFigure(), {}, false,
       {0x4062aa95295b2c18, 0x40792c69aa013c09, 0x404090d0c28ffb18, 0x0000000000000000, 0, 4},
       EveryFigureTotals(kFeet)},
      {"every figure with sub-totals", EveryFigure(), {}, true,
       {0x4062aa95295b2c18, 0x40792c69aa013c09, 0x404090d0c28ffb18, 0x23559720132574d4, 33, 4},
       EveryFigureTotals(kFeet)},
      {"every figure, skewed dual scale", EveryFigure(), Skewed, true,
       {0x40548c19bcbd41bd, 0x406fdeb1217b0e8a, 0x4031800000000000, 0x986cea8f8c37e263, 33, 4},
       EveryFigureTotals(kSkewed)},
      {"every figure, metric", EveryFigure(), Metric, true,
       {0x402e1b6279a4f183, 0x40600b8a733426ec, 0x402599999999999a, 0x63fb56710de5a57b, 33, 4},
       EveryFigureTotals(kMetres)},
  };
  for (const RegressionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Results r = Calculate(c.figures, c.setup, c.subTotals);
    EXPECT_EQ(r, c.expected);
    ExpectTotals(r, c.derived);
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
