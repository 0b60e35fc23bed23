#pragma once
// A printer as the page code sees it: its device capabilities (pixels per
// inch, the paper and its unprintable offsets in device pixels, the printable
// page, colour or monochrome), its copies and orientation, and printing one
// page that carries one image.

#include "platform/base/exception.h"

#include <QImage>
#include <QPointF>
#include <QString>

namespace tallyfox::print {

// Printer and PDF failures; the message names the printer or the file.
class EPrinterError : public Exception {
 public:
  using Exception::Exception;
};

struct DeviceCaps {
  int PixelsPerInchX = 0, PixelsPerInchY = 0;
  // The whole sheet of paper, in device pixels.
  int PhysicalWidth = 0, PhysicalHeight = 0;
  // The unprintable margin at the left and the top, in device pixels.
  int PhysicalOffsetX = 0, PhysicalOffsetY = 0;
  // The printable part of the sheet, in device pixels.
  int PageWidth = 0, PageHeight = 0;
  // -1 for more than 256 colours, 2 for a monochrome printer.
  int NumColors = -1;
};

// Whether a page can be laid out on the caps: positive resolutions and
// paper, and a printable page inside the paper.
bool UsablePage(const DeviceCaps& caps);

enum class Orientation { Portrait, Landscape };

class PrinterDevice {
 public:
  explicit PrinterDevice(QString name) : name_(std::move(name)) {}
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;
  virtual ~PrinterDevice() = default;

  const QString& Name() const { return name_; }
  // The caps in the current orientation: landscape exchanges the paper's
  // width and height, its offsets and its resolutions.
  DeviceCaps Caps() const;
  int Copies() const { return copies_; }
  void SetCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }
  Orientation GetOrientation() const { return orientation_; }
  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  // The virtual printer that writes PDF files.
  virtual bool IsVirtual() const { return false; }

  // Prints one page, Copies() times: the image at `ppi` pixels per inch,
  // its top-left corner `atInches` from the paper's top-left corner (the
  // paper portrait). Raises EPrinterError naming the printer.
  virtual void PrintImage(const QImage& image, QPointF atInches, int ppi) = 0;

 protected:
  virtual DeviceCaps PortraitCaps() const = 0;

 private:
  QString name_;
  int copies_ = 1;
  Orientation orientation_ = Orientation::Portrait;
};

}  // namespace tallyfox::print
