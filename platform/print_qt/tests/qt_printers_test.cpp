/*
 * Tests installation with the system printers hidden by TALLYFOX_PRINTER=virtual. The list then
 * holds only the PDF printer, which is current, and Print Setup shows a setup title with OK and
 * Cancel. Each test ends with SetPrintSetupChooser({}), so the installed dialog does not stay
 * registered for later tests.
 */
#include "platform/print_qt/qt_printers.h"

#include "platform/print/printer.h"
#include "platform/ui/testing/modal_driver.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox::print {
namespace {

TEST(QtPrinters, TheVirtualSettingListsOnlyThePdfPrinterAndMakesItCurrent) {
  // The variable only needs to be set while InstallSystemPrinters runs, since that is when it is
  // read. It is unset right after so other tests see the real environment.
  qputenv("TALLYFOX_PRINTER", "virtual");
  EXPECT_EQ(InstallSystemPrinters(), QString());
  qunsetenv("TALLYFOX_PRINTER");
  EXPECT_EQ(Printer::Instance().Names(), QStringList{"Print to File (PDF)"});
  EXPECT_TRUE(Printer::Instance().Current().IsVirtual());
  EXPECT_TRUE(Printer::Instance().HasPrinterList());
  SetPrintSetupChooser({});
}

// Print Setup chooses a printer and prints nothing: the dialog says so.
TEST(QtPrinters, PrintSetupIsTitledAndLabelledAsASetup) {
  qputenv("TALLYFOX_PRINTER", "virtual");
  InstallSystemPrinters();
  qunsetenv("TALLYFOX_PRINTER");
  ui::testing::ModalDriver driver;
  QStringList buttons;
  QString title;
  // The driver's handler runs on the next modal dialog. It records the title and the texts of the
  // visible buttons, then rejects, so RunPrintSetup returns false.
  driver.Next().Do([&](QWidget& dialog) {
    title = dialog.windowTitle();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->isVisible()) buttons.append(button->text());
    }
    static_cast<QDialog&>(dialog).reject();
  });
  EXPECT_FALSE(RunPrintSetup(nullptr));
  EXPECT_EQ(title, QStringLiteral("Print Setup"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << qPrintable(buttons.join(u'|'));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel"))) << qPrintable(buttons.join(u'|'));
  // No visible button may mention printing, as the dialog's own print button would.
  for (const QString& text : buttons) EXPECT_FALSE(text.contains(QStringLiteral("Print"))) << qPrintable(text);
  SetPrintSetupChooser({});
}

}  // namespace
}  // namespace tallyfox::print
