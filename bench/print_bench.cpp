// What printing costs: a repaint of the print preview with the large
// drawing's 100 cells of 1,000 points and their sub-totals (within one
// 60 Hz frame), a page rendered at 300 pixels per inch (within 100 ms), the
// quarter turn of a landscape band (at most twice a copy of it) and writing
// the band to a PDF file (at most twice zlib's default deflate of its RGB
// bytes).
#include "bench/takeoff_cells.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/print/rotate_bitmap.h"
#include "platform/print/pdf_page.h"
#include "platform/print/testing/fake_printer.h"

#include <QTemporaryDir>

#include <zlib.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tallyfox;
using namespace tallyfox::bench;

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
      list.SetFactor(48);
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

// The preview of a Letter page at 96 pixels per inch: the printable area
// with the drawing, its sub-totals and the title block.
void BM_PreviewRepaint(benchmark::State& state) {
  EnsureGuiApplication();
  gfx::Canvas canvas(720, 960);
  LargeDrawing drawing(canvas);
  TJebDrawListVB& list = drawing.list;
  list.SetDrawScale(720.0 / 2000);
  list.SetMinX(0);
  list.SetMinY(0);
  const QRect titleBlock(0, 864, 720, 96);
  for (auto _ : state) {
    list.NewPreview(false);
    list.PrintTitleBlock(canvas, titleBlock, 4, QStringLiteral("1/8\""));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);

// The page at 300 pixels per inch, rendered for a printer that keeps it:
// portrait (0) and landscape (1), turned.
void BM_RenderReportPage(benchmark::State& state) {
  EnsureGuiApplication();
  print::testing::FakePrinters printers(1, 300);
  gfx::Canvas screen(8, 8);
  LargeDrawing drawing(screen);
  TJebDrawListVB& list = drawing.list;
  list.PrintLandscape = state.range(0) == 1;
  list.OnGetPrinterMargins = [](double& l, double& r, double& t, double& b, TJebCustomDrawList*) {
    l = r = t = b = 0.5;
  };
  for (auto _ : state) {
    list.NewPrint(false, 0, 0, QStringLiteral("1:4"), 12, false, QString(), 0);
    benchmark::ClobberMemory();
  }
  if (printers[0].Pages().empty()) state.SkipWithError("nothing printed");
}
// The page is drawn and turned in threads: timed in real time, and long
// enough that one slow page among few does not decide the figure.
BENCHMARK(BM_RenderReportPage)->Arg(0)->Arg(1)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);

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
  EnsureGuiApplication();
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
