/*
 * Drives the title dialog component end to end. Each test queues steps for the next "frmTitle"
 * form on a modal driver, then calls Execute_Int, which shows that form and runs the steps on it.
 * The fixture points the component at an INI file in a temporary folder, so a setting saved by one
 * run is read by the next run and by direct IniFile reads. Message boxes are matched against the
 * texts scripted on ScriptedMessageDialogs.
 */
#include "control/dialogs/jeb_title.h"
#include "control/dialogs/title_dlg.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The section the component saves under; the INI read in the previous-values test spells the same
// section out.
constexpr char kSection[] = "Report Title Dialog";

class TitleDlgTest : public ::testing::Test {
 protected:
  TitleDlgTest() {
    // Settings go to the temporary INI file rather than the registry, so each test starts with
    // none saved.
    dlg.SetUseRegistry(false);
    dlg.SetINIFile(IniName());
    dlg.SetINISection(kSection);
    dlg.ProjectCaption = "Project:";
    dlg.LocationCaption = "Location:";
    dlg.MeasurementCaption = "Estimator:";
    dlg.Project = "Harbour Hall";
    dlg.Location = "Pier 4";
    dlg.Measurement = "Jane";
  }
  QString IniName() const { return dir.filePath("TallyfoxXL.ini"); }

  QTemporaryDir dir;
  ModalDriver driver;
  ScriptedMessageDialogs dialogs;
  TTitleDlg dlg;
};

// The bar check covers only the project entry. The first OK is refused with the error box while
// the form stays shown. After Edit1 is corrected, the second OK closes the form, and the bars in
// Edit2 and Edit3 are kept.
TEST_F(TitleDlgTest, ProjectEntryWithBarIsRefusedAndTheDialogStaysOpen) {
  dialogs.Expect("The drawing title can not contain the \"|\" character.")
      .Type(ui::MsgDlgType::Error)
      .Buttons(ui::mbOK);
  driver.Next("frmTitle")
      .SetText("Edit1", "Hall | East")
      .SetText("Edit2", "Pier | 4")
      .SetText("Edit3", "A|B")
      .Click("btnOK")
      .Do([](QWidget& form) { EXPECT_TRUE(form.isVisible()); })
      .SetText("Edit1", "Hall East")
      .SetChecked("cbOnlyNew", true)
      .Click("btnOK");
  EXPECT_EQ(dlg.Execute_Int(), ui::mrOk);
  EXPECT_EQ(dlg.Project, "Hall East");
  EXPECT_EQ(dlg.Location, "Pier | 4");
  EXPECT_EQ(dlg.Measurement, "A|B");
  EXPECT_TRUE(dlg.OnlyShowNew);
}

TEST_F(TitleDlgTest, CancelLeavesEverythingAsItWas) {
  driver.Next("frmTitle").SetText("Edit1", "Other").SetChecked("cbOnlyNew", true).Click("btnCancel");
  // Cancel copies nothing back, so the fixture's values and the unchecked OnlyShowNew remain.
  EXPECT_EQ(dlg.Execute_Int(), ui::mrCancel);
  EXPECT_EQ(dlg.Project, "Harbour Hall");
  EXPECT_EQ(dlg.Location, "Pier 4");
  EXPECT_EQ(dlg.Measurement, "Jane");
  EXPECT_FALSE(dlg.OnlyShowNew);
}

TEST_F(TitleDlgTest, EntriesOpenWithThePassedValuesOnlyWhenPreviousValuesAreUsed) {
  driver.Next("frmTitle")
      .Do([](QWidget& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>("Edit1")->text(), "Harbour Hall");
        EXPECT_EQ(form.findChild<QLabel*>("Label3")->text(), "Estimator:");
      })
      .SetChecked("cbUsePreviousValues", false)
      .Click("btnCancel");
  dlg.Execute_Int();
  // Reading with a default of true shows that the unchecked box was written, even though that run
  // was cancelled.
  EXPECT_FALSE(ini::IniFile::Open(IniName())->ReadBool(u"Report Title Dialog", u"Use Previous Values", true));

  // This second run reads the saved false, so the form empties the three entries on show, and OK
  // takes the empty project back.
  driver.Next("frmTitle")
      .Do([](QWidget& form) {
        for (const char* name : {"Edit1", "Edit2", "Edit3"}) EXPECT_EQ(form.findChild<QLineEdit*>(name)->text(), "");
      })
      .Click("btnOK");
  EXPECT_EQ(dlg.Execute_Int(), ui::mrOk);
  EXPECT_EQ(dlg.Project, "");
}

