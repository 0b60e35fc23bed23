/*
 * Wraps each printer that Qt reports as a PrinterDevice, turns QPrintDialog into the Print Setup
 * chooser, and installs both into the Printer singleton. InstallSystemPrinters builds the device
 * list, notes where the system default lands, registers PrinterDialog as the chooser and passes
 * the list to Printer::SetPrinters. PrinterDialog fills a QPrinter from the current device: the
 * PDF output file for the virtual printer, the printer name otherwise. On OK it maps the dialog's
 * choice back to an index, stores the file name and copy count, and makes that index current.
 * QtPrinterDevice builds a fresh QPrinter for every page and every caps query, so nothing is
 * cached between calls.
 */
#include "platform/print_qt/qt_printers.h"

#include "platform/print/printer.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <vector>

namespace tallyfox::print {
namespace {

class QtPrinterDevice : public PrinterDevice {
 public:
  explicit QtPrinterDevice(const QPrinterInfo& info) : PrinterDevice(info.printerName()), info_(info) {}

  // Converts the position from inches to device pixels and scales the band from its own ppi to the
  // printer's. For example, a 300 ppi band on a 1200 ppi printer gets scale 4, so a band 2550
  // pixels wide is drawn 10200 device pixels wide, and atInches (0.5, 1) becomes (600, 1200).
  void PrintImage(const QImage& image, QPointF atInches, int ppi) override {
    QPrinter printer(info_, QPrinter::HighResolution);
    // Full page puts the painter's origin at the paper's corner, so atInches counts from the paper
    // edge. PortraitCaps reports the unprintable margins separately, so this must stay.
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(Copies());
    QPainter painter;
    // begin() is where the job is opened, so an unusable printer is reported here and nothing is
    // drawn.
    if (!painter.begin(&printer)) {
      throw EPrinterError(QStringLiteral("The printer \"%1\" cannot print.").arg(Name()));
    }
    const double scale = double(printer.resolution()) / ppi;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(QPointF(atInches.x() * printer.resolution(), atInches.y() * printer.resolution()),
                             QSizeF(image.width() * scale, image.height() * scale)),
                      image);
    // end() finishes and sends the job, so a failure that begin() did not catch still raises.
    if (!painter.end()) throw EPrinterError(QStringLiteral("The printer \"%1\" failed to print.").arg(Name()));
  }

 protected:
  // Reads resolution and layout from a portrait QPrinter and converts the minimum margins from
  // points (1/72 inch) to device pixels. For example, 18 pt at 600 ppi gives qRound(18 * 600 / 72)
  // = 150 pixels. The printable size is the paper size minus both margins on each axis.
  DeviceCaps PortraitCaps() const override {
    QPrinter printer(info_, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    const int ppi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    // Point units make minimumMargins come back in points, which the lambda below turns into
    // pixels at 72 points per inch.
    layout.setUnits(QPageLayout::Point);
    const QRect paper = layout.fullRectPixels(ppi);
    // The unprintable margins: the least margins the printer allows.
    const QMarginsF least = layout.minimumMargins();
    const auto pixels = [ppi](qreal points) { return qRound(points * ppi / 72.0); };
    const int left = pixels(least.left()), top = pixels(least.top());
    const int right = pixels(least.right()), bottom = pixels(least.bottom());
    return {ppi, ppi, paper.width(), paper.height(), left, top, paper.width() - left - right,
            paper.height() - top - bottom, printer.colorMode() == QPrinter::Color ? -1 : 2};
  }

 private:
  QPrinterInfo info_;
};

// The printer dialog as a setup: it chooses the printer and prints nothing,
// so it reads "Print Setup" and its buttons OK and Cancel. The dialog sets
// its own texts while it is being shown, so they are relabelled after that.
class PrintSetupDialog : public QPrintDialog {
 public:
  PrintSetupDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QPrintDialog::showEvent(event);
    setWindowTitle(QStringLiteral("Print Setup"));
    // Every button box among the children is relabelled. A box without an OK or Cancel button is
    // left as it is.
    for (QDialogButtonBox* buttons : findChildren<QDialogButtonBox*>()) {
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
      if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->setText(QStringLiteral("Cancel"));
    }
  }
};

// The printer dialog on the current printer; its choice becomes current.
bool PrinterDialog(QWidget* parent) {
  Printer& printers = Printer::Instance();
  PrinterDevice& current = printers.Current();
  // HighResolution gives the dialog the same kind of QPrinter that QtPrinterDevice prints with.
  QPrinter printer(QPrinter::HighResolution);
  if (current.IsVirtual()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printers.Virtual().FileName());
  } else {
    printer.setPrinterName(current.Name());
  }
  printer.setCopyCount(current.Copies());
  PrintSetupDialog dialog(&printer, parent);
  // The print-to-file choice is how the dialog offers the virtual printer. When it is chosen, the
  // output format reads back as PDF below.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Cancel changes no device and not the current index.
  if (dialog.exec() != QDialog::Accepted) return false;
  const int index = printer.outputFormat() == QPrinter::PdfFormat ? printers.VirtualIndex()
                                                                  : printers.IndexOf(printer.printerName());
  // Only the virtual printer keeps a file name. For a system printer, the dialog's output file is
  // ignored.
  if (index == printers.VirtualIndex()) printers.Virtual().SetFileName(printer.outputFileName());
  printers.At(index).SetCopies(printer.copyCount());
  printers.SetPrinterIndex(index);
  return true;
}

}  // namespace

// defaultIndex stays -1 when no listed printer has the default name, or when the variable hides
// every printer.
QString InstallSystemPrinters() {
  std::vector<std::unique_ptr<PrinterDevice>> devices;
  int defaultIndex = -1;
  // With the variable set to "virtual", no system printer is listed and the device list stays
  // empty.
  if (qEnvironmentVariable("TALLYFOX_PRINTER") != QLatin1String("virtual")) {
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      // The index is taken before push_back, so it is the position the default printer's device
      // will have.
      if (info.printerName() == defaultName) defaultIndex = static_cast<int>(devices.size());
      devices.push_back(std::make_unique<QtPrinterDevice>(info));
    }
  }
  SetPrintSetupChooser(PrinterDialog);
  return Printer::Instance().SetPrinters(std::move(devices), defaultIndex);
}

}  // namespace tallyfox::print
