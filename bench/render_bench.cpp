// What drawing a takeoff costs on the screen: a full redraw of a large
// drawing (every cell of it, as a view does after a zoom or a new cell) and
// one digitised point of a large area (its piece drawn and the area
// recalculated, all inside one tablet packet).
#include "bench/takeoff_cells.h"
#include "model/render/testing/pixel_draw_list.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;
using namespace tallyfox::bench;
using tallyfox::testing::TPixelDrawList;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// 100 cells of 1,000 points: areas with hatches, continuous and section
// lengths in the line styles, counts with the symbols, in widths 1 to 3.
// The argument is the kind drawn (0 areas, 1 and 2 lengths, 3 counts: 25
// cells each), -1 for all 100 cells.
void BM_DrawTakeoffFullView(benchmark::State& state) {
  EnsureGuiApplication();
  RecordingWarningSink warnings;
  TPixelDrawList view(warnings, kWidth, kHeight);
  constexpr int kCells = 100;
  for (int c = 0; c < kCells; ++c) {
    view.SetSRC(Address(c));
    const TTabletAction kind = kCellKinds[c % 4];
    view.SetCell(kind, CellLines(kind, 1000, CellLeft(c), CellTop(c)));
    view.Cells().setStyleInfo(2 + c % 52, 0x203040 * (c % 5), c % 5, 1 + c % 3, static_cast<TOrskPointStyle>(c % 12));
  }
  view.SetRedraw(false);
  // The cells in turn, as the view's redraw takes them: by their place in
  // the drawing's cell list.
  TJebCellList& cells = view.Cells();
  for (auto _ : state) {
    view.ClearCanvas();
    for (int c = 0; c < kCells; ++c) {
      if (state.range(0) >= 0 && c % 4 != state.range(0)) continue;
      cells.SetCellIndex(c);
      view.DrawTakeoff();
    }
    // What the view then paints, every pixel of it drawn.
    benchmark::DoNotOptimize(view.Canvas().TakeDamage());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCells * 1000);
}
// The painter fills large figures in threads of its own: timed by the CPU
// of every thread of the process.
BENCHMARK(BM_DrawTakeoffFullView)->Arg(-1)->DenseRange(0, 3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One more point of a large area, which closes its outline of 10,000
// points, the most an area is measured with: addPoint draws the new
// segment, then the area is recalculated.
void BM_AddPointToLargeArea(benchmark::State& state) {
  EnsureGuiApplication();
  RecordingWarningSink warnings;
  TPixelDrawList view(warnings, kWidth, kHeight);
  view.SetAdjFactor(4);
  view.SetAdjFactorY(4);
  QStringList lines;
  for (int i = 0; i < 9999; ++i)
    lines << QStringLiteral("%1,%2,%3").arg(i == 0 ? daMove : daLine).arg(100 + i % 1700).arg(100 + (i * 37) % 900);
  view.SetCell(taArea, lines);
  view.Cells().setStyleInfo(5, 0x0000FF, 0, 2, orskpsCross);
  view.Cells().updateMinMax();
  TJebPointList& list = *view.CurrentList();
  view.addPoint(100, 100, daLine);  // settles the extents and the figure state
  list.Delete(list.Count() - 1);
  const int draws = view.DrawCount;
  for (auto _ : state) {
    view.addPoint(100, 100, daLine);
    benchmark::DoNotOptimize(view.CalcArea(false));
    state.PauseTiming();
    list.Delete(list.Count() - 1);
    state.ResumeTiming();
  }
  if (view.DrawCount != draws) state.SkipWithError("a point redrew the whole view");
  if (!(view.digArea() > 0)) state.SkipWithError("the area was not calculated");
}
BENCHMARK(BM_AddPointToLargeArea)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
