/*
 * Tests ModalDriver. The driver queues scripts of steps, and each script acts, in order, on the
 * next modal window shown. A step can fill or click widgets named by object name, or open a
 * further modal window of its own. A failing step, a script that ends with its window still open,
 * a modal window with no script, and a script left unused are each reported as test failures. The
 * window ends rather than leaving the test stuck.
 */
#include "platform/ui/testing/modal_driver.h"

#include "platform/ui/form.h"
#include "platform/ui/modal_result.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tallyfox::ui::testing {
namespace {

// Every Dialog gets the same object name, so a script for "dlgTest" can match either dialog. Its
// OK button is set to give mrOk, which ends the modal loop.
class Dialog : public Form {
 public:
  Dialog() {
    setObjectName("dlgTest");
    edit = new QLineEdit(this);
    edit->setObjectName("edtName");
    check = new QCheckBox(this);
    check->setObjectName("chkFlag");
    combo = new QComboBox(this);
    combo->setObjectName("cbUnits");
    combo->addItems({"Feet", "Metres"});
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("btnOK");
    SetButtonModalResult(ok, mrOk);
  }
  QLineEdit* edit;
  QCheckBox* check;
  QComboBox* combo;
};

TEST(ModalDriverTest, ActsOnTheNextModalWindowsByObjectNames) {
  ModalDriver driver;
  Dialog outer;
  Dialog inner;
  // The first script goes to outer, the first window shown. Its Do step opens inner, which takes
  // the second script, so inner returns mrOk before outer's OK is clicked. SetText on the combo
  // picks "Metres", index 1. Select(…, 0) changes only inner's combo, which is why outer still
  // reads 1.
  driver.Next("dlgTest").SetText("edtName", "Plan A").SetChecked("chkFlag", true).SetText("cbUnits", "Metres")
      .Do([&](QWidget&) { EXPECT_EQ(inner.ShowModal(), mrOk); })
      .Click("btnOK");
  driver.Next("dlgTest").Select("cbUnits", 0).Click("btnOK");
  EXPECT_EQ(outer.ShowModal(), mrOk);
  EXPECT_EQ(outer.edit->text(), "Plan A");
  EXPECT_TRUE(outer.check->isChecked());
  EXPECT_EQ(outer.combo->currentIndex(), 1);
  // Both queued scripts were used, so none is left.
  EXPECT_EQ(driver.Pending(), 0);
}

TEST(ModalDriverTest, FailsAndClosesTheWindowInsteadOfHanging) {
  // Each block must raise a nonfatal failure with the given text. The cases are a missing widget,
  // which also closes the window with mrCancel, a script that ends without closing its window, a
  // modal window with no script, and a script whose window never appears before the block ends.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalDriver driver;
        Dialog dialog;
        driver.Next().Click("btnMissing");
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
      },
      "no widget \"btnMissing\" in \"dlgTest\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ModalDriver driver;
        Dialog dialog;
        driver.Next().SetText("edtName", "x");
        dialog.ShowModal();
      },
      "still open when its script ended");
  EXPECT_NONFATAL_FAILURE(
      {
        ModalDriver driver;
        Dialog dialog;
        dialog.ShowModal();
      },
      "unexpected modal window \"dlgTest\"");
  EXPECT_NONFATAL_FAILURE({ ModalDriver driver; driver.Next("dlgNever"); },
                          "modal window never shown for a script of \"dlgNever\"");
}

}  // namespace
}  // namespace tallyfox::ui::testing
