// What the calculation engine costs where the takeoff window leans on it:
// every digitised point recalculates the whole cell, so area and lengths
// must stay linear in the cell's lines. Boost.Geometry computes the same
// area and length from the same points as the reference, in two ways: on
// rings traced once beforehand, and on rings traced in every run with the
// engine's own arc tracing. A cell of plain polygons, where no tracing is
// needed, is measured against the engine's own ordered sum (AreaPoly) over
// the figures' points, their tablet counts converted to inches in every
// run, which gives the engine's area bit for bit. Every calculation is
// measured after an edit that moves one point of the cell's last figure
// (a new text of its line), as the takeoff window meets a changed cell
// after every point; the areas also warm (nothing changed since the run
// before). Reading and writing the cell data text are measured on
// a text of the largest size the spreadsheet keeps, beside std::to_chars
// and std::from_chars over the same numbers.
#include "model/engine/cell_data_text.h"
#include "model/engine/headless_draw_list.h"
#include "model/engine/tests/benchmark_cells.h"
#include "model/geometry/gareavol.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tallyfox;
using namespace tallyfox::benchmark_cells;
namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgRing = bg::model::ring<BgPoint>;
using BgLine = bg::model::linestring<BgPoint>;

class DiscardingSink : public WarningSink {
 public:
  void ShowMessage(const EngineMessage&) override {}
};

// A figure as the reference sees it: its decoded point lines, and the ring
// of points the engine measures, in inches.
struct Figure {
  std::vector<TPointLine> lines;
  BgRing ring;
  double sign = 1;  // deducted figures count negative
};

BgPoint Inches(TJebRealPoint p) { return {p.X / kCountsPerInch, p.Y / kCountsPerInch}; }

// The ring through the figure's points, its arcs traced as the engine
// traces them.
void TraceRing(const std::vector<TPointLine>& lines, BgRing& ring) {
  ring.clear();
  BgPoint middle{0, 0};
  for (const TPointLine& line : lines) {
    const BgPoint p = Inches(line.Point);
    if (line.Action == daArc2) {
      middle = p;
    } else if (line.Action == daArc3) {
      const BgPoint& start = ring.back();
      const ThreePointArc arc =
          ArcThrough({start.x(), start.y()}, {middle.x(), middle.y()}, {p.x(), p.y()}, 50);
      const double step = arc.Step();
      for (int k = 1; k <= arc.count - 2; ++k) {
        const RXYCoord q = arc.PointAt(arc.startAngle + k * step);
        ring.push_back({q.X, q.Y});
      }
      ring.push_back(p);
    } else {
      ring.push_back(p);
    }
  }
}

std::vector<Figure> Reference(const std::vector<FigureLines>& figureLines) {
  std::vector<Figure> figures;
  for (const FigureLines& lines : figureLines) {
    Figure f;
    for (const QString& line : lines) f.lines.push_back(ReadPointLineText(line));
    TraceRing(f.lines, f.ring);
    if (f.lines.front().Action == daNegMove) f.sign = -1;
    figures.push_back(std::move(f));
  }
  return figures;
}

struct Cell {
  DiscardingSink warnings;
  FixedViewSize view{1000, 800};
  THeadlessDrawList engine{warnings};
  std::vector<Figure> figures;

  // The text of the line before the last as it stands and with its point a
  // count further right: the edit writes them in turn.
  QString movedLines[2];
  int edits = 0;

  Cell(const std::vector<FigureLines>& lines, TTabletAction kind) : figures(Reference(lines)) {
    SetUpCell(engine, view, kind, lines);
    const TJebPointList& list = *engine.CurrentList();
    movedLines[0] = list.Strings(MovedLine());
    const TPointLine moved = ReadPointLineText(movedLines[0]);
    movedLines[1] = MakePointLineText(moved.Action, RealPoint(moved.Point.X + 1, moved.Point.Y));
  }
  int Lines() const { return engine.CurrentList()->Count(); }

