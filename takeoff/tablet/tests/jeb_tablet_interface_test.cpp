/*
 * Drives TJebTabletInterface against a replayed tablet server whose packets arrive as a manual
 * clock advances, while sounds are recorded and message boxes are scripted. Start loads a script
 * of axes, waits, packets and cursor facts, then binds a new interface to the fixture's button
 * table at resolution 1000. Start also records every digitizer-button event and writes its action
 * back to LastButtonAction. The tests cover debouncing, trace mode, coordinate scaling, when
 * sounds play, presses taken by a template, reopening with a button held, cursor facts, failed
 * opens and the open-state and error paths. Two tests without the fixture check how the interface
 * is created from the registered server.
 */
#include "takeoff/tablet/jeb_tablet_interface.h"

#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/com/server_registration.h"
#include "platform/sound/recording_player.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "tabletserver/wintab_server.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using namespace com;

// The arguments of one OnDigitizerButton call, kept so a test can check them after the clock
// moves.
struct ButtonEvent {
  TMyPacket packet;
  bool bMoved;
  int action;
  int lastAction;
  int buttonNo;
};

// A replayed tablet server that the tablet interface binds in-process under
// the manual clock.
class TabletInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_.ButtonInfo()[0] = {1, 1, ""};   // Point, asterisk
    handler_.ButtonInfo()[1] = {2, 8, ""};   // Stop Digitizing, a WAV file without name
    // Sound code 8 with a name plays that file.
    handler_.ButtonInfo()[2] = {4, 8, "/sounds/delete.wav"};
  }

  // Every test calls this before it touches tablet_, which stays null until then.
  void Start(const QString& script) {
    replay_.Play(script);
    tablet_ = std::make_unique<TJebTabletInterface>();
    tablet_->SetButtonHandler(&handler_);
    tablet_->SetResolution(1000);
    tablet_->OnDigitizerButton = [this](const TMyPacket& p, bool moved, int action, int last, int no, QObject*) {
      events_.push_back({p, moved, action, last, no});
      tablet_->LastButtonAction = action;  // as the takeoff window does
    };
  }

  tablet::testing::ReplayTablet replay_;
  // Both references are bound during construction; replay_ is declared first, so it already
  // exists.
  ui::ManualClock& clock_ = replay_.Clock();
  sound::RecordingPlayer& sounds_ = replay_.Sounds();
  ui::testing::ScriptedMessageDialogs dialogs_;
  TJebButtonHandler handler_;
  std::unique_ptr<TJebTabletInterface> tablet_;
  std::vector<ButtonEvent> events_;
};

