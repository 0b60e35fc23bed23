// Laying out and composing a printed page whatever the cell data text and
// the printer report: the page layout, SetupPageSize and PrintPage never
// raise but for the reader's format error, never write outside the canvas,
// and the band's resolution stays within its bounds.
//
// Input: two bytes of pixels per inch (1 to 600), a byte each for the
// paper's width and height (1 to 60 inches) and the unprintable offset (in
// tenths of an inch), a byte of margins (quarter inches), a byte of flags
// (rotate, landscape, border, measurements, legend), then the cell data
// text as UTF-8.
#include "fuzz/fuzz_input.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/print/print_page_form.h"
#include "platform/print/testing/fake_printer.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using namespace tallyfox;

// The canvas the page is composed on, whatever the page's size.
constexpr int kCanvasLimit = 640;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  const int ppi = 1 + (data[0] << 8 | data[1]) % 600;
  const int width = 1 + data[2] % 60, height = 1 + data[3] % 60;
  const int offset = data[4] * ppi / 10;
  const double margin = (data[5] % 9) / 4.0;
  const bool rotate = data[6] & 1, landscape = data[6] & 2;

  print::testing::FakePrinters printers(1, ppi, 0);
  printers[0].SetCaps({ppi, ppi, width * ppi, height * ppi, offset, offset, width * ppi - 2 * offset,
                       height * ppi - 2 * offset, (data[6] & 32) ? 2 : -1});
  try {
    print::Printer::Instance().SetPrinterIndex(0);
  } catch (const print::EPrinterError&) {
    // Refused: the virtual printer prints instead.
  }

  RecordingWarningSink warnings;
  TJebDrawListVB list(warnings);
  list.SetXRes(1000);
  list.SetYRes(1000);
  list.PrintBorders = data[6] & 4;
  list.SetPrintMeasure(data[6] & 8);
  list.PrintStyleLegend = data[6] & 16;
  list.PrintLandscape = landscape;
  TJebStyleSet styles;
  list.SetStyleControl(&styles);
  try {
    list.Append(fuzz::Utf8Text(data + 7, size - 7), QStringLiteral("B7"));
  } catch (const Exception&) {
    return 0;  // the reader's format error
  }

  TfrmPrintQR_A_Port page;
  page.Landscape = landscape;
  page.MarginTop = page.MarginLeft = page.MarginRight = page.MarginBottom = margin;
  page.SetupPageSize(landscape);
  page.FitImageToPage();
  const int repPpi = page.QRepPPI();
  const QSize band = page.QuickRep1.BandPixels();
  if (repPpi < 96 || repPpi > 300) std::abort();
  if (repPpi > 96 && double(band.width()) * band.height() > 40.5e6) std::abort();
  if (band.isEmpty()) return 0;

  QSize pageSize = band;
  if (landscape) pageSize.transpose();
  gfx::Canvas canvas(std::min(pageSize.width(), kCanvasLimit), std::min(pageSize.height(), kCanvasLimit));
  canvas.SetPixelsPerInch(repPpi);
  list.PrintPage(canvas, QRect(QPoint(0, 0), pageSize), rotate, repPpi, repPpi, -500, -500, QStringLiteral("1:20"),
                 240);
  return 0;
}
