/*
 * Drives the scale component TJebScaleDlg_v2 and the hand-entry factor forms through scripted
 * modal runs. Each ModalDriver step list waits for the named form, acts on its widgets and closes
 * it, while ScriptedMessageDialogs answers the confirmations and warnings the forms raise.
 * Settings go to a temporary folder, and every OnChangeScale call is recorded so a test can check
 * what the component reported after OK or Cancel.
 */
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/scale/dlg_get_factor.h"
#include "takeoff/scale/jeb_scale_dlg.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The scale dialog component as the control sets it up; the form's value
// texts are in the user's number format (',' in the tests).
class ScaleDialogsTest : public ::testing::Test {
 protected:
  // Settings live in the temporary folder for the fixture's lifetime, and each scale change the
  // component reports is kept in changes_ with its scale, factor and units.
  ScaleDialogsTest() {
    dlg_.SetINIFile(store_.filePath("settings.ini"));
    dlg_.SetINISection("'CAD Scale Dialog");
    dlg_.SetUseRegistry(false);
    dlg_.OnChangeScale = [this](QObject*, const QString& scale, double factor, int units) {
      changes_.push_back({scale, factor, units});
    };
  }

  // The form once its posted opening has run.
  static TdlgScale_base& Opened(QWidget& window) {
    // Runs the pending posted messages so the form has filled its list and labels before a step
    // checks them.
    ui::ProcessMessages();
    return static_cast<TdlgScale_base&>(window);
  }
  static QString Factor(QWidget& window) { return window.findChild<QLabel*>("lblFactor")->text(); }
  static QString Selected(QWidget& window) { return window.findChild<QComboBox*>("cmbScale")->currentText(); }

  struct Change {
    QString scale;
    double factor;
    int units;
  };

  QTemporaryDir store_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  TJebScaleDlg_v2 dlg_;
  std::vector<Change> changes_;
};

// Units set on the component before showing select the after-change defaults; codes 0 and 7 are
// taken as 1 and get the architectural pair.
TEST(ScaleDialogDefaults, UnitsSetOnTheComponentTakeTheirDefaults) {
  struct Case {
    int units;
    int expectedUnits;
    const char* scale;
    double factor;
  };
  for (const Case& c : {Case{1, 1, "1/8\"", 96}, Case{2, 2, "1:1000", 1000}, Case{3, 3, "1:100", 1200},
                        Case{0, 1, "1/8\"", 96}, Case{7, 1, "1/8\"", 96}}) {
    TJebScaleDlg_v2 dlg;
    dlg.SetUnits(c.units);
    EXPECT_EQ(dlg.Units(), c.expectedUnits);
    EXPECT_EQ(dlg.Scale(), c.scale);
    EXPECT_EQ(dlg.Factor(), c.factor);
  }
}

