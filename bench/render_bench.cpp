// What drawing a takeoff costs on the screen: a full redraw of a large
// drawing (every cell of it, as a view does after a zoom or a new cell) and
// one digitised point of a large area (its piece drawn and the area
// recalculated, all inside one tablet packet).
#include "model/render/testing/pixel_draw_list.h"

#include <QGuiApplication>

#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;
using tallyfox::testing::TPixelDrawList;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Fonts and painting need the application object of the offscreen platform.
void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "bench_render";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(argc, argv);
}

// A cell's lines: `points` points round a wavy ellipse inside a 300 x 200
// window at (x0, y0), as an estimator traces a room; an area closes it, a
// count counts every point.
QStringList CellLines(TTabletAction kind, int points, int x0, int y0) {
  QStringList lines;
  for (int i = 0; i < points; ++i) {
    const double t = 2 * std::numbers::pi * i / points;
    const double wave = 1 + 0.05 * std::sin(9 * t);
    const int x = x0 + 150 + static_cast<int>(140 * wave * std::cos(t));
    const int y = y0 + 100 + static_cast<int>(90 * wave * std::sin(t));
    int action = daLine;
    if (kind == taCount)
      action = daPoint;
    else if (i == 0)
      action = daMove;
    else if (i == points - 1 && kind == taArea)
      action = daClose;
    lines << QStringLiteral("%1,%2,%3").arg(action).arg(x).arg(y);
  }
  return lines;
}

QString Address(int cell) { return QStringLiteral("Sheet1!A%1").arg(cell + 1); }

// 100 cells of 1,000 points: areas with hatches, continuous and section
// lengths in the line styles, counts with the symbols, in widths 1 to 3.
// The argument is the kind drawn (0 areas, 1 and 2 lengths, 3 counts: 25
// cells each), -1 for all 100 cells.
void BM_DrawTakeoffFullView(benchmark::State& state) {
  EnsureGuiApplication();
  RecordingWarningSink warnings;
  TPixelDrawList view(warnings, kWidth, kHeight);
  constexpr TTabletAction kKinds[] = {taArea, taContLine, taSecLine, taCount};
  constexpr int kCells = 100;
  for (int c = 0; c < kCells; ++c) {
    view.SetSRC(Address(c));
    const TTabletAction kind = kKinds[c % 4];
    view.SetCell(kind, CellLines(kind, 1000, (c % 6) * 320, (c / 6) % 4 * 260 + 20));
    view.Cells().setStyleInfo(2 + c % 52, 0x203040 * (c % 5), c % 5, 1 + c % 3, static_cast<TOrskPointStyle>(c % 12));
  }
  view.SetRedraw(false);
  for (auto _ : state) {
    view.ClearCanvas();
    for (int c = 0; c < kCells; ++c) {
      if (state.range(0) >= 0 && c % 4 != state.range(0)) continue;
      view.SetSRC(Address(c));
      view.DrawTakeoff();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCells * 1000);
}
BENCHMARK(BM_DrawTakeoffFullView)->Arg(-1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_AddPointToLargeArea)->Unit(benchmark::kMicrosecond);

}  // namespace