  double BoostArea() const {
    double area = 0;
    for (const Figure& f : figures) area += f.sign * std::abs(bg::area(f.ring));
    return area * kAdjFactor * kAdjFactor;
  }
  // The engine's sum over the points of figures of straight sides, figure
  // by figure in line order, each point's counts converted to inches into
  // one buffer kept from figure to figure.
  double SameSumArea(std::vector<RXYCoord>& points) const {
    double area = 0;
    for (const Figure& f : figures) {
      points.clear();
      for (const TPointLine& line : f.lines) {
        const BgPoint p = Inches(line.Point);
        points.push_back({p.x(), p.y()});
      }
      area += f.sign * AreaPoly(points);
    }
    return kAdjFactor * kAdjFactor * area;
  }
  // The line before the last, the last figure's last point before its
  // close: the close itself moved would make the figures be looked for anew.
  int MovedLine() const { return engine.CurrentList()->Count() - 2; }
  // That point moved a count and back in turn, as a point is moved: a new
  // revision and a new text of its line, which the calculation decodes and
  // measures again. The texts are made beforehand: making them is the
  // window's work, not the calculation's.
  void MovePoint() { engine.CurrentList()->SetStrings(MovedLine(), movedLines[++edits % 2]); }
  // The arcs traced again, into one ring kept from figure to figure.
  double BoostAreaTraced(BgRing& ring) const {
    double area = 0;
    for (const Figure& f : figures) {
      TraceRing(f.lines, ring);
      area += f.sign * std::abs(bg::area(ring));
    }
    return area * kAdjFactor * kAdjFactor;
  }
  double BoostLength() const {
    double length = 0;
    for (const Figure& f : figures) length += f.sign * bg::length(BgLine(f.ring.begin(), f.ring.end()));
    return length * kAdjFactor;
  }
};

Cell MixedCell(benchmark::State& state, TTabletAction kind) {
  return Cell(MixedFigures(static_cast<int>(state.range(0))), kind);
}
Cell PolygonCell(benchmark::State& state) { return Cell(PolygonFigures(static_cast<int>(state.range(0))), taArea); }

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

// The calculation `calc`, whose result `result` must be the reference's,
// run again and again, after an edit each time or warm.
template <typename Calc, typename Result>
void MeasureCalc(benchmark::State& state, Cell& cell, Calc calc, Result result, double reference, double relative,
                 bool afterEdit) {
  calc();
  if (!SameResult(state, result(), reference, relative)) return;
  for (auto _ : state) {
    if (afterEdit) cell.MovePoint();
    calc();
    benchmark::DoNotOptimize(result());
  }
  Report(state, cell);
}

void MeasureCalcArea(benchmark::State& state, Cell& cell, double reference, double relative, bool afterEdit) {
  MeasureCalc(
      state, cell, [&] { cell.engine.CalcArea(false); }, [&] { return cell.engine.digArea(); }, reference, relative,
      afterEdit);
}

void BM_CalcArea(benchmark::State& state, bool afterEdit) {
  Cell cell = MixedCell(state, taArea);
  MeasureCalcArea(state, cell, cell.BoostArea(), 1e-9, afterEdit);
}

void BM_BoostArea(benchmark::State& state) {
  const Cell cell = MixedCell(state, taArea);
  for (auto _ : state) benchmark::DoNotOptimize(cell.BoostArea());
  Report(state, cell);
}

void BM_BoostAreaTraced(benchmark::State& state) {
  const Cell cell = MixedCell(state, taArea);
  BgRing ring;
  if (!SameResult(state, cell.BoostAreaTraced(ring), cell.BoostArea(), 0)) return;
  for (auto _ : state) benchmark::DoNotOptimize(cell.BoostAreaTraced(ring));
  Report(state, cell);
}

void BM_CalcAreaPolygon(benchmark::State& state, bool afterEdit) {
  Cell cell = PolygonCell(state);
  std::vector<RXYCoord> points;
  MeasureCalcArea(state, cell, cell.SameSumArea(points), 0, afterEdit);
}

void BM_SameSumAreaPolygon(benchmark::State& state) {
  const Cell cell = PolygonCell(state);
  std::vector<RXYCoord> points;
  for (auto _ : state) benchmark::DoNotOptimize(cell.SameSumArea(points));
  Report(state, cell);
}

// The edit alone, which every after_edit row makes before its calculation
// and the references do not: what is left of such a row is the
// calculation's.
void BM_MovePoint(benchmark::State& state) {
  Cell cell = PolygonCell(state);
  for (auto _ : state) {
    cell.MovePoint();
    benchmark::ClobberMemory();
  }
  Report(state, cell);
}

void BM_CalcContLength(benchmark::State& state, bool afterEdit) {
  Cell cell = MixedCell(state, taContLine);
  // The engine measures arcs exactly, the reference along the traced chords.
  MeasureCalc(
      state, cell, [&] { cell.engine.CalcContLength(); }, [&] { return cell.engine.digLength(); }, cell.BoostLength(),
      1e-4, afterEdit);
}

