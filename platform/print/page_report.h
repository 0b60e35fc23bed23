#pragma once
// A one-page report of one image band: the paper and the margins in inches,
// the band inside the margins, and its resolution (QRepPPI). Before the page
// is printed or exported, BeforePrint lays the page out (paper, margins,
// band size) and renders the band at QRepPPI(); the report then prints the
// band at the margins on its printer, or writes it to a PDF file.

#include "platform/print/printer.h"

#include <QImage>
#include <QSize>

#include <functional>

namespace tallyfox::print {

class PageReport {
 public:
  // The highest band resolution: sharp on paper, and a page bitmap that
  // stays small enough to render and deflate quickly.
  static constexpr int kMaxPixelsPerInch = 300;
  static constexpr int kMinPixelsPerInch = 96;
  static constexpr double kMaxBandPixels = 40e6;

  // Paper (portrait) and margins, inches.
  double PageWidth = 8.5, PageLength = 11.0;
  double TopMargin = 0, LeftMargin = 0, BottomMargin = 0, RightMargin = 0;
  // The band, inches.
  double BandWidth = 0, BandHeight = 0;
  // The printer of the report: an index of the printer list.
  int PrinterIndex = -1;
  int Copies = 1;

  std::function<void(PageReport& report)> BeforePrint;

  PrinterDevice& Device() const { return Printer::Instance().At(PrinterIndex); }
  // The band's pixels per inch: the printer's vertical resolution, at most
  // kMaxPixelsPerInch, lowered (not below kMinPixelsPerInch) so that the
  // band holds at most kMaxBandPixels pixels.
  int QRepPPI() const;
  // The band in pixels at QRepPPI().
  QSize BandPixels() const;
  // The band's picture, set by BeforePrint.
  QImage Band;

  // Lays out, renders and prints the page on Device(); raises EPrinterError.
  void Print();
  // Lays out, renders and writes the page to a PDF file; raises
  // EPrinterError and leaves an existing file as it was.
  void ExportPdf(const QString& fileName);

 private:
  void Prepare();
};

}  // namespace tallyfox::print
