// What printing costs: the print preview of the large drawing's 100 cells
// of 1,000 points and their sub-totals, a page change through the preview
// window (within two 60 Hz frames) and a repaint of its paint box (within
// one), a page rendered at 300 pixels per inch (within 100 ms, landscape
// within 1.2 times portrait), the quarter turn of a landscape band (at
// most twice a copy of it) and writing the band to a PDF file (at most
// twice zlib's default deflate of its RGB bytes), and a cell of 900 large
// arcs printed within 2 s and 200 MB.
#include "bench/gui_application.h"
#include "bench/peak_memory.h"
#include "bench/takeoff_cells.h"
#include "model/base/standard_scales.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/print/rotate_bitmap.h"
#include "platform/print/pdf_page.h"
#include "platform/print/testing/fake_printer.h"
#include "takeoff/print/frm_print_prvw.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QTemporaryDir>

#include <zlib.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tallyfox;
using namespace tallyfox::bench;

// The cells' scale: 1/4" = 1'.
constexpr double kCellFactor = 48;

// The large drawing in a drawing-backed draw list: 100 cells of 1,000
// points in every kind, style and width, in tablet counts of 1/1000 inch.
struct LargeDrawing {
  explicit LargeDrawing(gfx::Canvas& canvas) : list(warnings) {
    list.SetPaintBox(&canvas);
    list.SetXRes(1000);
    list.SetYRes(1000);
    list.XAxis()->axUnits = 1;
    list.YAxis()->axUnits = 1;
    for (int c = 0; c < 100; ++c) {
      list.ChangeSRC(Address(c));
      list.SetScale(QStringLiteral("1/4\""));
      list.SetFactor(kCellFactor);
      const TTabletAction kind = kCellKinds[c % 4];
      list.SetTabletAction(kind);
      list.CurrentList()->Clear();
      for (const QString& line : CellLines(kind, 1000, CellLeft(c), CellTop(c))) list.CurrentList()->Add(line);
      list.Drawings().celllist()->setStyleInfo(2 + c % 52, 0x203040 * (c % 5), c % 5, 1 + c % 3,
                                               static_cast<TOrskPointStyle>(c % 12));
    }
    list.SetAdjFactor(4);
    list.SetAdjFactorY(4);
    list.SetPrintMeasure(true);
  }
  RecordingWarningSink warnings;
  TJebDrawListVB list;
};

// The print preview of the large drawing on a 300-ppi Letter printer, shown
// as the takeoff component shows it: its cells appended one by one from
// their cell data texts.
struct ShownPreview {
  ShownPreview() {
    gfx::Canvas screen(8, 8);
    LargeDrawing drawing(screen);
    for (int c = 0; c < 100; ++c) {
      drawing.list.ChangeSRC(Address(c));
      preview.PrintAppend(drawing.list.compressDrawing(), QStringLiteral("A%1").arg(c + 1));
    }
    preview.SetXAxis(*drawing.list.XAxis());
    preview.SetYAxis(*drawing.list.YAxis());
    preview.DrawList().SetXRes(1000);
    preview.DrawList().SetYRes(1000);
    preview.SetINIFile(dir.filePath("settings.ini"));
    preview.SetINISection(QStringLiteral("Print Preview"));
    preview.SetUseINI(true);
    preview.Initialize();
    preview.show();
    QApplication::processEvents();
    // The cells' own scale, at which the page shows them at their size.
    for (const TScaleInfo& entry : StandardScaleTable(preview.PrintUnits()))
      if (entry.Factor == kCellFactor) preview.cbScale->setCurrentIndex(preview.cbScale->findText(QString(entry.Scale)));
  }
  print::testing::FakePrinters printers{1, 300};
  QTemporaryDir dir;
  TfrmPrintPrvwXL preview;
};

