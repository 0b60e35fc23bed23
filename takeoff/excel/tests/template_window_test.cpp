// The command card in the takeoff window on a replayed tablet: locating it
// from the window's menu, its squares as commands, its keys to the host and
// its settings.
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "platform/keys/key_sink.h"
#include "platform/keys/recording_sink.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ini/ini_file.h"
#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "takeoff/template/dlg_locate_template.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

// Button 0 is Point, button 1 Stop Digitizing. The card lies at
// (10000, 5000)-(13400, 5900) in the settings unless a test says otherwise.
constexpr const char* kButtons = "[Buttons]\nButton0_Action=1\nButton1_Action=2\n";
// The card's rectangle in tablet units; every square pressed below lies inside it, x 10000 to
// 13400 and y 5000 to 5900.
constexpr const char* kCard =
    "[Main]\nTemplate Left=10000\nTemplate Bottom=5000\nTemplate Right=13400\nTemplate Top=5900\n"
    "Template Enabled=1\n";
// Both axes are set before any press, and the short wait lets the component see them before the
// first point.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";
// A 4 by 3 inch rectangle: 12 square feet at 1" = 1'.
constexpr const char* kRectangle = "press 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\npress 1000 4000 0\n";
// An upper-row point of the card; pressed after a closed rectangle, it lets the area be finished.
constexpr const char* kCloseSquare = "press 10200 5700 0\n";
// A lower-row point of the card, used last in each script so the takeoff ends and Digitize_*
// returns mrOk.
constexpr const char* kStopSquare = "press 10200 5200 0\n";

class TemplateWindowTest : public ::testing::Test {
 protected:
  // The settings file is written and closed before the replay starts and before StartedComponent
  // reads it; calling Start again replaces digitizer_, destroying the previous component.
  void Start(const QString& script, const QString& settings = QString(kButtons) + kCard) {
    QFile file(replay_.FilePath("settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings.toUtf8());
    file.close();
    replay_.Play(script);
    digitizer_ = testing::StartedComponent(replay_.FilePath("settings.ini"));
  }
  TfrmDigCtrl_xl& Window() { return *digitizer_->Window(); }
  // Reopens the file on each call, so it sees what the window wrote when it closed; "absent" tells
  // a missing key from an empty one.
  QString Setting(const char* key) {
    return ini::IniFile::Open(replay_.FilePath("settings.ini"))->ReadString(u"Main", QString(key), "absent");
  }

  // replay_ must come before clock_, which binds to replay_.Clock(), because members are built in
  // declaration order.
  tablet::testing::ReplayTablet replay_;
  ui::ManualClock& clock_ = replay_.Clock();
  ui::testing::ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  keys::RecordingSink keys_;
  // Declared after keys_ so the sink exists when it is bound; digitizer_ comes last, so it is
  // destroyed first, before the sink and the replay.
  keys::ScopedKeySink useKeys_{keys_};
  std::unique_ptr<TJebDigitizer_InterfaceXL> digitizer_;
};

TEST_F(TemplateWindowTest, TheButtonTableKeepsTheSettingsFileAndNamesItsRegistryKey) {
  Start(kAxes);
  const TJebButtonHandler& buttons = *Window().ButtonHandler();
  EXPECT_FALSE(buttons.UseRegistry());
  // The key is named even though UseRegistry is false; the table itself comes from the settings
  // file.
  EXPECT_EQ(buttons.ButtonKey(), "\\software\\quenbridge\\tallyfoxxl\\buttons");
  // Button1_Action=2 in kButtons, read back through the table.
  EXPECT_EQ(buttons.ButtonInfo()[1].Action, 2);
}

TEST_F(TemplateWindowTest, AnAreaClosedAndStoppedFromTheCard) {
  Start(QString(kAxes) + kRectangle + kCloseSquare + kStopSquare);
  ASSERT_TRUE(Window().CommandTemplateEnabled());
  // A large advance plays the whole script inside the window's modal loop.
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(100000); });
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  EXPECT_NEAR(area, 12, 1e-9);
  EXPECT_EQ(replay_.Sounds().Played().count("alias:SystemAsterisk"), 2);
}

