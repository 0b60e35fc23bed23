// The drawing manager's work that grows with the project, each of which
// must fit a 60 Hz frame (16.7 ms) at 1,000 drawings: the tree's rows of
// 1,000 drawings with a detail each, and the push of 1,000 drawing records
// into the manager's working list with their pull back into the project's
// list.
#include "model/records/drawing_record.h"
#include "takeoff/manager/drawing_tree_rows.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

constexpr int kDrawings = 1000;

QString Record(int position, bool detail, int parent) {
  TDrawingRecord record;
  record.Name = QStringLiteral("%1 %2").arg(detail ? "Detail" : "Plan").arg(position);
  record.DrawingIndex = position;
  record.Scale = QStringLiteral("1/8\"");
  record.Factor = 96;
  record.IsDetail = detail;
  record.Parent = parent;
  record.Deleted = position % 7 == 0;
  return MakeDrawingRecordText(record);
}

// Drawings 1 to 1,000, then one detail of each.
void FillProject(TJebDrawingList& list, int drawings, int details) {
  for (int i = 1; i <= drawings; ++i) list.setDrawingInfo(i, Record(i, false, -1));
  for (int i = 1; i <= details; ++i) list.setDrawingInfo(drawings + i, Record(drawings + i, true, i));
}

void BM_TreeRows(benchmark::State& state) {
  TJebDrawingList list;
  FillProject(list, kDrawings, kDrawings);
  for (auto _ : state) {
    const auto rows = DrawingTreeRows(list, true);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_TreeRows)->Unit(benchmark::kMillisecond);

void BM_PushAndPull(benchmark::State& state) {
  TJebDrawingList project;
  FillProject(project, kDrawings, 0);
  for (auto _ : state) {
    TJebDrawingList working;
    for (int i = 0; i < project.Count(); ++i) working.setDrawingInfo(i, project.getDrawingInfo(i));
    for (int i = 0; i < working.Count(); ++i) project.setDrawingInfo(i, working.getDrawingInfo(i));
    benchmark::DoNotOptimize(project.Count());
  }
}
BENCHMARK(BM_PushAndPull)->Unit(benchmark::kMillisecond);

}  // namespace
