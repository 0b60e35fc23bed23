#include "platform/print_qt/qt_printers.h"

#include "platform/print/printer.h"

#include <gtest/gtest.h>

namespace tallyfox::print {
namespace {

TEST(QtPrinters, TheVirtualSettingListsOnlyThePdfPrinterAndMakesItCurrent) {
  qputenv("TALLYFOX_PRINTER", "virtual");
  EXPECT_EQ(InstallSystemPrinters(), QString());
  qunsetenv("TALLYFOX_PRINTER");
  EXPECT_EQ(Printer::Instance().Names(), QStringList{"Print to File (PDF)"});
  EXPECT_TRUE(Printer::Instance().Current().IsVirtual());
  EXPECT_TRUE(Printer::Instance().HasPrinterList());
  SetPrintSetupChooser({});
}

}  // namespace
}  // namespace tallyfox::print