// The 4 by 3 rectangle gives 12; the press at (11200, 5700) makes the next figure negative, and
// the 1 by 1 inch square from (2000, 2000) to (3000, 3000) takes off 1 square foot, so 12 − 1 =
// 11.
TEST_F(TemplateWindowTest, TheNegativeSquareDeductsTheNextFigure) {
  Start(QString(kAxes) + kRectangle + kCloseSquare + "press 11200 5700 0\n" +
        "press 2000 2000 0\npress 3000 2000 0\npress 3000 3000 0\npress 2000 3000 0\n" + kCloseSquare + kStopSquare);
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(100000); });
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  EXPECT_NEAR(area, 11, 1e-9);
}

// Only the presses at (1000, 1000) and (2000, 1000) count; the card press between them adds
// nothing to the count or to the compressed drawing, so both stay at two.
TEST_F(TemplateWindowTest, ACommandTheModeDisablesDoesNothing) {
  // Arc has no meaning in a count: the press is the card's and runs nothing.
  Start(QString(kAxes) + "press 1000 1000 0\npress 10700 5200 0\npress 2000 1000 0\n" + kStopSquare);
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) {
    ASSERT_FALSE(Window().actArc->isEnabled());
    clock_.Advance(100000);
  });
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(digitizer_->compressDrawing().count("\r\n3,"), 2);
}

// The settings carry only kButtons, so the card starts unlocated; each case locates it from the
// Options menu, and the close and stop presses then hit squares of the layout just located.
TEST_F(TemplateWindowTest, LocatingFromTheMenuDuringATakeoffThenPressingSquares) {
  struct Case {
    const char* item;
    const char* right;
    const char* corners;
    const char* prompt1;
    const char* prompt2;
    const char* close;
    const char* stop;
  };
  // Horizontal: the upper right corner is (13400, 5900). Vertical: the corner is (10900, 8400), so
  // the squares move to x 10200 and 10700 at y 8200.
  const Case cases[] = {
      {"mnuOptTemplateLocateHorizontal", "13400", "press 10000 5000 0\npress 13400 5900 0\n",
       "Digitize the lower left corner of the \"Stop\" button.",
       "Digitize the upper right corner of the \"Section Lengths\" button.", kCloseSquare, kStopSquare},
      {"mnuOptTemplateLocateVertical", "10900", "press 10000 5000 0\npress 10900 8400 0\n",
       "Digitize the lower left corner of the \"Continuous Lengths\" button.",
       "Digitize the upper right corner of the \"Stop\" button.", "press 10200 8200 0\n", "press 10700 8200 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Start(QString(kAxes) + c.corners + kRectangle + c.close + c.stop, kButtons);
    EXPECT_FALSE(Window().CommandTemplateLocated());
    // Triggering the menu item opens dlgLocateTemplate, which the driver handles as the next
    // modal.
    driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
      window.findChild<QAction*>(c.item)->trigger();
      clock_.Advance(100000);
    });
    driver_.Next("dlgLocateTemplate").Do([&](QWidget& dialog) {
      QLabel* prompt = dialog.findChild<QLabel*>("lblInstruction");
      EXPECT_EQ(prompt->text(), c.prompt1);
      // Each 100 ms advance lets the replay deliver one corner press; the first moves the prompt
      // from the lower left corner to the upper right one.
      clock_.Advance(100);
      EXPECT_EQ(prompt->text(), c.prompt2);
      clock_.Advance(100);
    });
    double area = -1;
    EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
    EXPECT_NEAR(area, 12, 1e-9);
    EXPECT_TRUE(Window().CommandTemplateEnabled());
    // The saved right edge is the x of the second corner pressed: 13400 or 10900.
    EXPECT_EQ(Setting("Template Right"), c.right);
    EXPECT_EQ(Setting("Template Enabled"), "1");
  }
}

// The extra press at (3000, 7000) adds a fifth corner. The delete square is then held for twenty
// packets, yet only that corner is removed, so the rectangle's 12 square feet remain.
TEST_F(TemplateWindowTest, AHeldDeleteLastPointInAnAreaDeletesOnePoint) {
  QString held = "packet 10700 5700 1\nwait 10\n";
  // Pen-down packets at x 10710 to 10890 in steps of 10, each 10 ms apart, after the first at
  // 10700; the pen lifts at 10900.
  for (int i = 1; i < 20; ++i) held += QString("packet %1 5700 1\nwait 10\n").arg(10700 + 10 * i);
  held += "packet 10900 5700 0\nwait 40\n";
  Start(QString(kAxes) + kRectangle + "press 3000 7000 0\n" + held + kCloseSquare + kStopSquare);
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(100000); });
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  EXPECT_NEAR(area, 12, 1e-9);
}

