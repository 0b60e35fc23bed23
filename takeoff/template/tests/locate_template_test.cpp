// Locating the card on a replayed tablet through the locate dialog.
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "takeoff/template/dlg_locate_template.h"
#include "takeoff/template/jeb_template_interface_xl.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

class LocateTemplateTest : public ::testing::Test {
 protected:
  LocateTemplateTest() { handler_.ButtonInfo()[0] = {1, 0, ""}; }

  void Start(const QString& presses) {
    // The replay sets the tablet's axes first, then plays the presses the test passes in.
    replay_.Play("axes 0 24000 0 18000 1\nwait 10\n" + presses);
    tablet_ = std::make_unique<TJebTabletInterface>();
    // At 1,000 counts per inch, a card placed at true size spans 3400 by 900 counts: from (10000,
    // 5000) to (13400, 5900).
    tablet_->SetResolution(1000);
    tablet_->MinimumMove = 10;
    // This counts every call and never claims a press, so the test can check the card was not
    // consulted while being located.
    tablet_->OnTestCommand = [this](const TMyPacket&, bool, bool& command, QObject*) {
      ++tests_;
      command = false;
    };
    card_.TabletInterface = tablet_.get();
    card_.SetButtonHandler(&handler_);
    // The dialog reads and writes its settings in a file among the replay's files.
    card_.INIFile = replay_.FilePath("settings.ini");
    card_.INISection = "Template";
    card_.UseRegistry = false;
    // The dialog shows these four messages as its steps, and the cases below compare its label
    // against them.
    card_.RegisterMsg1Horiz = "Digitize the lower left corner of the \"Stop\" button.";
    card_.RegisterMsg2Horiz = "Digitize the upper right corner of the \"Section Lengths\" button.";
    card_.RegisterMsg1Vert = "Digitize the lower left corner of the \"Continuous Lengths\" button.";
    card_.RegisterMsg2Vert = "Digitize the upper right corner of the \"Stop\" button.";
  }

  tablet::testing::ReplayTablet replay_;
  ui::testing::ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  TJebButtonHandler handler_;
  std::unique_ptr<TJebTabletInterface> tablet_;
  TJebTemplateInterfaceXL card_;
  int tests_ = 0;
};

TEST_F(LocateTemplateTest, TwoCornersLocateAndEnableTheCardInEitherOrientation) {
  struct Case {
    bool vertical;
    const char* second;
    const char* first;
    const char* next;
  };
  // Each second corner is (10000, 5000) plus the layout's width and height: 3400 by 900
  // horizontal, 900 by 3400 vertical.
  for (const Case& c : {Case{false, "press 13400 5900 0\n", "Digitize the lower left corner of the \"Stop\" button.",
                             "Digitize the upper right corner of the \"Section Lengths\" button."},
                        Case{true, "press 10900 8400 0\n",
                             "Digitize the lower left corner of the \"Continuous Lengths\" button.",
                             "Digitize the upper right corner of the \"Stop\" button."}}) {
    SCOPED_TRACE(c.vertical);
    Start(QString("press 10000 5000 0\n") + c.second);
    // Reset after Start, so only calls made during locating count.
    tests_ = 0;
    // The driver runs this body when the modal dialog named dlgLocateTemplate opens.
    driver_.Next("dlgLocateTemplate").Do([&](QWidget& widget) {
      auto& dialog = static_cast<TdlgLocateTemplate&>(widget);
      EXPECT_EQ(dialog.windowTitle(), "Locate Command Template");
      // OK stays hidden until both corners are taken.
      EXPECT_TRUE(dialog.btnOK->isHidden());
      EXPECT_EQ(dialog.lblInstruction->text(), c.first);
      // This advance lets the replay deliver the first press, and the label moves to the second
      // corner.
      replay_.Clock().Advance(100);  // the first press
      EXPECT_EQ(dialog.lblInstruction->text(), c.next);
      // No click is queued, so the dialog must end on its own after the second corner for the
      // checks below to pass.
      replay_.Clock().Advance(100000);
    });
    card_.LocateCommandTemplate(c.vertical);
    EXPECT_TRUE(card_.Enabled());
    EXPECT_EQ(card_.VerticalTemplate(), c.vertical);
    EXPECT_EQ(card_.LowerLeft().X, 10000);
    EXPECT_EQ(card_.LowerLeft().Y, 5000);
    EXPECT_EQ(card_.UpperRight().X, c.vertical ? 10900 : 13400);
    EXPECT_EQ(card_.UpperRight().Y, c.vertical ? 8400 : 5900);
    EXPECT_EQ(tests_, 0);  // the card was not tested while being located
    EXPECT_TRUE(tablet_->OnTestCommand);
    // Locating leaves the card's handler on the tablet.
    EXPECT_EQ(tablet_->ButtonHandler(), &handler_);
  }
}

TEST_F(LocateTemplateTest, CancelKeepsTheCorners) {
  Start("press 10000 5000 0\npress 13400 5900 0\n");
  // A horizontal card placed first lets the test see that cancelling keeps it.
  card_.PositionCommandTemplate(false, true, RealPoint(2000, 2000), RealPoint(5400, 2900));
  // One corner is taken, then the dialog is cancelled.
  driver_.Next("dlgLocateTemplate").Do([&](QWidget&) { replay_.Clock().Advance(100); }).Click("btnCancel");
  // Vertical is requested, yet the card stays horizontal because the dialog was cancelled.
  card_.LocateCommandTemplate(true);
  EXPECT_TRUE(card_.Enabled());
  EXPECT_FALSE(card_.VerticalTemplate());
  EXPECT_EQ(card_.LowerLeft().X, 2000);
  EXPECT_EQ(card_.UpperRight().X, 5400);
}

TEST_F(LocateTemplateTest, AHeldCornerThatDriftsGivesOnlyTheFirstCorner) {
  // An area takeoff leaves tracing on; the dialog must not take the drift.
  QString drift = "packet 10000 5000 1\nwait 40\n";
  // Ten held packets, 10 counts apart, equal to MinimumMove, drift the pen from 10000 to 10100
  // before release.
  for (int i = 1; i <= 10; ++i) drift += QString("packet %1 5000 1\nwait 10\n").arg(10000 + 10 * i);
  Start(drift + "packet 10100 5000 0\nwait 40\n");
  // Tracing is on, as an area takeoff leaves it.
  tablet_->AllowTrace = true;
  driver_.Next("dlgLocateTemplate")
      .Do([&](QWidget& widget) {
        replay_.Clock().Advance(100000);
        EXPECT_EQ(static_cast<TdlgLocateTemplate&>(widget).LocatePoint0.X, 10000);
        // -1 means the second corner was never taken.
        EXPECT_EQ(static_cast<TdlgLocateTemplate&>(widget).LocatePoint1.X, -1);
      })
      .Click("btnCancel");
  card_.LocateCommandTemplate(false);
  EXPECT_FALSE(card_.TemplateLocated());
  EXPECT_TRUE(tablet_->AllowTrace);  // given back
}

TEST_F(LocateTemplateTest, WithoutATabletNothingHappens) {
  // A card with no TabletInterface assigned.
  TJebTemplateInterfaceXL card;
  EXPECT_TRUE(card.NoTabletConnected());
  card.LocateCommandTemplate(false);  // no dialog: the driver would fail the test
  EXPECT_FALSE(card.TemplateLocated());
}

}  // namespace
}  // namespace tallyfox
