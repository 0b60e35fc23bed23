/*
 * Tests the printer list through fake printers: the order of the names with the virtual printer
 * last, the virtual printer and its letter caps when there are no system printers, the refusal of
 * printers whose caps allow no page, and landscape swapping of caps.
 */
#include "platform/print/printer.h"
#include "platform/print/testing/fake_printer.h"

#include <gtest/gtest.h>

namespace tallyfox::print {
namespace {

using testing::FakePrinter;
using testing::FakePrinters;

TEST(PrinterTest, SystemPrintersComeFirstAndTheVirtualPrinterLast) {
  // Installs two fakes with the first one current; the destructor empties the list at the end of
  // the test.
  FakePrinters fakes(2);
  Printer& printers = Printer::Instance();
  EXPECT_EQ(printers.Names(), QStringList({"Fake Printer 1", "Fake Printer 2", "Print to File (PDF)"}));
  EXPECT_EQ(printers.PrinterIndex(), 0);
  // -1 selects the virtual printer.
  printers.SetPrinterIndex(-1);
  EXPECT_TRUE(printers.Current().IsVirtual());
  EXPECT_EQ(printers.IndexOf("Fake Printer 2"), 1);
}

TEST(PrinterTest, WithoutSystemPrintersTheVirtualPrinterIsCurrent) {
  // With no system printers, the default 0 is already VirtualIndex(), so SetPrinters returns with
  // the virtual printer current.
  Printer::Instance().SetPrinters({}, 0);
  const DeviceCaps caps = Printer::Instance().Current().Caps();
  EXPECT_TRUE(Printer::Instance().Current().IsVirtual());
  EXPECT_EQ(caps.PixelsPerInchX, 300);
  // Letter at 300 ppi: 8.5 x 300 = 2550 and 11 x 300 = 3300.
  EXPECT_EQ(caps.PhysicalWidth, 2550);
  EXPECT_EQ(caps.PhysicalHeight, 3300);
  EXPECT_EQ(caps.PhysicalOffsetX, 0);
  EXPECT_EQ(caps.NumColors, -1);
}

TEST(PrinterTest, APrinterWithNoUsablePageIsRefusedAndTheVirtualOneBecomesCurrent) {
  struct Case {
    const char* what;
    DeviceCaps caps;
  };
  // Each row breaks one rule of UsablePage: zero resolution, zero paper width, offset 500 plus
  // page 400 beyond paper 816, and a negative page height.
  const Case cases[] = {
      {"no resolution", {0, 0, 816, 1056, 0, 0, 816, 1056, -1}},
      {"no paper", {96, 96, 0, 1056, 0, 0, 0, 1056, -1}},
      {"offsets leave no page", {96, 96, 816, 1056, 500, 0, 400, 1056, -1}},
      {"negative page", {96, 96, 816, 1056, 0, 0, 816, -3, -1}},
  };
  for (const Case& c : cases) {
    // A fresh list each round makes the first fake current again, so every case starts from a
    // system printer.
    FakePrinters fakes(2);
    fakes[1].SetCaps(c.caps);
    try {
      Printer::Instance().SetPrinterIndex(1);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const EPrinterError& error) {
      EXPECT_EQ(error.Message(), "The printer \"Fake Printer 2\" reports no usable page and cannot be used.") << c.what;
    }
    EXPECT_TRUE(Printer::Instance().Current().IsVirtual()) << c.what;
  }
}

TEST(PrinterTest, LandscapeExchangesThePaperAndItsOffsets) {
  FakePrinter printer("P", 600, 0);
  // X and Y values all differ, so each swap shows in the landscape caps.
  printer.SetCaps({600, 300, 5100, 6600, 30, 60, 5000, 6400, 2});
  printer.SetOrientation(Orientation::Landscape);
  const DeviceCaps caps = printer.Caps();
  EXPECT_EQ(caps.PixelsPerInchX, 300);
  EXPECT_EQ(caps.PhysicalWidth, 6600);
  EXPECT_EQ(caps.PhysicalOffsetX, 60);
  EXPECT_EQ(caps.PageHeight, 5000);
  // The colour count does not depend on orientation.
  EXPECT_EQ(caps.NumColors, 2);
}

}  // namespace
}  // namespace tallyfox::print
