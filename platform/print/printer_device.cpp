/*
 * Decides whether a printer's caps allow a page to be laid out, and turns the portrait caps a
 * device reports into the caps of its current orientation.
 */
#include "platform/print/printer_device.h"

#include <utility>

namespace tallyfox::print {

bool UsablePage(const DeviceCaps& caps) {
  return caps.PixelsPerInchX > 0 && caps.PixelsPerInchY > 0 && caps.PhysicalWidth > 0 && caps.PhysicalHeight > 0 &&
         caps.PageWidth > 0 && caps.PageHeight > 0 && caps.PhysicalOffsetX >= 0 && caps.PhysicalOffsetY >= 0 &&
         caps.PhysicalOffsetX + caps.PageWidth <= caps.PhysicalWidth &&
         caps.PhysicalOffsetY + caps.PageHeight <= caps.PhysicalHeight;
}

DeviceCaps PrinterDevice::Caps() const {
  DeviceCaps caps = PortraitCaps();
  // Each X/Y pair is swapped and NumColors is kept: 600 x 300 ppi on 5100 x 6600 paper becomes 300
  // x 600 on 6600 x 5100.
  if (orientation_ == Orientation::Landscape) {
    std::swap(caps.PixelsPerInchX, caps.PixelsPerInchY);
    std::swap(caps.PhysicalWidth, caps.PhysicalHeight);
    std::swap(caps.PhysicalOffsetX, caps.PhysicalOffsetY);
    std::swap(caps.PageWidth, caps.PageHeight);
  }
  return caps;
}

}  // namespace tallyfox::print
