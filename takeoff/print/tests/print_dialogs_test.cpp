/*
 * Tests the margins dialog and the print options dialog. Each margins test stores its choices in a
 * settings file inside a temporary directory. ModalDriver inspects the shown dialog and then
 * cancels it.
 */
#include "takeoff/print/dlg_margins.h"
#include "takeoff/print/dlg_print_options.h"

#include "platform/ui/testing/modal_driver.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

TEST(MarginsDialog, ChoicesThePrinterCannotPrintAreDisabledAndMovedUp) {
  struct Case {
    int offset;          // left offset at 100 ppi
    int checked;         // the choice before showing
    bool quarterEnabled, halfEnabled;
    int checkedAfter;
  };
  // At 100 ppi an offset in pixels is hundredths of an inch. 30 exceeds the quarter inch, so the
  // quarter is disabled and its check moves to the half. At exactly 25 the quarter is disabled but
  // keeps its check.
  const Case cases[] = {
      {30, 0, false, true, 1},  // 0.3 inch: the quarter moves to the half
      {25, 0, false, true, 0},  // exactly a quarter: disabled, not moved
      {60, 1, false, false, 2}, // 0.6 inch: the half moves to the full inch
      {10, 0, true, true, 0},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    TdlgMargins dialog;
    dialog.SetINIFile(dir.filePath("settings.ini"));
    dialog.SetUseINI(true);
    dialog.fPPIX = dialog.fPPIY = 100;
    dialog.fOffset_L = c.offset;
    dialog.fOffSet_T = dialog.fOffset_R = dialog.fOffSet_B = 0;
    dialog.rbLeft[c.checked]->setChecked(true);
    ModalDriver driver;
    // Runs once the dialog is up, then presses Cancel so that ShowModal returns.
    driver.Next("dlgMargins").Do([&](QWidget&) {
      EXPECT_EQ(dialog.rbLeft[0]->isEnabled(), c.quarterEnabled) << c.offset;
      EXPECT_EQ(dialog.rbLeft[1]->isEnabled(), c.halfEnabled) << c.offset;
      EXPECT_TRUE(dialog.rbLeft[c.checkedAfter]->isChecked()) << c.offset;
    }).Click("btnCancel");
    dialog.ShowModal();
  }
}

TEST(MarginsDialog, NothingCheckedIsHalfAnInchAndCancelKeepsTheStoredChoices) {
  QTemporaryDir dir;
  TdlgMargins dialog;
  dialog.SetINIFile(dir.filePath("settings.ini"));
  dialog.SetUseINI(true);
  // Turning off auto-exclusion lets every top choice stand unchecked; with none checked, Margin_T
  // reads half an inch.
  for (QRadioButton* b : dialog.rbTop) b->setAutoExclusive(false), b->setChecked(false);
  EXPECT_EQ(dialog.Margin_T(), 0.5);
  dialog.rbLeft[2]->setChecked(true);
  dialog.SaveMargins();
  dialog.rbLeft[0]->setChecked(true);  // changed, then cancelled
  // Restoring brings back the saved full inch (index 2) over the unsaved quarter.
  dialog.RestoreMargins();
  EXPECT_EQ(dialog.Margin_L(), 1);
  // A second dialog on the same file reads the saved left inch. The right margin was never chosen,
  // so it reads the half-inch default.
  TdlgMargins again;
  again.SetINIFile(dir.filePath("settings.ini"));
  again.SetUseINI(true);
  again.RestoreMargins();
  EXPECT_EQ(again.Margin_L(), 1);
  EXPECT_EQ(again.Margin_R(), 0.5);
}

TEST(PrintOptionsDialog, MetaFilesAlwaysReadFalse) {
  TdlgPrintOptions dialog;
  // Per this test, the metafile setting reads false even after it is set true, while the other two
  // settings keep what they are given.
  dialog.SetPrintMetaFiles(true);
  EXPECT_FALSE(dialog.PrintMetaFiles());
  dialog.SetCompressPDF(true);
  dialog.SetPrintStyle_2nd(true);
  EXPECT_TRUE(dialog.CompressPDF());
  EXPECT_TRUE(dialog.PrintStyle_2nd());
}

}  // namespace
}  // namespace tallyfox