void BM_BoostLength(benchmark::State& state) {
  const Cell cell = MixedCell(state, taContLine);
  for (auto _ : state) benchmark::DoNotOptimize(cell.BoostLength());
  Report(state, cell);
}

// Section lengths have no reference: the cell's segments are all the
// engine measures, and it is measured warm beside after an edit.
void BM_CalcSecLength(benchmark::State& state, bool afterEdit) {
  Cell cell = MixedCell(state, taSecLine);
  for (auto _ : state) {
    if (afterEdit) cell.MovePoint();
    cell.engine.CalcSecLength();
    benchmark::DoNotOptimize(cell.engine.digLength());
  }
  Report(state, cell);
}

#define CELL_SIZES Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond)
BENCHMARK_CAPTURE(BM_CalcArea, warm, false)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcArea, after_edit, true)->CELL_SIZES;
BENCHMARK(BM_BoostAreaTraced)->CELL_SIZES;
BENCHMARK(BM_BoostArea)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcAreaPolygon, warm, false)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcAreaPolygon, after_edit, true)->CELL_SIZES;
BENCHMARK(BM_SameSumAreaPolygon)->CELL_SIZES;
BENCHMARK(BM_MovePoint)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcContLength, warm, false)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcContLength, after_edit, true)->CELL_SIZES;
BENCHMARK(BM_BoostLength)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcSecLength, warm, false)->CELL_SIZES;
BENCHMARK_CAPTURE(BM_CalcSecLength, after_edit, true)->CELL_SIZES;

struct FullCell {
  DiscardingSink warnings;
  THeadlessDrawList engine{warnings};
  QString text;

  FullCell() {
    FillFullCell(engine);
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

// The full cell's text read into a new cell of a new engine, as a workbook's
// cell is when opened, and its point lines decoded, as drawing or
// calculating it first does.
void BM_CellDataRead(benchmark::State& state) {
  FullCell cell;
  DiscardingSink warnings;
  std::optional<THeadlessDrawList> engine;
  const QString address = QStringLiteral("B7");
  for (auto _ : state) {
    state.PauseTiming();
    engine.emplace(warnings);
    state.ResumeTiming();
    AppendCellData(*engine, cell.text, address);
    engine->ChangeSRC(address);
    benchmark::DoNotOptimize(engine->CurrentList()->PointLines().data());
  }
  state.SetBytesProcessed(state.iterations() * cell.text.size() * 2);
  state.counters["chars"] = cell.text.size();
}
BENCHMARK(BM_CellDataRead)->Unit(benchmark::kMicrosecond);

// The numbers of the full cell's point lines written with std::to_chars as
// "action,X,Y" lines into one reserved buffer, or read back with
// std::from_chars: what the cell data text costs at the least.
void BM_NumberTextReference(benchmark::State& state, bool write) {
  FullCell cell;
  const TJebPointList& points = *cell.engine.CurrentList();
  std::vector<long> numbers;
  for (const TPointLine& line : points.PointLines())
    numbers.insert(numbers.end(), {static_cast<long>(line.Action), std::lround(line.Point.X), std::lround(line.Point.Y)});
  std::string text;
  const auto writeAll = [&] {
    text.clear();
    char field[24];
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      text.append(field, std::to_chars(field, field + sizeof field, numbers[i]).ptr);
      text.append(i % 3 == 2 ? "\r\n" : ",");
    }
  };
  text.reserve(static_cast<std::size_t>(cell.text.size()));
  writeAll();
  std::vector<long> read(numbers.size());
  for (auto _ : state) {
    if (write) {
      writeAll();
      benchmark::DoNotOptimize(text.data());
    } else {
      const char* p = text.data();
      const char* end = p + text.size();
      for (long& n : read) {
        p = std::from_chars(p, end, n).ptr;
        p += *p == ',' ? 1 : 2;
      }
      benchmark::DoNotOptimize(read.data());
    }
  }
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_NumberTextReference, write, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NumberTextReference, read, false)->Unit(benchmark::kMicrosecond);

}  // namespace

// The growth from one cell size to the next is read from these figures, so
// the repetitions of every benchmark are interleaved unless the command line
// says otherwise: a slow spell of a shared machine then falls on every cell
// size alike instead of on one size's repetitions.
int main(int argc, char** argv) {
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  // Flags later on the command line win over this one.
  args.insert(args.begin() + 1, interleaved);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
