// What the calculation engine costs where the takeoff window leans on it:
// every digitised point recalculates the whole cell, so area and lengths
// must stay linear in the cell's lines. The cells are polygons with arcs and
// deductions; Boost.Geometry computes the same area and length from the same
// traced points as the reference. Reading and writing the cell data text are
// measured on a text of the largest size the spreadsheet keeps.
#include "model/engine/cell_data_text.h"
#include "model/engine/headless_draw_list.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace tallyfox;
namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgRing = bg::model::ring<BgPoint>;
using BgLine = bg::model::linestring<BgPoint>;

class DiscardingSink : public WarningSink {
 public:
  void ShowMessage(const EngineMessage&) override {}
};

constexpr double kAdjFactor = 4;       // 1/4": four feet per inch of drawing
constexpr double kCountsPerInch = 1000;

// One figure: an outline of two sides, a half-circle arc and two more sides
// (6 lines), every third figure followed by a deducted square inside it
// (5 lines). Figures sit on a grid, 2 inches apart.
struct Figure {
  std::vector<QString> lines;
  BgRing ring;       // the points the engine measures, in inches
  double sign = 1;   // deducted figures count negative
};

QString Line(TDrawAction a, double x, double y) { return MakePointLineText(a, RealPoint(x, y)); }

BgPoint Inches(double x, double y) { return {x / kCountsPerInch, y / kCountsPerInch}; }

Figure Outline(double x, double y) {
  Figure f;
  f.lines = {Line(daMove, x, y),           Line(daLine, x + 1000, y),       Line(daArc2, x + 1500, y + 500),
             Line(daArc3, x + 1000, y + 1000), Line(daLine, x, y + 1000), Line(daClose, x, y)};
  f.ring = {Inches(x, y), Inches(x + 1000, y)};
  const ThreePointArc arc = ArcThrough({(x + 1000) / kCountsPerInch, y / kCountsPerInch},
                                       {(x + 1500) / kCountsPerInch, (y + 500) / kCountsPerInch},
                                       {(x + 1000) / kCountsPerInch, (y + 1000) / kCountsPerInch}, 50);
  for (int k = 1; k <= arc.count - 2; ++k) {
    const RXYCoord p = arc.PointAt(arc.startAngle + k * arc.Step());
    f.ring.push_back({p.X, p.Y});
  }
  f.ring.insert(f.ring.end(), {Inches(x + 1000, y + 1000), Inches(x, y + 1000), Inches(x, y)});
  return f;
}

Figure Deduction(double x, double y) {
  Figure f;
  f.lines = {Line(daNegMove, x + 100, y + 100), Line(daLine, x + 400, y + 100), Line(daLine, x + 400, y + 400),
             Line(daLine, x + 100, y + 400), Line(daClose, x + 100, y + 100)};
  f.ring = {Inches(x + 100, y + 100), Inches(x + 400, y + 100), Inches(x + 400, y + 400), Inches(x + 100, y + 400),
            Inches(x + 100, y + 100)};
  f.sign = -1;
  return f;
}

// Whole figures until the cell holds at least `lines` lines.
std::vector<Figure> Figures(int lines) {
  std::vector<Figure> figures;
  int count = 0;
  for (int k = 0; count < lines; ++k) {
    const double x = (k % 100) * 2000.0, y = (k / 100) * 2000.0;
    figures.push_back(Outline(x, y));
    count += 6;
    if (k % 3 == 2) {
      figures.push_back(Deduction(x, y));
      count += 5;
    }
  }
  return figures;
}

struct Cell {
  DiscardingSink warnings;
  FixedViewSize view{1000, 800};
  THeadlessDrawList engine{warnings};
  std::vector<Figure> figures;

  Cell(int lines, TTabletAction kind) : figures(Figures(lines)) {
    engine.SetLinkedControl(&view);
    engine.SetXRes(kCountsPerInch);
    engine.SetYRes(kCountsPerInch);
    engine.XAxis()->axUnits = 1;
    engine.YAxis()->axUnits = 1;
    engine.SetAdjFactor(kAdjFactor);
    engine.SetAdjFactorY(kAdjFactor);
    engine.SetSRC(QStringLiteral("Sheet1!$A$1"));
    engine.SetTabletAction(kind);
    for (const Figure& f : figures)
      for (const QString& line : f.lines) engine.CurrentList()->Add(line);
  }
  int Lines() const { return engine.CurrentList()->Count(); }

