#include "platform/ui/modal_result.h"
#include "platform/ui/tablet_points_wait.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/scale/dig_info.h"
#include "takeoff/scale/dlg_register_2.h"
#include "takeoff/scale/dlg_scale_2.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using tablet::testing::ReplayTablet;
using ui::testing::ModalDriver;

// An inch tablet of 24 by 18 inches at 1,000 counts per inch.
constexpr const char* kInchAxes = "axes 0 24000 0 18000 1\nwait 10\n";

// The dialogs over a replayed tablet server made active in the
// running-object table, under the manual clock. Button 0 is Point; the
// interface works at 100 counts per inch, so a raw count of 1,000 is 100.
class DigitizerDialogsTest : public ::testing::Test {
 protected:
  DigitizerDialogsTest() { handler_.ButtonInfo()[0] = {1, 0, ""}; }

  void Start(const QString& script) {
    tablet_.reset();
    replay_.Play(script);
    tablet_ = std::make_unique<TJebTabletInterface>();
    tablet_->OnDigitizerButton = [this](const TMyPacket&, bool, int, int, int, QObject*) { ++windowEvents_; };
  }

  // A dialog as the takeoff window's callers set it up.
  template <class Dialog>
  void Prepare(Dialog& dialog) {
    dialog.TabletInterface = tablet_.get();
    dialog.SetButtonHandler(&handler_);
    dialog.SetResolution(100);
    dialog.SetINIFile(replay_.FilePath("settings.ini"));
  }

  void PlayScript() { replay_.Clock().Advance(100000); }

  ReplayTablet replay_;
  ui::testing::ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  TJebButtonHandler handler_;
  std::unique_ptr<TJebTabletInterface> tablet_;
  int windowEvents_ = 0;
};

struct ScaleCase {
  int units;
  int axisUnits;     // the tablet's: 1 inch, 2 cm
  int rawDistance;   // between the two presses, in raw counts
  const char* distance;
  double factor;
  const char* scale;
};

TEST_F(DigitizerDialogsTest, ScaleDrawingGivesTheFactorAndTheNearestStandardScale) {
  const ScaleCase cases[] = {
      {1, 1, 2000, "16", 96, "1/8\""},          // 2 inches of paper for 16 feet
      {1, 1, 2000, "17", 102, "1/8\""},         // within 1.1 x 96, outside 0.9 x 128
      {1, 1, 2000, "20", 120, "3/32\""},        // the entry of 128
      {1, 1, 1000, "9.25", 111, "Nonstandard"}, // within 10 % of no entry
      {2, 2, 2000, "2", 100, "1:100"},          // 2 cm of paper for 2 metres
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.distance);
    Start(QString("axes 0 24000 0 18000 %1\nwait 10\npress 1000 1000 0\npress %2 1000 0\n")
              .arg(c.axisUnits)
              .arg(1000 + c.rawDistance));
    TdlgScale_2 dialog;
    Prepare(dialog);
    dialog.SetUnits(c.units);
    driver_.Next("dlgScale_2")
        .Do([&](QWidget&) {
          EXPECT_TRUE(dialog.btnOK->isHidden());
          PlayScript();
          EXPECT_FALSE(tablet_->TabletOpen);  // closed once the distance is asked for
          EXPECT_FALSE(dialog.btnOK->isEnabled());  // a distance of 0 gives no factor
        })
        .SetText("numDistance", c.distance)
        .Click("btnOK");
    EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
    EXPECT_NEAR(dialog.Factor, c.factor, 1e-9);
    EXPECT_EQ(dialog.Scale, c.scale);
    EXPECT_EQ(windowEvents_, 0);
    ASSERT_TRUE(tablet_->OnDigitizerButton);  // the window's handler is back
  }
}

// Instructions, the fraction calculator, and the wait for the points a
// script's host watches for.
TEST_F(DigitizerDialogsTest, ScaleDrawingFractionCalculatorAndInstructions) {
  Start(QString(kInchAxes) + "press 1000 1000 0\npress 3000 1000 0\n");
  TdlgScale_2 dialog;
  Prepare(dialog);
  dialog.SetUnits(1);
  driver_.Next("dlgScale_2")
      .Do([&](QWidget&) {
        EXPECT_EQ(dialog.lblInstruction->text(), "Please digitize two points a known distance apart.");
        EXPECT_TRUE(dialog.pnlFraction->isHidden());
        // It says it waits for tablet points until it has both.
        EXPECT_TRUE(dialog.property(ui::kWaitsForTabletPointsProperty).toBool());
        PlayScript();
        EXPECT_FALSE(dialog.property(ui::kWaitsForTabletPointsProperty).toBool());
        EXPECT_EQ(dialog.lblInstruction->text(), "Enter the distance in feet.");
        EXPECT_FALSE(dialog.pnlFraction->isHidden());
      })
      .SetText("numDistance", "12")
      .SetText("numNumerator", "3")
      .Do([&](QWidget&) { EXPECT_EQ(dialog.numDistance->value(), 12.25); })
      .Click("btnOK");
  EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
  EXPECT_NEAR(dialog.Factor, 12.25 / 2 * 12, 1e-9);
}