// Checks the layout rules at the form's present size.
void ExpectLayout(TfrmTitle& form, bool help) {
  // For example, on an 801-wide form without help: entries run from the widest label + 19 to 793,
  // Cancel starts at 404, OK ends at 396, Use Previous Values spans 400 to 793 and Only Show New
  // is 384 wide.
  const QFontMetrics metrics(form.font());
  int widest = 0;
  for (const QLabel* label : {form.Label1, form.Label2, form.Label3}) {
    widest = std::max(widest, metrics.horizontalAdvance(label->text()));
  }
  const int client = form.width();
  for (const QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) {
    EXPECT_EQ(edit->x(), widest + 8 + 11);
    EXPECT_EQ(edit->x() + edit->width(), client - 8);
  }
  // With help, Cancel is centred and Help follows it 8 to the right; without help, Cancel starts 4
  // right of the middle.
  const int cancel = help ? (client - form.btnCancel->width()) / 2 : client / 2 + 4;
  EXPECT_EQ(form.btnCancel->x(), cancel);
  EXPECT_EQ(form.btnOK->x() + form.btnOK->width(), cancel - 8);
  if (help) {
    EXPECT_EQ(form.btnHelp->x(), cancel + form.btnCancel->width() + 8);
  }
  EXPECT_EQ(form.cbUsePreviousValues->x(), client / 2);
  EXPECT_EQ(form.cbUsePreviousValues->x() + form.cbUsePreviousValues->width(), client - 8);
  EXPECT_EQ(form.cbOnlyNew->width(), client / 2 - 16);
}

TEST_F(TitleDlgTest, TabRunsAsTheFormReads) {
  for (const bool help : {true, false}) {
    dlg.ShowHelpButton = help;
    QStringList visited;
    driver.Next("frmTitle")
        .Do([&visited](QWidget& window) {
          auto& form = static_cast<TfrmTitle&>(window);
          form.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
          form.Edit1->setFocus();
          // At most nine Tab presses; the loop stops early when no widget has focus, which leaves
          // visited short and fails the comparison.
          for (int i = 0; i < 9 && QApplication::focusWidget() != nullptr; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          }
        })
        .Click("btnCancel");
    dlg.Execute_Int();
    QStringList expected = {"Edit1", "Edit2", "Edit3", "cbOnlyNew", "cbUsePreviousValues", "btnOK", "btnCancel"};
    if (help) expected << "btnHelp";
    // After one full cycle the focus wraps to Edit1. Without help the list then holds eight names,
    // so the loop below pads it with expected[1], "Edit2", to match the ninth visit.
    expected << "Edit1";
    while (expected.size() < 9) expected << expected[expected.size() - (help ? 8 : 7)];
    EXPECT_EQ(visited, expected) << (help ? "with help" : "without help");
  }
}

TEST_F(TitleDlgTest, ResizingKeepsEntriesAfterTheWidestLabelWithOrWithoutHelp) {
  for (const bool help : {true, false}) {
    dlg.ShowHelpButton = help;
    // A long caption with help and a short one without check that the entries follow the widest
    // label either way.
    dlg.MeasurementCaption = help ? "A much longer measurement caption:" : "M:";
    driver.Next("frmTitle")
        .Do([help](QWidget& window) {
          auto& form = static_cast<TfrmTitle&>(window);
          EXPECT_EQ(form.btnHelp->isVisible(), help);
          ExpectLayout(form, help);
          form.resize(801, 240);
          ExpectLayout(form, help);
        })
        .Click("btnCancel");
    dlg.Execute_Int();
  }
}

}  // namespace
}  // namespace tallyfox
