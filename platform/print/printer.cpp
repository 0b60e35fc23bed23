/*
 * Keeps one process-wide printer list: the system printers followed by the virtual printer at the
 * last index, plus the current index into that list. Refusing a printer with no usable page
 * happens only in SetPrinterIndex, which SetPrinters also uses for its default. The Print Setup
 * chooser is a replaceable function kept in a function-local static.
 */
#include "platform/print/printer.h"

namespace tallyfox::print {
namespace {

PrintSetupChooser& Chooser() {
  static PrintSetupChooser chooser;
  return chooser;
}

}  // namespace

Printer& Printer::Instance() {
  static Printer printer;
  return printer;
}

QString Printer::SetPrinters(std::vector<std::unique_ptr<PrinterDevice>> printers, int defaultIndex) {
  printers_ = std::move(printers);
  listed_ = true;
  // The virtual printer is made current first, so an out-of-range or refused default leaves it
  // current; a default of -1 returns with no message.
  index_ = VirtualIndex();
  if (defaultIndex < 0 || defaultIndex >= VirtualIndex()) return {};
  try {
    SetPrinterIndex(defaultIndex);
  } catch (const EPrinterError& error) {
    return error.Message();
  }
  return {};
}

PrinterDevice& Printer::At(int index) {
  // Any index outside the system printers, including -1 and VirtualIndex(), yields the virtual
  // printer.
  if (index >= 0 && index < VirtualIndex()) return *printers_[index];
  return virtual_;
}

QStringList Printer::Names() const {
  QStringList names;
  for (const auto& printer : printers_) names << printer->Name();
  // The virtual name goes last so that positions in Names() match At() indices; IndexOf gives -1
  // for an unknown name.
  names << virtual_.Name();
  return names;
}

int Printer::IndexOf(const QString& name) const { return static_cast<int>(Names().indexOf(name)); }

void Printer::SetPrinterIndex(int index) {
  if (index < 0 || index >= Count()) index = VirtualIndex();
  PrinterDevice& printer = At(index);
  if (!UsablePage(printer.Caps())) {
    // Set before throwing so that callers catching the error see the virtual printer current.
    index_ = VirtualIndex();
    throw EPrinterError(
        QStringLiteral("The printer \"%1\" reports no usable page and cannot be used.").arg(printer.Name()));
  }
  index_ = index;
}

// With an empty chooser, Print Setup shows nothing and reports not accepted.
bool RunPrintSetup(QWidget* parent) { return Chooser() ? Chooser()(parent) : false; }

PrintSetupChooser SetPrintSetupChooser(PrintSetupChooser chooser) {
  PrintSetupChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

}  // namespace tallyfox::print
