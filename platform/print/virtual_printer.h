#pragma once
// The virtual printer "Print to File (PDF)": Letter paper at 300 pixels per
// inch, no unprintable offsets, colour. Printing writes the PDF file named
// in Print Setup.

#include "platform/print/printer_device.h"

namespace tallyfox::print {

class VirtualPrinter : public PrinterDevice {
 public:
  static constexpr const char16_t* kName = u"Print to File (PDF)";
  static constexpr int kPixelsPerInch = 300;

  VirtualPrinter();
  bool IsVirtual() const override { return true; }

  // The file printing writes; empty until Print Setup names one.
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& fileName) { fileName_ = fileName; }

  // Writes the page to FileName(); raises when none is named.
  void PrintImage(const QImage& image, QPointF atInches, int ppi) override;

 protected:
  DeviceCaps PortraitCaps() const override;

 private:
  QString fileName_;
};

}  // namespace tallyfox::print
