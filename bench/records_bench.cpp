// What the record model costs where a takeoff window leans on it: the
// extents of a large cell (every redraw of a fitted view), decoding a cell
// record (every change of the current cell) and the visible-drawing count
// of a large project, and loading a project's drawing records into the
// list alone, which must stay linear in the drawings (the user's whole open
// of a project, through the control, is BM_OpenProjectWithManager in
// bench_drawing_manager).
#include "model/records/drawing_list.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

void BM_PointListMinMax(benchmark::State& state) {
  TJebPointList points;
  for (int i = 0; i < state.range(0); ++i)
    points.Add(QStringLiteral("%1,%2,%3").arg(i % 3 == 0 ? 1 : 3).arg(i * 7 % 40000).arg(i * 13 % 30000));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (auto _ : state) {
    points.GetMinMax(minX, minY, maxX, maxY);
    benchmark::DoNotOptimize(maxX);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointListMinMax)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CellInfoExtract(benchmark::State& state) {
  const QString line = "B12=100,2500.5,80,900,255,5,3,2,17,4,7/8\",13.71,3,2,11,1,1,1,0.25,1:20,0.5";
  TJebCellInfo info(1);
  for (auto _ : state) benchmark::DoNotOptimize(info.ExtractFromString(3, line));
}
BENCHMARK(BM_CellInfoExtract);

void BM_VisibleDrawingCount(benchmark::State& state) {
  TJebDrawingList list;
  for (int i = 1; i < state.range(0); ++i) {
    list.AddNewDrawing(QStringLiteral("Sheet %1").arg(i));
    if (i % 4 == 0) {  // every fourth drawing a detail of the one before
      list.SetIsDetail(true);
      list.SetParent(i - 1);
      list.WriteDrawingRecord();
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(list.VisibleDrawingCount());
}
BENCHMARK(BM_VisibleDrawingCount)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_LoadDrawingInfos(benchmark::State& state) {
  TJebDrawingList source;
  for (int i = 1; i < state.range(0); ++i) source.AddNewDrawing(QStringLiteral("Sheet %1").arg(i));
  text::StringList records;
  for (int i = 0; i < source.Count(); ++i) records.Add(source.Strings(i));
  for (auto _ : state) {
    TJebDrawingList list;
    list.Empty();
    list.LoadDrawingInfos(records, 0, records.Count());
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadDrawingInfos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
