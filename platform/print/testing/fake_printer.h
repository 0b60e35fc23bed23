#pragma once
// A printer for tests: caps as the test sets them, and the pages it was
// given kept instead of printed. No test touches a real printer.

#include "platform/print/printer.h"

#include <functional>
#include <memory>
#include <vector>

namespace tallyfox::print::testing {

class FakePrinter : public PrinterDevice {
 public:
  struct Page {
    QImage Image;
    QPointF AtInches;
    int PixelsPerInch;
    int Copies;
  };

  // Letter at `ppi` with the offsets (device pixels) at every side.
  explicit FakePrinter(QString name = QStringLiteral("Fake Printer"), int ppi = 96, int offset = 0)
      : PrinterDevice(std::move(name)) {
    caps_ = {ppi, ppi, 85 * ppi / 10, 11 * ppi, offset, offset, 85 * ppi / 10 - 2 * offset, 11 * ppi - 2 * offset, -1};
  }

  DeviceCaps PortraitCapsValue() const { return caps_; }
  void SetCaps(const DeviceCaps& caps) { caps_ = caps; }
  const std::vector<Page>& Pages() const { return pages_; }
  // Raises this message at the next print, when not empty.
  QString FailWith;
  // Runs at every print first, to look at the printing program's state.
  std::function<void()> OnPrint;

  void PrintImage(const QImage& image, QPointF atInches, int ppi) override {
    if (OnPrint) OnPrint();
    if (!FailWith.isEmpty()) throw EPrinterError(FailWith);
    pages_.push_back({image, atInches, ppi, Copies()});
  }

 protected:
  DeviceCaps PortraitCaps() const override { return caps_; }

 private:
  DeviceCaps caps_;
  std::vector<Page> pages_;
};

// Installs fake printers as the system's for a test's lifetime and puts an
// empty list back afterwards; the first one is current.
class FakePrinters {
 public:
  explicit FakePrinters(int count = 1, int ppi = 96, int offset = 0) {
    std::vector<std::unique_ptr<PrinterDevice>> printers;
    for (int i = 0; i < count; ++i) {
      auto printer = std::make_unique<FakePrinter>(QStringLiteral("Fake Printer %1").arg(i + 1), ppi, offset);
      fakes_.push_back(printer.get());
      printers.push_back(std::move(printer));
    }
    Printer::Instance().SetPrinters(std::move(printers), 0);
    Printer::Instance().Virtual().SetFileName({});
    Printer::Instance().Virtual().SetOrientation(Orientation::Portrait);
  }
  ~FakePrinters() { Printer::Instance().SetPrinters({}, -1); }
  FakePrinters(const FakePrinters&) = delete;
  FakePrinters& operator=(const FakePrinters&) = delete;

  FakePrinter& operator[](int i) { return *fakes_[i]; }

 private:
  std::vector<FakePrinter*> fakes_;
};

}  // namespace tallyfox::print::testing