TEST_F(TabletInterfaceTest, TwoButtonChangesWithinTheDebounceProcessOnlyTheSecondOnce) {
  // Buttons go to 1 at t=10 and to 6 at t=20, then stay at 6 in a packet at t=520.
  Start("axes 0 24000 0 18000 1\nwait 10\npacket 100 200 1\nwait 10\npacket 100 200 6\nwait 500\npacket 100 200 6\n");
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  EXPECT_TRUE(tablet_->TabletOpen);
  clock_.Advance(20);
  clock_.Advance(24);
  // At t=44 nothing has fired. The event comes at t=45, 25 ms after the second change; the first
  // change is never reported.
  EXPECT_TRUE(events_.empty());
  clock_.Advance(1);
  ASSERT_EQ(events_.size(), 1u);
  // Buttons 6 has bits 1 and 2 set; the lowest, bit 1, gives button 1, and table entry 1 gives
  // action 2.
  EXPECT_EQ(events_[0].packet.pkButtons, 6u);
  EXPECT_EQ(events_[0].buttonNo, 1);
  EXPECT_EQ(events_[0].action, 2);
  // The later packet repeats the same buttons, so it brings no new event.
  clock_.Advance(1000);
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(TabletInterfaceTest, TraceModeAndStrictMovement) {
  // Two packets with no button at x=10 and x=11, then button 0 is pressed at x=11 and held while
  // the cursor moves to 21 and 22.
  Start("axes 0 24000 0 18000 1\nwait 1\npacket 10 0 0\nwait 1\npacket 11 0 0\nwait 1\npacket 11 0 1\n"
        "wait 1\npacket 21 0 1\nwait 1\npacket 22 0 1\n");
  tablet_->AllowTrace = true;
  tablet_->MinimumMove = 10;
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  clock_.Advance(100);
  // No button: every packet; then the Point press at once and every move.
  ASSERT_EQ(events_.size(), 5u);
  EXPECT_EQ(events_[0].action, kNoButtonAction);
  // Moving needs a distance greater than MinimumMove, not equal to it.
  EXPECT_FALSE(events_[0].bMoved);  // exactly MinimumMove
  EXPECT_TRUE(events_[1].bMoved);   // one count more
  EXPECT_EQ(events_[2].action, 1);
  EXPECT_EQ(events_[4].packet.pkX, 22);
  EXPECT_TRUE(events_[4].bMoved);
  EXPECT_EQ(sounds_.Played(), QStringList({"alias:SystemAsterisk"}));  // Point held: one sound
}

TEST_F(TabletInterfaceTest, ResolutionScalesTowardZero) {
  // x=12345 at resolution 100 scales to 1234.5 and y=-678 to -67.8. Both are cut toward zero, so y
  // becomes -67 rather than -68.
  Start("axes 0 24000 0 18000 1\nwait 1\npacket 12345 -678 1\n");
  tablet_->SetResolution(100);
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  clock_.Advance(100);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].packet.pkX, 1234);
  EXPECT_EQ(events_[0].packet.pkY, -67);
  // Resolution is held between 1 and 1000.
  tablet_->SetResolution(0);
  EXPECT_EQ(tablet_->Resolution(), 1);
  tablet_->SetResolution(5000);
  EXPECT_EQ(tablet_->Resolution(), 1000);
}

TEST_F(TabletInterfaceTest, SoundsOnlyOnAnActionChange) {
  Start("axes 0 24000 0 18000 1\n");
  // Button 0 plays its sound once even though it is held for two packets. Button 1 has sound code
  // 8 but no file name, so it plays nothing. Button 2 plays its file once.
  for (std::uint32_t buttons : {1u, 1u, 0u, 2u, 0u, 4u, 4u}) tablet_->ProcessPacket({buttons, 0, 0});
  EXPECT_EQ(sounds_.Played(), QStringList({"alias:SystemAsterisk", "file:/sounds/delete.wav"}));
}

TEST_F(TabletInterfaceTest, EachSoundCodePlaysItsOwnSound) {
  // A button's sound code beside what pressing it plays.
  const struct {
    std::int32_t code;
    QStringList played;
  } cases[] = {
      {0, {}},
      {1, {"alias:SystemAsterisk"}},
      {2, {"alias:SystemQuestion"}},
      {3, {"alias:SystemHand"}},
      {4, {"alias:SystemExit"}},
      {5, {"alias:SystemStart"}},
      {6, {"alias:SystemExclamation"}},
      {7, {"alias:.Default"}},
      {8, {"file:/sounds/click.wav"}},
      {9, {}},
  };
  Start("axes 0 24000 0 18000 1\n");
  for (const auto& c : cases) {
    // Only the sound code changes between cases. The release that follows each press makes the
    // next press a fresh one.
    handler_.ButtonInfo()[0] = {1, c.code, "/sounds/click.wav"};
    sounds_.Clear();
    for (std::uint32_t buttons : {1u, 0u}) tablet_->ProcessPacket({buttons, 0, 0});
    EXPECT_EQ(sounds_.Played(), c.played) << "sound code " << c.code;
  }
}

TEST_F(TabletInterfaceTest, TemplatePressUpdatesThePreviousStateWithoutAnEvent) {
  Start("axes 0 24000 0 18000 1\n");
  std::vector<bool> changes;
  // A handler that marks the packet as a command takes it: no sound and no event.
  tablet_->OnTestCommand = [&](const TMyPacket&, bool changed, bool& isCommand, QObject*) {
    changes.push_back(changed);
    isCommand = true;
  };
  tablet_->ProcessPacket({1, 5, 5});
  EXPECT_TRUE(sounds_.Played().isEmpty());
  tablet_->OnTestCommand = nullptr;
  // The press was still recorded as the previous button state, so the same buttons again are not a
  // new press, and OnTestCommand saw only one change.
  tablet_->ProcessPacket({1, 5, 5});  // no change of buttons: no new press
  EXPECT_EQ(changes, std::vector<bool>({true}));
  EXPECT_TRUE(events_.empty());
}

