// The drawing manager's work that grows with the project, each of which
// must fit a 60 Hz frame (16.7 ms) at 1,000 drawings: the tree's rows of
// 1,000 drawings with a detail each, and the push of 1,000 drawing records
// into the manager's working list with their pull back into the project's
// list. Before the manager the add-in hands every measured cell to the
// control, which must take 2,000 cells of 2 KB within 100 ms: each text is
// checked and stripped of its header and merged into the draw list, as the
// control's Append does.
// And the user's whole action, through the real control as the spreadsheet
// host runs it: a stored workbook of 1,000 to 100,000 drawings opened (its
// project texts put, DefaultData with every drawing record) and the drawing
// manager opened on one of its cells (every measured cell handed over, the
// tree filled) and closed. A project of 10,000 drawings must open with its
// manager within 0.3 s, and the time must grow linearly with the drawings.
// Reading the workbook file, the host's own part, is measured beside it.
#include "bench/sheet_host.h"
#include "control/project/cell_text.h"
#include "host/workbook/workbook_file.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/records/drawing_record.h"
#include "takeoff/manager/drawing_tree_rows.h"

#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

constexpr int kDrawings = 1000;

// A drawing of the style set's style 1 (SheetHost), at the cells' scale.
QString Record(int position, bool detail, int parent) {
  TDrawingRecord record;
  record.Name = QStringLiteral("%1 %2").arg(detail ? "Detail" : "Plan").arg(position);
  record.DrawingIndex = position;
  record.Style = 1;
  record.LineColor = 255;
  record.Scale = QStringLiteral("1\" = 1'");
  record.Factor = 12;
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

// A measured area of about 2 KB on the drawing: the cell's lines and 100
// points.
QString CellText(int row, int drawing = 1) {
  const QString address = QStringLiteral("B%1").arg(row);
  QString text = QStringLiteral("//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,%1=2000,9000,2000,6000,0,5,0,0,4,0,"
                                "1\" = 1',12,1,%2,1,0,1,0,0,1\" = 1',12\r\n")
                     .arg(address)
                     .arg(drawing);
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

// A stored workbook of `drawings` drawings, every fourth a detail of the one
// before and every seventh hidden, as the add-in keeps it, with an area
// measured on every hundredth drawing.
host::Workbook ManyDrawingsWorkbook(int drawings) {
  host::Workbook book = host::Workbook::New();
  book.projectHeader = QStringLiteral(
                           "//Drawing Data//\r\nSource=XL\r\nJob=Bench\r\nVersion=3\r\nLastDrawing=1\r\n"
                           "Last Manager Tab=1\r\nDualScale=0\r\nProjectUnits=1\r\nDrawingCount=%1\r\n"
                           "UseDrawingNames=1\r\nShowPrintTitleDialog=0\r\n")
                           .arg(drawings + 1);
  book.projectData = book.projectHeader + QStringLiteral("//Drawing Data Part 2//\r\n");
  TDrawingRecord none;
  none.Name = QStringLiteral("(none)");
  book.projectData += MakeDrawingRecordText(none) + QStringLiteral("\r\n");
  for (int i = 1; i <= drawings; ++i) {
    const bool detail = i % 4 == 0;
    book.projectData += Record(i, detail, detail ? i - 1 : -1) + QStringLiteral("\r\n");
  }
  for (int i = 1, row = 2; i <= drawings; i += 100, ++row) {
    host::Cell cell;
    cell.value = 1.0;
    cell.drawingData = CellText(row, i);
    book.SetCell({QStringLiteral("Sheet1"), QStringLiteral("B%1").arg(row)}, cell);
  }
  return book;
}

void BM_OpenProjectWithManager(benchmark::State& state) {
  bench::SheetHost sheetHost(CONTROL_LIBRARY);
  const QString path = sheetHost.FilePath(QStringLiteral("project.json"));
  host::SaveWorkbookFile(ManyDrawingsWorkbook(static_cast<int>(state.range(0))), path);
  host::AddIn& addIn = sheetHost.AddIn();
  for (auto _ : state) {
    addIn.Open(path);
    addIn.Select({{QStringLiteral("Sheet1"), QStringLiteral("B2")}});
    benchmark::DoNotOptimize(addIn.ManageDrawings());
  }
  state.counters["drawings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenProjectWithManager)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The host's part of the open: the workbook file read.
void BM_ReadManyDrawingsWorkbook(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("project.json"));
  host::SaveWorkbookFile(ManyDrawingsWorkbook(static_cast<int>(state.range(0))), path);
  for (auto _ : state) benchmark::DoNotOptimize(host::ReadWorkbookFile(path));
}
BENCHMARK(BM_ReadManyDrawingsWorkbook)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