TEST_F(DigitizerDialogsTest, RegisterIgnoresAClickWithinMinimumMove) {
  Start(QString(kInchAxes) + "press 1000 1000 0\npress 1040 1000 0\npress 5000 1200 0\n");
  tablet_->MinimumMove = 5;
  TdlgRegister_2 dialog;
  Prepare(dialog);
  driver_.Next("dlgRegister_2").Do([&](QWidget&) {
    EXPECT_EQ(dialog.lblInstruction->text(), "Digitize the left end of a long horizontal line.\n"
                                             "(Use the top border of the drawing, if available.)");
    PlayScript();
  });
  EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
  EXPECT_EQ(dialog.RegisterPoint0.X, 100);
  EXPECT_EQ(dialog.RegisterPoint1.X, 500);
  EXPECT_EQ(dialog.RegisterPoint1.Y, 120);
  EXPECT_FALSE(tablet_->TabletOpen);
  EXPECT_EQ(windowEvents_, 0);
}

TEST_F(DigitizerDialogsTest, ABorrowedOpenTabletIsLeftOpenAndGetsItsHandlerBack) {
  Start(QString(kInchAxes) + "press 1000 1000 0\npress 3000 1000 0\npress 4000 1000 0\n");
  tablet_->SetButtonHandler(&handler_);
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  TdlgScale_2 dialog;
  Prepare(dialog);
  dialog.SetUnits(1);
  driver_.Next("dlgScale_2")
      .Do([&](QWidget&) {
        replay_.Clock().Advance(180);  // both points of the dialog, not yet the third
        EXPECT_TRUE(tablet_->TabletOpen);
      })
      .Click("btnCancel");
  EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
  EXPECT_TRUE(tablet_->TabletOpen);
  EXPECT_EQ(windowEvents_, 0);
  PlayScript();  // the last press reaches the window again
  EXPECT_GT(windowEvents_, 0);
}

TEST_F(DigitizerDialogsTest, ATabletThatCannotOpenLeavesOnlyCancel) {
  Start("axes 0 24000 0 18000 1\nopen-fails -3\n");
  dialogs_.ExpectAny().Caption("Wintab Error");
  TdlgRegister_2 dialog;
  Prepare(dialog);
  driver_.Next("dlgRegister_2").Click("btnCancel");
  EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
  EXPECT_TRUE(tablet_->OnDigitizerButton);
}

TEST_F(DigitizerDialogsTest, DigitizerInformation) {
  Start(QString("axes 0 24000 0 18000 1\ndevice Summa Tablet;USB\n"));
  TDigInfoDlg component;
  component.TabletInterface = tablet_.get();
  component.SetINIFile(replay_.FilePath("settings.ini"));
  component.SetINISection("Digitizer Information");
  component.SetUseRegistry(false);
  driver_.Next("frmDigInfo")
      .Do([](QWidget& form) {
        auto label = [&](const char* name) { return form.findChild<QLabel*>(name)->text(); };
        EXPECT_EQ(label("Label2"), "Summa Tablet");
        EXPECT_EQ(label("Label16"), "1000 per inch");
        EXPECT_EQ(label("Label4"), "24 X 18");
      })
      .Click("btnOK");
  EXPECT_TRUE(component.Execute());

  tablet_->XRes = 0;
  driver_.Next("frmDigInfo")
      .Do([](QWidget& form) { EXPECT_EQ(form.findChild<QLabel*>("Label4")->text(), "Unknown."); })
      .Key(Qt::Key_Escape);  // the form shows no Cancel button
  EXPECT_FALSE(component.Execute());
}

TEST_F(DigitizerDialogsTest, DigitizerInformationDescriptionNeedsASemicolon) {
  Start(QString("axes 0 24000 0 18000 2\ndevice Plain Tablet\n"));
  TfrmDigInfo form;
  form.TabletInterface = tablet_.get();
  form.SetINIFile(replay_.FilePath("settings.ini"));
  driver_.Next("frmDigInfo")
      .Do([&](QWidget&) {
        EXPECT_EQ(form.Label2->text(), "");
        EXPECT_EQ(form.Label18->text(), "1000 per cm");
      })
      .Click("btnOK");
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
}

}  // namespace
}  // namespace tallyfox
