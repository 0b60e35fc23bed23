#pragma once
// The program's printers: the system's printers (installed by the printing
// back end, or by a test) followed by the virtual PDF printer, and the
// current one. A printer that reports no usable page is refused when it
// would become current, and the virtual printer is current instead.

#include "platform/print/printer_device.h"
#include "platform/print/virtual_printer.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tallyfox::print {

class Printer {
 public:
  // The one list of the process.
  static Printer& Instance();

  // Replaces the system printers; the printer at `defaultIndex` becomes
  // current when it can be used, else the virtual printer (which is last).
  // Returns the refusal of the default printer, if any, as a message.
  QString SetPrinters(std::vector<std::unique_ptr<PrinterDevice>> printers, int defaultIndex);

  // Whether the system printers (or a test's) have been set.
  bool HasPrinterList() const { return listed_; }
  int Count() const { return static_cast<int>(printers_.size()) + 1; }
  PrinterDevice& At(int index);
  QStringList Names() const;
  int IndexOf(const QString& name) const;
  int VirtualIndex() const { return Count() - 1; }
  VirtualPrinter& Virtual() { return virtual_; }

  int PrinterIndex() const { return index_; }
  // Makes the printer at `index` current (-1: the virtual one). A printer
  // with no usable page is refused: the virtual printer becomes current
  // and EPrinterError "The printer "NAME" reports no usable page and cannot
  // be used." is raised.
  void SetPrinterIndex(int index);
  PrinterDevice& Current() { return At(index_); }

 private:
  Printer() = default;
  std::vector<std::unique_ptr<PrinterDevice>> printers_;
  VirtualPrinter virtual_;
  int index_ = 0;
  bool listed_ = false;
};

// Print Setup: lets the user choose the current printer (and, for the
// virtual printer, its file); returns whether the user accepted. The
// printing back end installs the printer dialog; tests install their own.
using PrintSetupChooser = std::function<bool(QWidget* parent)>;
bool RunPrintSetup(QWidget* parent);
// Returns the previous chooser; an empty one makes Print Setup a no-op.
PrintSetupChooser SetPrintSetupChooser(PrintSetupChooser chooser);

}  // namespace tallyfox::print
