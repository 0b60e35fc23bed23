// The drawing manager's work that grows with the project, each of which
// must fit a 60 Hz frame (16.7 ms) at 1,000 drawings: the tree's rows of
// 1,000 drawings with a detail each, and the push of 1,000 drawing records
// into the manager's working list with their pull back into the project's
// list. Before the manager the add-in hands every measured cell to the
// control, which must take 2,000 cells of 2 KB within 100 ms: each text is
// checked and stripped of its header and merged into the draw list, as the
// control's Append does.
#include "control/project/cell_text.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/records/drawing_record.h"
#include "takeoff/manager/drawing_tree_rows.h"

#include <optional>
#include <vector>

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

class DiscardingSink : public WarningSink {
 public:
  void ShowMessage(const EngineMessage&) override {}
};

// A measured area of about 2 KB: the cell's lines and 100 points.
QString CellText(int row) {
  const QString address = QStringLiteral("B%1").arg(row);
  QString text = QStringLiteral("//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,%1=2000,9000,2000,6000,0,5,0,0,4,0,"
                                "1\" = 1',12,1,1,0,0,1,0,0,1\" = 1',12\r\n")
                     .arg(address);
  for (int i = 0; i < 100; ++i) text += QStringLiteral("3,5,%1,%2\r\n").arg(2000 + i * 70).arg(6000 + i * 30);
  return text;
}

void BM_HandOverCells(benchmark::State& state) {
  std::vector<QString> texts;
  std::vector<QString> addresses;
  for (int row = 1; row <= 2000; ++row) {
    texts.push_back(CellText(row));
    addresses.push_back(QStringLiteral("B%1").arg(row));
  }
  DiscardingSink warnings;
  TJebDrawListVB drawList(warnings);
  for (auto _ : state) {
    drawList.Drawings().ClearCellLists();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::optional<QString> data = TallyfoxCellData(texts[i]);
      if (!data) state.SkipWithError("not a cell");
      drawList.Append(data.value_or(QString()), addresses[i]);
    }
    benchmark::DoNotOptimize(drawList.Drawings().getCellCount(0));
  }
  state.counters["cells"] = drawList.Drawings().getCellCount(0);
}
BENCHMARK(BM_HandOverCells)->Unit(benchmark::kMillisecond);

}  // namespace