  double BoostArea() const {
    double area = 0;
    for (const Figure& f : figures) area += f.sign * std::abs(bg::area(f.ring));
    return area * kAdjFactor * kAdjFactor;
  }
  double BoostLength() const {
    double length = 0;
    for (const Figure& f : figures) length += f.sign * bg::length(BgLine(f.ring.begin(), f.ring.end()));
    return length * kAdjFactor;
  }
};

void Report(benchmark::State& state, const Cell& cell) {
  state.SetComplexityN(cell.Lines());
  state.SetItemsProcessed(state.iterations() * cell.Lines());
  state.counters["lines"] = cell.Lines();
}

// The engine's result must be the reference's, else the figures compare
// different work.
bool SameResult(benchmark::State& state, double engine, double reference, double relative) {
  if (std::abs(engine - reference) <= relative * std::abs(reference)) return true;
  state.SkipWithError("engine and Boost.Geometry disagree");
  return false;
}

void BM_CalcArea(benchmark::State& state) {
  Cell cell(static_cast<int>(state.range(0)), taArea);
  cell.engine.CalcArea(false);
  if (!SameResult(state, cell.engine.digArea(), cell.BoostArea(), 1e-9)) return;
  for (auto _ : state) {
    cell.engine.CalcArea(false);
    benchmark::DoNotOptimize(cell.engine.digArea());
  }
  Report(state, cell);
}

void BM_BoostArea(benchmark::State& state) {
  const Cell cell(static_cast<int>(state.range(0)), taArea);
  for (auto _ : state) benchmark::DoNotOptimize(cell.BoostArea());
  Report(state, cell);
}

void BM_CalcContLength(benchmark::State& state) {
  Cell cell(static_cast<int>(state.range(0)), taContLine);
  cell.engine.CalcContLength();
  // The engine measures arcs exactly, the reference along the traced chords.
  if (!SameResult(state, cell.engine.digLength(), cell.BoostLength(), 1e-4)) return;
  for (auto _ : state) {
    cell.engine.CalcContLength();
    benchmark::DoNotOptimize(cell.engine.digLength());
  }
  Report(state, cell);
}

void BM_BoostLength(benchmark::State& state) {
  const Cell cell(static_cast<int>(state.range(0)), taContLine);
  for (auto _ : state) benchmark::DoNotOptimize(cell.BoostLength());
  Report(state, cell);
}

void BM_CalcSecLength(benchmark::State& state) {
  Cell cell(static_cast<int>(state.range(0)), taSecLine);
  for (auto _ : state) {
    cell.engine.CalcSecLength();
    benchmark::DoNotOptimize(cell.engine.digLength());
  }
  Report(state, cell);
}

#define CELL_SIZES Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_CalcArea)->CELL_SIZES;
BENCHMARK(BM_BoostArea)->CELL_SIZES;
BENCHMARK(BM_CalcContLength)->CELL_SIZES;
BENCHMARK(BM_BoostLength)->CELL_SIZES;
BENCHMARK(BM_CalcSecLength)->CELL_SIZES;

// The largest cell data text the spreadsheet keeps with a cell.
constexpr int kDrawingDataLimit = 32760;

struct FullCell {
  DiscardingSink warnings;
  THeadlessDrawList engine{warnings};
  QString text;

  FullCell() {
    engine.SetSRC(QStringLiteral("Sheet1!$B$7"));
    engine.SetTabletAction(taContLine);
    for (int i = 0;; ++i) {
      const QString line = Line(i % 10 == 0 ? daMove : daLine, 12000 + i * 7 % 9000, 24000 + i * 13 % 7000);
      if (engine.compressDrawing().size() + line.size() + 4 > kDrawingDataLimit) break;
      engine.CurrentList()->Add(line);
    }
    text = engine.compressDrawing();
  }
};

void BM_CellDataWrite(benchmark::State& state) {
  FullCell cell;
  for (auto _ : state) benchmark::DoNotOptimize(cell.engine.compressDrawing());
  state.SetBytesProcessed(state.iterations() * cell.text.size() * 2);
  state.counters["chars"] = cell.text.size();
}
BENCHMARK(BM_CellDataWrite)->Unit(benchmark::kMicrosecond);

void BM_CellDataRead(benchmark::State& state) {
  FullCell cell;
  for (auto _ : state) AppendCellData(cell.engine, cell.text, QStringLiteral("B7"));
  state.SetBytesProcessed(state.iterations() * cell.text.size() * 2);
  state.counters["chars"] = cell.text.size();
}
BENCHMARK(BM_CellDataRead)->Unit(benchmark::kMicrosecond);

}  // namespace
