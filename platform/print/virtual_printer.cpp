/*
 * The virtual printer reports letter paper at kPixelsPerInch with no unprintable offsets, and
 * prints by writing the page to its PDF file.
 */
#include "platform/print/virtual_printer.h"

#include "platform/print/pdf_page.h"

namespace tallyfox::print {

VirtualPrinter::VirtualPrinter() : PrinterDevice(QString::fromUtf16(kName)) {}

DeviceCaps VirtualPrinter::PortraitCaps() const {
  constexpr int width = 85 * kPixelsPerInch / 10, height = 11 * kPixelsPerInch;
  return {kPixelsPerInch, kPixelsPerInch, width, height, 0, 0, width, height, -1};
}

void VirtualPrinter::PrintImage(const QImage& image, QPointF atInches, int ppi) {
  // With no file chosen, the page is refused with an error naming the printer.
  if (fileName_.isEmpty()) {
    throw EPrinterError(QStringLiteral("The printer \"%1\" has no PDF file to write.").arg(Name()));
  }
  // The paper comes from the portrait caps whatever the orientation: at 300 ppi it is 2550 / 300 =
  // 8.5 by 3300 / 300 = 11 inches.
  const DeviceCaps caps = PortraitCaps();
  WritePdfPage(fileName_, QSizeF(double(caps.PhysicalWidth) / caps.PixelsPerInchX,
                                 double(caps.PhysicalHeight) / caps.PixelsPerInchY),
               image, atInches, ppi);
}

}  // namespace tallyfox::print