TEST_F(TabletInterfaceTest, FirstPressAfterATakeoffEndedWithAButtonHeldIsTaken) {
  Start("axes 0 24000 0 18000 1\nwait 10\npacket 5 5 1\nwait 100\npacket 6 6 1\n");
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  clock_.Advance(50);
  ASSERT_EQ(events_.size(), 1u);
  // CloseTablet succeeds even while the button is held down.
  ASSERT_EQ(tablet_->CloseTablet(), 0);  // the button is still held
  EXPECT_FALSE(tablet_->TabletOpen);
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  // Reopening forgets the last action, so the button still held counts as a new press, with its
  // sound played again.
  EXPECT_EQ(tablet_->LastButtonAction, kNoButtonAction);
  clock_.Advance(100);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].packet.pkX, 6);
  EXPECT_EQ(events_[1].lastAction, kNoButtonAction);
  EXPECT_EQ(sounds_.Played().size(), 2);
}

TEST_F(TabletInterfaceTest, CursorFactsComeFromTheReplayedTablet) {
  // Each cursor line gives a button count, an active flag and a name.
  Start("axes 0 24000 0 18000 1\ncursor 16 0 Puck\ncursor 4 1 Pen tip\nvirtual-tablet\n");
  EXPECT_EQ(tablet_->NumCursors(), 2);
  EXPECT_EQ(tablet_->FirstCursor(), 0);
  EXPECT_EQ(tablet_->CursorName(1), "Pen tip");
  EXPECT_FALSE(tablet_->CursorActive(0));
  EXPECT_TRUE(tablet_->CursorActive(1));
  EXPECT_EQ(tablet_->NumButtons(0), 16);
  EXPECT_EQ(tablet_->ButtonName(0, 15), "Button 15");
  // Cursor 1 has 4 buttons, so index 4 has no name.
  EXPECT_EQ(tablet_->ButtonName(1, 4), "");
  EXPECT_EQ(tablet_->NumButtons(2), 0);  // no such cursor
  EXPECT_TRUE(tablet_->VirtualTablet());
}

TEST_F(TabletInterfaceTest, FailedOpenShowsTheWintabErrorBox) {
  // The last axes field becomes Xaxis.axUnits, as the checks below show.
  Start("axes 0 24000 0 18000 2\nopen-fails -2\n");
  dialogs_.Expect("Wintab error -2 detected:\nNo tablet device was found. (replay script)")
      .Caption("Wintab Error")
      .Type(ui::MsgDlgType::Error);
  // The failing code is returned and shown in the "Wintab Error" box. The axes and XRes are still
  // set.
  EXPECT_EQ(tablet_->OpenTablet(), -2);
  EXPECT_EQ(tablet_->LibHandle(), 1);
  EXPECT_EQ(tablet_->Xaxis.axUnits, 2);
  EXPECT_EQ(tablet_->XRes, 1000);
}

TEST_F(TabletInterfaceTest, ButtonActionsAndTabletFactor) {
  Start("axes 0 24000 0 18000 1\n");
  const struct {
    std::uint32_t buttons;
    bool withTable;
    int action, buttonNo;
  } cases[] = {{0b0110, true, 2, 1}, {0, true, 12, 0}, {0b0110, false, 1, 1}, {0x80000000u, false, 31, 31}};
  for (const auto& c : cases) {
    tablet_->SetButtonHandler(c.withTable ? &handler_ : nullptr);
    int action = -1, buttonNo = -1;
    tablet_->GetButtonAction({c.buttons, 0, 0}, action, buttonNo);
    EXPECT_EQ(action, c.action) << c.buttons;
    EXPECT_EQ(buttonNo, c.buttonNo) << c.buttons;
  }
  tablet_->Units = 2;
  const RXYCoord p = tablet_->MakeRXY(100, 200);
  // Units 2 multiplies by 2.54: 100 and 200 counts give 254 and 508.
  EXPECT_DOUBLE_EQ(p.X, 254);
  EXPECT_DOUBLE_EQ(p.Y, 508);
  tablet_->Units = 1;
  tablet_->Xaxis.axUnits = 2;
  // axUnits 2 with Units 1 gives 0.3937, which is 1/2.54 rounded.
  EXPECT_DOUBLE_EQ(tablet_->TabletFactor(), 0.3937);
}