// A factor that is no finite positive number counts as none.
TEST_F(ScaleDialogsTest, OpeningWithAnEmptyScaleAndFactorZeroShowsTheUnitsDefaults) {
  struct Case {
    int units;
    double given;
    const char* factor;
    const char* scale;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The expected values are the empty-scale and zero-factor defaults, which differ from the
  // after-change ones for metric (250, 1:250) and engineering (240, 1:20). NaN, infinity and a
  // negative factor all count as 0. The architectural radio button is hidden only for metric.
  for (const Case& c : {Case{1, 0, "96,00", "1/8\""}, Case{2, 0, "250,00", "1:250"}, Case{3, 0, "240,00", "1:20"},
                        Case{1, nan, "96,00", "1/8\""}, Case{2, inf, "250,00", "1:250"},
                        Case{3, -240, "240,00", "1:20"}}) {
    SCOPED_TRACE(c.given);
    dlg_.SetUnits(c.units);
    dlg_.SetScale("");
    dlg_.SetFactor(c.given);
    driver_.Next("dlgScale_v2")
        .Do([&](QWidget& window) {
          Opened(window);
          EXPECT_EQ(Factor(window), c.factor);
          EXPECT_EQ(Selected(window), c.scale);
          EXPECT_EQ(window.findChild<QWidget*>("rbArch")->isHidden(), c.units == 2);
        })
        .Click("btnCancel");
    EXPECT_EQ(dlg_.Execute_Int(), ui::mrCancel);
  }
  // Cancelling never reports a scale change.
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ScaleDialogsTest, TheListRunsFromTheLargestFactorToNonstandard) {
  dlg_.SetUnits(1);
  driver_.Next("dlgScale_v2")
      .Do([&](QWidget& window) {
        auto* list = Opened(window).cmbScale;
        // 27 standard scales from 1/512" down to 3", then Nonstandard last.
        ASSERT_EQ(list->count(), 28);
        EXPECT_EQ(list->itemText(0), "1/512\"");
        EXPECT_EQ(list->itemText(26), "3\"");
        EXPECT_EQ(list->itemText(27), "Nonstandard");
      })
      .Click("btnCancel");
  dlg_.Execute_Int();
}

TEST_F(ScaleDialogsTest, SwitchingFromMetricToEnglishTakesTheArchitecturalDefault) {
  dlg_.SetUnits(2);
  std::vector<int> unitChanges;
  // On the switch, the metric after-change factor 1000 gives way to the architectural 96, and the
  // units change is reported once. OK then reports a single scale change carrying the new units.
  dlg_.OnChangeUnits = [&](TdlgScale_base&, int units) { unitChanges.push_back(units); };
  driver_.Next("dlgScale_v2")
      .Do([&](QWidget& window) {
        Opened(window);
        EXPECT_EQ(Factor(window), "1000,00");
      })
      .SetChecked("rgUnitsEnglish", true)
      .Do([&](QWidget& window) {
        EXPECT_EQ(Factor(window), "96,00");
        EXPECT_EQ(Selected(window), "1/8\"");
      })
      .Click("btnOK");
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrOk);
  EXPECT_EQ(unitChanges, std::vector<int>{1});
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].scale, "1/8\"");
  EXPECT_EQ(changes_[0].factor, 96);
  EXPECT_EQ(changes_[0].units, 1);
  EXPECT_EQ(dlg_.Units(), 1);
}

TEST_F(ScaleDialogsTest, HandEntryThenTheOpeningEntryAsksBeforeReplacingTheFactor) {
  dlg_.SetUnits(1);
  driver_.Next("dlgScale_v2")
      .Do([](QWidget& window) { Opened(window); })
      .Click("btnManual")
      .Do([&](QWidget& window) {
        EXPECT_EQ(Factor(window), "120");
        EXPECT_EQ(Selected(window), "3/32\"");  // 120 lies within 10 % of 128
      })
      .Select("cmbScale", 10)  // "1/8\"", the entry selected at opening
      .Do([&](QWidget& window) { EXPECT_EQ(Factor(window), "120"); })
      .Click("btnOK");
  // This form is the one btnManual opens. It takes 10 in numFeet and OK, which gives the
  // hand-entered factor 120 checked above.
  driver_.Next("dlgGetFactor").SetText("numFeet", "10").Click("btnOK");
  // Choosing the opening entry 1/8" asks before replacing 120 with 96. The answer No keeps both
  // the factor 120 and the scale 3/32".
  dialogs_.Expect("Change scale factor to 96,00?", ui::mrNo).Type(ui::MsgDlgType::Confirmation);
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrOk);
  EXPECT_EQ(dlg_.Factor(), 120);
  EXPECT_EQ(dlg_.Scale(), "3/32\"");
}

TEST_F(ScaleDialogsTest, AnotherEntryIsTakenAtOnceAndNonstandardKeepsTheScale) {
  dlg_.SetUnits(1);
  // Another entry takes its factor with no question; picking Nonstandard afterwards keeps the
  // 1/512" scale and its factor 6144.
  driver_.Next("dlgScale_v2")
      .Do([](QWidget& window) { Opened(window); })
      .Select("cmbScale", 0)  // "1/512\""
      .Do([&](QWidget& window) { EXPECT_EQ(Factor(window), "6144,00"); })
      .Select("cmbScale", 27)  // "Nonstandard"
      .Click("btnOK");
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrOk);
  EXPECT_EQ(dlg_.Scale(), "1/512\"");
  EXPECT_EQ(dlg_.Factor(), 6144);
}