// A change of the page: the border button clicked, the page composed again
// and the paint box painted (within two 60 Hz frames).
void BM_PreviewPageChange(benchmark::State& state) {
  EnsureApplication();
  ShownPreview shown;
  if (shown.preview.NothingToPrint()) return state.SkipWithError("nothing to preview");
  for (auto _ : state) {
    shown.preview.btnBorder->click();
    shown.preview.PaintBox1->repaint();
  }
}
// The page is composed and its outlines stroked on more than one thread:
// timed by the CPU time of all of them.
BENCHMARK(BM_PreviewPageChange)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A repaint of the paint box: the composed picture drawn (within one 60 Hz
// frame, and within 8 ms).
void BM_PreviewRepaint(benchmark::State& state) {
  EnsureApplication();
  ShownPreview shown;
  if (shown.preview.NothingToPrint()) return state.SkipWithError("nothing to preview");
  for (auto _ : state) shown.preview.PaintBox1->repaint();
}
BENCHMARK(BM_PreviewRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Prints the list's page at 1:4 with half-inch margins once an iteration.
void PrintEachIteration(benchmark::State& state, TJebDrawListVB& list, print::testing::FakePrinters& printers) {
  list.OnGetPrinterMargins = [](double& l, double& r, double& t, double& b, TJebCustomDrawList*) {
    l = r = t = b = 0.5;
  };
  for (auto _ : state) {
    list.NewPrint(false, 0, 0, QStringLiteral("1:4"), 12, false, QString(), 0);
    benchmark::ClobberMemory();
  }
  if (printers[0].Pages().empty()) state.SkipWithError("nothing printed");
}

// The page at 300 pixels per inch, rendered for a printer that keeps it:
// portrait (0) and landscape (1), turned.
void BM_RenderReportPage(benchmark::State& state) {
  EnsureApplication();
  print::testing::FakePrinters printers(1, 300);
  gfx::Canvas screen(8, 8);
  LargeDrawing drawing(screen);
  TJebDrawListVB& list = drawing.list;
  list.PrintLandscape = state.range(0) == 1;
  PrintEachIteration(state, list, printers);
}
// The page is drawn and turned in threads: timed by the CPU time of all of
// them, and long enough that one slow page among few does not decide the
// figure.
BENCHMARK(BM_RenderReportPage)->Arg(0)->Arg(1)->MinTime(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One cell of 900 half circles of a 1,000-inch radius (tablet counts of
// 1/1000 inch), back and forth over one circle, printed at 300 pixels per
// inch: within 2 s and 200 MB (the peak resident size while it runs is
// reported).
void BM_PrintLargeArcs(benchmark::State& state) {
  EnsureApplication();
  ResetPeakMemory();
  print::testing::FakePrinters printers(1, 300);
  gfx::Canvas screen(8, 8);
  RecordingWarningSink warnings;
  TJebDrawListVB list(warnings);
  list.SetPaintBox(&screen);
  list.SetXRes(1000);
  list.SetYRes(1000);
  list.XAxis()->axUnits = 1;
  list.YAxis()->axUnits = 1;
  list.ChangeSRC(Address(0));
  list.SetFactor(48);
  list.SetTabletAction(taContLine);
  constexpr int kRadius = 1000000;
  list.CurrentList()->Add(QStringLiteral("%1,0,%2").arg(daMove).arg(kRadius));
  for (int arc = 0; arc < 900; ++arc) {
    const bool out = arc % 2 == 0;
    list.CurrentList()->Add(QStringLiteral("%1,%2,%3").arg(daArc2).arg(kRadius).arg(out ? 2 * kRadius : 0));
    list.CurrentList()->Add(QStringLiteral("%1,%2,%3").arg(daArc3).arg(out ? 2 * kRadius : 0).arg(kRadius));
  }
  list.SetPrintMeasure(true);
  PrintEachIteration(state, list, printers);
  state.counters["peak_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_PrintLargeArcs)->Unit(benchmark::kMillisecond);

// A landscape band at 300 pixels per inch: 10 x 7.5 inches.
QImage Band() {
  QImage band(3000, 2250, QImage::Format_RGB32);
  band.fill(Qt::white);
  for (int y = 0; y < band.height(); y += 7) {
    auto* row = reinterpret_cast<QRgb*>(band.scanLine(y));
    for (int x = y % 13; x < band.width(); x += 11) row[x] = qRgb(x % 256, y % 256, 40);
  }
  return band;
}

void BM_RotateBitmapQuarter(benchmark::State& state) {
  const QImage band = Band();
  for (auto _ : state) benchmark::DoNotOptimize(RotateBitmapQuarter(band));
}
BENCHMARK(BM_RotateBitmapQuarter)->UseRealTime()->Unit(benchmark::kMillisecond);

// The rotation's yardstick: a copy of the band.
void BM_CopyBand(benchmark::State& state) {
  const QImage band = Band();
  for (auto _ : state) benchmark::DoNotOptimize(band.copy());
}
BENCHMARK(BM_CopyBand)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExportPdf(benchmark::State& state) {
  EnsureApplication();
  const QImage band = Band();
  QTemporaryDir dir;
  const QString file = dir.filePath("page.pdf");
  for (auto _ : state) print::WritePdfPage(file, QSizeF(8.5, 11), band, QPointF(0.5, 0.5), 300);
}
BENCHMARK(BM_ExportPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

// The export's yardstick: zlib's default deflate of the band's RGB bytes,
// timed in real time as the export is, so that the two compare alike.
void BM_DeflateBand(benchmark::State& state) {
  const QImage rgb = Band().convertToFormat(QImage::Format_RGB888);
  std::vector<Bytef> out(compressBound(rgb.sizeInBytes()));
  for (auto _ : state) {
    uLongf size = out.size();
    compress2(out.data(), &size, rgb.constBits(), rgb.sizeInBytes(), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_DeflateBand)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