TEST_F(TabletInterfaceTest, OpenStateFollowsTheServerAndHandlerFailuresStayInTheEvent) {
  Start("axes 0 24000 0 18000 1\nwait 1\npacket 1 1 0\nwait 1\npacket 2 2 0\n");
  std::vector<bool> states;
  tablet_->OnTabletOpenChange = [&](bool open, QObject*) { states.push_back(open); };
  ASSERT_EQ(tablet_->OpenTablet(), 0);
  ASSERT_EQ(tablet_->enableTablet(false), 0);
  tablet_->IgnoreStateChange = true;
  // With IgnoreStateChange set, re-enabling raises no OnTabletOpenChange, yet TabletOpen still
  // follows the server.
  ASSERT_EQ(tablet_->enableTablet(true), 0);
  tablet_->IgnoreStateChange = false;
  EXPECT_TRUE(tablet_->TabletOpen);
  EXPECT_EQ(states, std::vector<bool>({true, false}));

  tablet_->AllowTrace = true;
  // Each exception from the handler becomes its own error box, one per packet, and PacketBusy is
  // cleared afterwards.
  tablet_->OnDigitizerButton = [](const TMyPacket&, bool, int, int, int, QObject*) { throw Exception("Point lost"); };
  dialogs_.Expect("Point lost").Type(ui::MsgDlgType::Error);
  dialogs_.Expect("Point lost").Type(ui::MsgDlgType::Error);
  clock_.Advance(10);  // both packets arrive: the first failure does not stop the second
  EXPECT_EQ(dialogs_.Pending(), 0);
  EXPECT_FALSE(tablet_->PacketBusy);
}

TEST(TabletInterfaceBindingTest, CreatesTheRegisteredServerByProgId) {
  QTemporaryDir store;
  // Both stores live in a temporary directory, so the registration made here does not outlast the
  // test.
  qputenv("XDG_CONFIG_HOME", store.filePath("user").toLocal8Bit());
  qputenv("TALLYFOX_MACHINE_REGISTRY", store.filePath("machine").toLocal8Bit());
  // With no tablet driver, opening fails with -1 and no cursors are reported.
  qputenv("TALLYFOX_TABLET", "none");
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  ASSERT_EQ(RegisterInprocServer(tablet::kWintabRegistration, TABLET_SERVER), S_OK);
  {
    ui::testing::ScriptedMessageDialogs dialogs;
    dialogs.Expect("Wintab error -1 detected:\nNo tablet driver is loaded.").Caption("Wintab Error");
    TJebTabletInterface tablet;
    EXPECT_EQ(tablet.LibHandle(), 0);
    EXPECT_TRUE(tablet.NoTabletConnected());
    EXPECT_EQ(tablet.OpenTablet(), -1);
    EXPECT_EQ(tablet.NumCursors(), 0);  // no driver, no cursors
    EXPECT_EQ(tablet.CursorName(0), "");
    EXPECT_FALSE(tablet.VirtualTablet());
    tablet.SetCtxName("Takeoff");
    EXPECT_EQ(tablet.CtxName(), "Takeoff");
  }
  CoUninitialize();
  // Cleared so that later tests see no leftover tablet setting.
  qunsetenv("TALLYFOX_TABLET");
}

TEST(TabletInterfaceBindingTest, NoServerLeavesCreate) {
  QTemporaryDir store;
  qputenv("XDG_CONFIG_HOME", store.filePath("user").toLocal8Bit());
  qputenv("TALLYFOX_MACHINE_REGISTRY", store.filePath("machine").toLocal8Bit());
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  // With an empty store nothing is registered, so creating the interface throws EOleError.
  EXPECT_THROW(TJebTabletInterface tablet, EOleError);
  CoUninitialize();
}

}  // namespace
}  // namespace tallyfox