TEST_F(TemplateWindowTest, EnableWhileDigitizingFollowsTheTabletAndIsKept) {
  Start(QString(kAxes) + "press 1000 1000 0\n",
        QString(kButtons) + kCard + "Template Enabled while Digitizing=1\n");
  // With the while-digitizing option set, the card is enabled only once a takeoff is running.
  EXPECT_FALSE(Window().CommandTemplateEnabled());  // "Template Enabled" is not read
  EXPECT_TRUE(Window().mnuOptTemplateEnableWhile->isChecked());
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) {
    EXPECT_TRUE(Window().CommandTemplateEnabled());
    Window().actSuspendDrawing->trigger();
    EXPECT_FALSE(Window().CommandTemplateEnabled());
    Window().actResumeDrawing->trigger();
    EXPECT_TRUE(Window().CommandTemplateEnabled());
    clock_.Advance(100000);
    // The count has one point and no stop press, so the takeoff is ended directly.
    Window().StopDigitizing();
  });
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(Setting("Template Enabled while Digitizing"), "1");
  // On close the window writes Template Enabled as 0 but keeps the while-digitizing flag and the
  // card's position.
  EXPECT_EQ(Setting("Template Enabled"), "0");
  EXPECT_EQ(Setting("Template Left"), "10000");
}

TEST_F(TemplateWindowTest, TheMenuShowsTheCardsStateAndEnableTogglesIt) {
  Start(kAxes);
  QMenu& menu = *Window().mnuOptTemplate;
  // Emitting aboutToShow runs the menu's refresh of its checks without opening the menu.
  emit menu.aboutToShow();
  EXPECT_TRUE(Window().mnuOptTemplateLocateHorizontal->isChecked());
  EXPECT_FALSE(Window().mnuOptTemplateLocateVertical->isChecked());
  // Checked because kCard sets Template Enabled=1.
  EXPECT_TRUE(Window().mnuOptTemplateEnable->isChecked());
  Window().mnuOptTemplateEnable->trigger();
  EXPECT_FALSE(Window().CommandTemplateEnabled());
  Window().mnuOptTemplateEnableWhile->trigger();
  emit menu.aboutToShow();
  // After the enable toggle and a toggle of the while-digitizing item, the refreshed menu still
  // shows Enable unchecked.
  EXPECT_FALSE(Window().mnuOptTemplateEnable->isChecked());
}

TEST_F(TemplateWindowTest, KeysOfTheCardWhileTheWindowIsHidden) {
  Start(kAxes);
  QWidget host;
  // Keys from the card go to this host window while the takeoff window is hidden.
  keys::SetHostWindow(&host);
  TJebTemplateInterfaceXL& card = *Window().TemplateInterface;
  const auto keysOf = [&](TTemplateCommand command) {
    keys_.Clear();
    card.RunCommand(command);
    // Lets queued key events reach the recording sink before its list is read.
    QCoreApplication::processEvents();
    return keys_.Events();
  };
  EXPECT_EQ(keysOf(TTemplateCommand::DeleteLastPoint), QStringList({"down:8", "up:8", "wait:100"}));
  EXPECT_EQ(keysOf(TTemplateCommand::Negative), QStringList({"down:109", "up:109", "wait:100"}));
  // Arc sends no keys to the host.
  EXPECT_TRUE(keysOf(TTemplateCommand::Arc).isEmpty());
  EXPECT_EQ(keysOf(TTemplateCommand::Count),
            QStringList({"down:18", "down:90", "up:90", "up:18", "down:67", "up:67"}));
  // With this host version set, Count sends a longer sequence with a 100 ms wait after each chord.
  Window().ExcelVersion = "14.0";
  EXPECT_EQ(keysOf(TTemplateCommand::Count),
            QStringList({"down:16", "down:18", "down:88", "up:88", "up:16", "up:18", "wait:100",  //
                         "down:16", "down:89", "up:89", "up:16", "wait:100",                       //
                         "down:49", "up:49", "wait:100",                                           //
                         "down:16", "down:67", "up:67", "up:16", "wait:100"}));
  // host is a local widget and is destroyed at the end of the test, so the host pointer is cleared
  // first.
  keys::SetHostWindow(nullptr);
}

}  // namespace
}  // namespace tallyfox