TEST_F(ScaleDialogsTest, TheVerticalRunOfADualScale) {
  dlg_.SetUnits(1);
  dlg_.SetFactor(120);
  // In the vertical run of a dual scale, the title says so, the units are locked, and the scale is
  // named from the factor 120; Execute_2 runs it. The horizontal run that follows shows its own
  // title with the units enabled.
  dlg_.DualScales = true;
  dlg_.XScale = false;
  driver_.Next("dlgScale_v2")
      .Do([&](QWidget& window) {
        TdlgScale_base& form = Opened(window);
        EXPECT_EQ(form.windowTitle(), "Vertical Scale");
        EXPECT_FALSE(form.rgUnits->isEnabled());
        EXPECT_FALSE(form.rbArch->isEnabled());
        EXPECT_EQ(form.Scale(), "3/32\"");  // named after its factor
      })
      .Click("btnOK");
  EXPECT_EQ(dlg_.Execute_2(), ui::mrOk);
  EXPECT_EQ(dlg_.Scale(), "3/32\"");

  dlg_.XScale = true;
  driver_.Next("dlgScale_v2")
      .Do([&](QWidget& window) {
        TdlgScale_base& form = Opened(window);
        EXPECT_EQ(form.windowTitle(), "Horizontal Scale");
        EXPECT_TRUE(form.rgUnits->isEnabled());
      })
      .Click("btnCancel");
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrCancel);
}

TEST_F(ScaleDialogsTest, DigitisingTheScale) {
  dlg_.SetUnits(1);
  int result = ui::mrOk;
  // The digitising handler sets metric 1:100 at factor 100 on the form when it reports OK, and
  // changes nothing when it reports Cancel.
  dlg_.OnDigitizeScale = [&](TdlgScale_base& form) {
    if (result == ui::mrOk) {
      form.SetUnits(2);
      form.SetScale("1:100");
      form.SetFactor(100);
    }
    return result;
  };
  driver_.Next("dlgScale_v2")
      .Do([](QWidget& window) { Opened(window); })
      .Click("btnDigScale")
      .Do([&](QWidget& window) {
        EXPECT_EQ(Factor(window), "100,00");
        EXPECT_EQ(Selected(window), "1:100");
      })
      .Click("btnOK");
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrOk);
  EXPECT_EQ(dlg_.Units(), 2);
  EXPECT_EQ(dlg_.Factor(), 100);

  // Cancelling the measurement cancels the scale dialog.
  result = ui::mrCancel;
  driver_.Next("dlgScale_v2").Do([](QWidget& window) { Opened(window); }).Click("btnDigScale");
  EXPECT_EQ(dlg_.Execute_Int(), ui::mrCancel);
  // Still only the change from the first run: the cancelled measurement reported none.
  EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(ScaleDialogsTest, HandEntryForms) {
  TdlgGetFactor factor;
  factor.SetINIFile(store_.filePath("settings.ini"));
  // The factor follows each field as it is typed: denominator 8 gives 96 and two feet give 192,
  // and the final entry gives 96 again.
  driver_.Next("dlgGetFactor")
      .SetText("numDenominator", "8")  // 1/8 in = 1 ft
      .Do([&](QWidget&) { EXPECT_NEAR(factor.Factor(), 96, 1e-9); })
      .SetText("numFeet", "2")
      .Do([&](QWidget&) { EXPECT_NEAR(factor.Factor(), 192, 1e-9); })
      .SetText("numInches", "1")
      .SetText("numFeet", "8")
      .Click("btnOK");
  EXPECT_EQ(factor.ShowModal(), ui::mrOk);
  EXPECT_EQ(factor.Factor(), 96);
  // Switching to metric relabels the inches field as cm, and the factor becomes 100.
  factor.SetUnits(2);
  EXPECT_EQ(factor.lblInches->text(), "cm");
  EXPECT_EQ(factor.Factor(), 100);

  TdlgGetFactorCAD cad;
  cad.SetINIFile(store_.filePath("settings.ini"));
  // OK stays disabled until numFactor holds a value; 480 is then taken as it stands.
  driver_.Next("dlgGetFactorCAD")
      .Do([&](QWidget&) { EXPECT_FALSE(cad.btnOK->isEnabled()); })  // no factor of 0
      .SetText("numFactor", "480")
      .Click("btnOK");
  EXPECT_EQ(cad.ShowModal(), ui::mrOk);
  EXPECT_EQ(cad.Factor(), 480);
}

}  // namespace
}  // namespace tallyfox
