/*
 * Works out the band's resolution and pixel size from the printer's caps and the band's inches,
 * and runs the report's two outputs. Each output first clears the old band and runs BeforePrint,
 * then hands the new band to the printer or to the PDF writer at QRepPPI().
 */
#include "platform/print/page_report.h"

#include "platform/print/pdf_page.h"

#include <algorithm>
#include <cmath>

namespace tallyfox::print {

int PageReport::QRepPPI() const {
  int ppi = std::min(Device().Caps().PixelsPerInchY, kMaxPixelsPerInch);
  const double squareInches = std::max(BandWidth, 0.0) * std::max(BandHeight, 0.0);
  // For 40 x 40 inches (1600 square inches) at 300 ppi this is 144e6 > 40e6, so ppi =
  // floor(sqrt(40e6 / 1600)) = floor(158.1) = 158; a zero-sized band gives 0 here and never
  // divides by zero.
  if (squareInches * ppi * ppi > kMaxBandPixels) {
    ppi = static_cast<int>(std::floor(std::sqrt(kMaxBandPixels / squareInches)));
  }
  // The floor wins over the pixel cap and over a low printer: 100 x 100 inches or a 72 ppi printer
  // both give 96.
  return std::max(ppi, kMinPixelsPerInch);
}

QSize PageReport::BandPixels() const {
  const int ppi = QRepPPI();
  return {std::max(0, static_cast<int>(std::lround(BandWidth * ppi))),
          std::max(0, static_cast<int>(std::lround(BandHeight * ppi)))};
}

void PageReport::Prepare() {
  // A BeforePrint that draws nothing then leaves an empty image, not the previous page's band.
  Band = QImage();
  if (BeforePrint) BeforePrint(*this);
}

void PageReport::Print() {
  Prepare();
  PrinterDevice& device = Device();
  device.SetCopies(Copies);
  device.PrintImage(Band, QPointF(LeftMargin, TopMargin), QRepPPI());
}

void PageReport::ExportPdf(const QString& fileName) {
  Prepare();
  WritePdfPage(fileName, QSizeF(PageWidth, PageLength), Band, QPointF(LeftMargin, TopMargin), QRepPPI());
}

}  // namespace tallyfox::print
