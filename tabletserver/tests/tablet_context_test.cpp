/*
 * Drives TabletContext through its back ends under a manual clock, so replay timing moves only
 * when a test calls Advance. Replay scripts check the order of open, close and enable events, the
 * queuing of packets while the context is shut, the cap on replay time and scripted open failures.
 * The none, evdev and replay back ends are chosen by spec string, device access is checked as an
 * unprivileged user, and an evdev stream written into a pipe becomes packets and a recording that
 * reads back as a script.
 */
#include "tabletserver/tablet_context.h"

#include "platform/ui/manual_clock.h"
#include "platform/ui/replay_end.h"
#include "tabletserver/backend_evdev.h"
#include "tabletserver/backend_none.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/backend_selection.h"
#include "tabletserver/device_access.h"
#include "tabletserver/evdev_device.h"
#include "tabletserver/tablet_errors.h"
#include "tabletserver/tests/evdev_streams.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfox::tablet {
namespace {

// Every event the context raised, with the packet of each "packet ready".
class ContextFixture : public ::testing::Test {
 protected:
  // The sink reads context_->Packet() at the moment of each packet-ready event, so packets_ holds
  // the packet current then; the context is built before SetEventSink so the sink always has one
  // to read. A recordPath makes the context record the session to that file.
  void Use(std::unique_ptr<TabletBackend> backend, const QString& recordPath = {}) {
    context_ = std::make_unique<TabletContext>(std::move(backend), recordPath);
    context_->SetEventSink([this](TabletEvent event) {
      events_.push_back(event);
      if (event == kPacketReady) packets_.push_back(context_->Packet());
    });
  }
  void UseScript(const QString& text, const QString& recordPath = {}) {
    Use(std::make_unique<ReplayBackend>(ReadReplayScript(text)), recordPath);
  }

  // ScopedClock installs clock_ for the fixture's lifetime; clock_ is declared first, so it is
  // built before useClock_ and destroyed after it.
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  std::unique_ptr<TabletContext> context_;
  std::vector<TabletEvent> events_;
  std::vector<TabletPacket> packets_;
};

TEST_F(ContextFixture, OpenCloseEnableRaiseTheirEventsInsideTheCall) {
  UseScript("axes 0 1000 0 1000 1\n");
  EXPECT_EQ(context_->Open(), 0);
  EXPECT_EQ(events_, std::vector<TabletEvent>({kContextOpened}));
  EXPECT_EQ(context_->Open(), 0);  // a second open does nothing
  EXPECT_EQ(context_->Enable(false), 0);
  EXPECT_EQ(context_->Enable(false), 0);
  EXPECT_EQ(context_->Enable(true), 0);
  EXPECT_EQ(context_->Close(), 0);
  EXPECT_EQ(context_->Close(), 0);
  EXPECT_EQ(context_->Enable(true), 0);  // closed: nothing
  // Trace: Open raises opened, the second Open nothing, Enable(false) closed, its repeat nothing,
  // Enable(true) opened, Close closed, its repeat nothing, and Enable(true) on a closed context
  // nothing: four events.
  EXPECT_EQ(events_, std::vector<TabletEvent>({kContextOpened, kContextClosed, kContextOpened, kContextClosed}));
  // The two ReOpens add three events in all, the last of them an opened.
  EXPECT_EQ(context_->ReOpen(), 0);
  EXPECT_EQ(context_->ReOpen(), 0);
  EXPECT_EQ(events_.size(), 7u);
  EXPECT_EQ(events_.back(), kContextOpened);
}

TEST_F(ContextFixture, PacketsWaitForAnOpenEnabledContextAndNoneIsLost) {
  // Clears the replay-ended flag left by any earlier test, so the checks below see only this
  // replay's end.
  QCoreApplication::instance()->setProperty(ui::kReplayEndedProperty, {});
  UseScript(
      "axes 0 1000 0 1000 1\n"
      "packet 1 1 0\n"  // before the first open
      "wait 10\npacket 2 2 1\n"
      "wait 10\npacket 3 3 0\n"  // disabled
      "wait 10\npacket 4 4 2\n"
      "wait 10\npacket 5 5 0\n"  // closed
      "wait 10\npacket 6 6 0\n"
      "press 7 7 3\n");
  // Trace in ms: the open at 0 delivers packet 1, queued before it; 2 arrives at 10; 3 arrives at
  // 20 while disabled and is delivered by Enable(true); 4 arrives at 30; 5 arrives at 40 while
  // closed and is delivered by the Open; Advance(1000) then plays packet 6, the press and its
  // release from 50 to 90.
  ASSERT_EQ(context_->Open(), 0);
  clock_.Advance(10);
  context_->Enable(false);
  clock_.Advance(10);
  context_->Enable(true);
  clock_.Advance(10);
  context_->Close();
  clock_.Advance(10);
  context_->Open();
  EXPECT_FALSE(QCoreApplication::instance()->property(ui::kReplayEndedProperty).toBool());
  clock_.Advance(1000);
  // press 7 7 3 sets bit 3, so buttons 8, then releases to 0.
  const std::vector<TabletPacket> expected{{0, 1, 1}, {1, 2, 2}, {0, 3, 3}, {2, 4, 4},
                                           {0, 5, 5}, {0, 6, 6}, {8, 7, 7}, {0, 7, 7}};
  EXPECT_EQ(packets_, expected);
  EXPECT_TRUE(QCoreApplication::instance()->property(ui::kReplayEndedProperty).toBool());
  // At 1040 ms these are packet 6, the press and its release, played between 50 and 90 ms; a
  // second later none remain.
  EXPECT_EQ(context_->PacketRate(), 3);  // the last three within the last second
  clock_.Advance(1000);
  EXPECT_EQ(context_->PacketRate(), 0);
}

// A wait of 24 days plays for the hour a replay may play at most, the waits
// after it not at all: the session still delivers every packet and ends.
TEST_F(ContextFixture, AReplayPlaysForAnHourAtMost) {
  QCoreApplication::instance()->setProperty(ui::kReplayEndedProperty, {});
  UseScript(
      "axes 0 1000 0 1000 1\n"
      "wait 1000\npacket 1 1 0\n"
      "wait 2147483647\npacket 2 2 1\n"
      "wait 5000\npress 3 3 0\n");
  ASSERT_EQ(context_->Open(), 0);
  clock_.Advance(1000);
  EXPECT_EQ(packets_.size(), 1u);
  // One millisecond short of the limit nothing more has played.
  clock_.Advance(kMaxReplayPlayMs - 1001);
  EXPECT_EQ(packets_.size(), 1u);
  // Reaching kMaxReplayPlayMs delivers packet 2, then the press (bit 0, buttons 1) and its release
  // together, and the replay is marked ended.
  clock_.Advance(1);
  const std::vector<TabletPacket> expected{{0, 1, 1}, {1, 2, 2}, {1, 3, 3}, {0, 3, 3}};
  EXPECT_EQ(packets_, expected);
  EXPECT_TRUE(QCoreApplication::instance()->property(ui::kReplayEndedProperty).toBool());
}

// The open-fails step is used up by the first Open: that call returns the scripted code, raises no
// event and leaves the context closed, and the next Open succeeds.
TEST_F(ContextFixture, ScriptedOpenFailureGivesItsCodeOnce) {
  UseScript("axes 0 1000 0 1000 1\nopen-fails -4\n");
  EXPECT_EQ(context_->Open(), -4);
  EXPECT_FALSE(context_->IsOpen());
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(context_->ErrorText(-4),
            "The device is not a tablet: it has no absolute X and Y axes with tablet tool or digitizer keys. "
            "(replay script)");
  EXPECT_EQ(context_->Open(), 0);
}

TEST_F(ContextFixture, NoneHasNoDriver) {
  // NoneBackend reports a library handle of 0 and refuses Open with kNoDriver.
  Use(std::make_unique<NoneBackend>());
  EXPECT_EQ(context_->Backend().LibHandle(), 0);
  EXPECT_EQ(context_->Open(), kNoDriver);
  EXPECT_EQ(context_->ErrorText(kNoDriver), "No tablet driver is loaded.");
}

// Specs are "none", "evdev:<path>" and "replay:<path>". A bad spec still yields a back end: the
// missing device path fails at Open with kDeviceOpenFailed, the unparsable script fails at Open
// with kBackendError and the script's line message as detail, and the unknown "mouse" gives a
// detail naming it.
TEST(BackendSelectionTest, SpecsChooseTheirBackEnd) {
  QTemporaryDir dir;
  QFile bad(dir.filePath("bad.txt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("axes 0 1 0 1 1\npacket 1\n");
  bad.close();
  EXPECT_EQ(CreateBackend("none", {})->LibHandle(), 0);
  EXPECT_EQ(CreateBackend("evdev:/nonexistent/event0", {})->Open(), kDeviceOpenFailed);
  const std::unique_ptr<TabletBackend> script = CreateBackend("replay:" + bad.fileName(), {});
  EXPECT_EQ(script->Open(), kBackendError);
  EXPECT_EQ(TabletResultText(kBackendError, script->ErrorDetail(kBackendError)),
            "The tablet back end could not be set up. Replay script line 2: expected \"packet <x> <y> <buttons>\"");
  EXPECT_EQ(CreateBackend("mouse", {})->ErrorDetail(kBackendError), "Unknown tablet back end \"mouse\".");
}

TEST(BackendSelectionTest, FailedDeviceOpenKeepsItsErrno) {
  // The detail keeps the errno of the failed open, so the text ends with strerror(ENOENT) for the
  // missing path.
  EvdevBackend backend(EvdevBackend::DeviceOpener("/nonexistent/event0"), {});
  EXPECT_EQ(backend.Open(), kDeviceOpenFailed);
  EXPECT_EQ(TabletResultText(kDeviceOpenFailed, backend.ErrorDetail(kDeviceOpenFailed)),
            "The tablet device could not be opened. " + QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// An ordinary user: root's tests drop to "nobody" while the object lives.
class OrdinaryUser {
 public:
  // Only the effective user id changes, so the destructor can switch back to 0. A test not run as
  // root keeps its own user.
  OrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~OrdinaryUser() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }

 private:
  bool wasRoot_;
};

// With no tablet among the event devices, the user reads that none was
// found, and what gives access to the devices the user may not read.
TEST(DeviceAccessTest, ADeviceTheUserMayNotReadIsPassedOverAndNamedWithWhatGivesAccess) {
  QTemporaryDir dir;
  // The directory is open to everyone while the device file is readable only by its owner, so the
  // dropped user can see the file but not open it.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString device = dir.filePath("event0");
  QFile file(device);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0600), 0);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &info), 0);
  // The expected message names the file's group, read here while the test still runs as its own
  // user.
  const QString group = QString::fromLocal8Bit(::getgrgid(info.st_gid)->gr_name);
  QString denied;
  int error = 0;
  {
    OrdinaryUser user;
    // A non-root run keeps its own user, who owns the file and could read it, so no denial can be
    // shown. The skip returns from inside the block, and the OrdinaryUser destructor still runs.
    if (::geteuid() == info.st_uid) GTEST_SKIP() << "the test's user owns the device file";
    // FindTablet returns no tablet and reports the unreadable path through denied;
    // EvdevDevice::Open fails with an errno that IsAccessDenied accepts.
    EXPECT_EQ(FindTablet(dir.path(), denied), nullptr);
    EXPECT_EQ(EvdevDevice::Open(device, error), nullptr);
  }
  EXPECT_EQ(denied, device);
  EXPECT_TRUE(IsAccessDenied(error));
  EXPECT_EQ(DeviceOpenReason(device, EACCES),
            QString::fromLocal8Bit(std::strerror(EACCES)) +
                ". The udev rule 70-tallyfox-tablet.rules, in /etc/udev/rules.d or /usr/lib/udev/rules.d, gives the "
                "user at the seat access to a tablet; a member of the group \"" +
                group + "\" may read " + device + ".");
  // A device that is no evdev device (here a plain file) is passed over in silence.
  ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0644), 0);
  // Now readable, the plain file is no evdev device: FindTablet passes over it and denied comes
  // back empty, so each call sets it afresh.
  EXPECT_EQ(FindTablet(dir.path(), denied), nullptr);
  EXPECT_EQ(denied, "");
}

// A recorded event stream through a pipe, with the device written down.
class PipeSource : public EvdevSource {
 public:
  // Owns the read end of the pipe and closes it when destroyed; each Grab call is appended to the
  // fixture's grabs_, so a test can check the grab order.
  PipeSource(int fd, EvdevDeviceDescription description, std::vector<bool>& grabs)
      : fd_(fd), description_(std::move(description)), grabs_(grabs) {}
  ~PipeSource() override { ::close(fd_); }
  int Fd() const override { return fd_; }
  const EvdevDeviceDescription& Description() const override { return description_; }
  // The state read at open starts the puck at x 0 and y 45720, the top of its y range, with the
  // mouse tool key down.
  EvdevState ReadState() const override { return {0, 45720, {BTN_TOOL_MOUSE}}; }
  void Grab(bool grab) override { grabs_.push_back(grab); }

 private:
  int fd_;
  EvdevDeviceDescription description_;
  std::vector<bool>& grabs_;
};

class EvdevPipeFixture : public ContextFixture {
 protected:
  void SetUp() override {
    int fds[2];
    // Nonblocking, so reading an empty pipe returns at once instead of stalling the event loop;
    // close-on-exec keeps both ends out of child processes.
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    writeFd_ = fds[1];
    readFd_ = fds[0];
  }
  // Only the write end is closed here; once an Open has taken the read end, it belongs to the
  // PipeSource.
  void TearDown() override { ::close(writeFd_); }

  EvdevBackend::SourceOpener Opener(EvdevDeviceDescription description) {
    return [this, description](std::int32_t&, QString&) -> std::unique_ptr<EvdevSource> {
      // std::exchange hands the read end to the first source and leaves -1 behind, so one
      // descriptor is never owned twice.
      return std::make_unique<PipeSource>(std::exchange(readFd_, -1), description, grabs_);
    };
  }
  void Send(const std::vector<input_event>& events) {
    const auto bytes = static_cast<ssize_t>(events.size() * sizeof(input_event));
    // Split in two writes so that a record arrives in pieces.
    const ssize_t first = bytes / 2 + 3;
    ASSERT_EQ(::write(writeFd_, events.data(), first), first);
    // Processing events between the writes lets the context read the partial record before the
    // rest is written.
    QCoreApplication::processEvents();
    ASSERT_EQ(::write(writeFd_, reinterpret_cast<const char*>(events.data()) + first, bytes - first), bytes - first);
    QCoreApplication::processEvents();
  }

  int writeFd_ = -1;
  int readFd_ = -1;
  std::vector<bool> grabs_;
  QTemporaryDir dir_;
};

TEST_F(EvdevPipeFixture, RecordedStreamBecomesPacketsAndARecording) {
  using namespace testing;
  const QString recording = dir_.filePath("session.txt");
  // The puck's x range 0 to 60960 at 100 units per millimetre is 609.6 mm, 24 inches, so the axes
  // are reported as 0 to 24000 in inch units; y's 45720 gives 18000 the same way.
  Use(std::make_unique<EvdevBackend>(Opener(Puck()), QString()), recording);
  ASSERT_EQ(context_->Open(), 0);
  // The axes change is raised before the open event, both inside the Open call.
  EXPECT_EQ(events_, std::vector<TabletEvent>({kAxesChanged, kContextOpened}));
  EXPECT_EQ(context_->Backend().Axes(), (TabletAxes{0, 24000, 0, 18000, kUnitsInch}));
  // ABS_X 2540 is 25.4 mm, one inch, so x becomes 1000.
  Send({Abs(ABS_X, 2540), Key(BTN_LEFT, 1), Report()});
  clock_.Advance(30);
  Send({Key(BTN_LEFT, 0), Report()});
  context_->Enable(false);
  Send({Key(BTN_RIGHT, 1), Report()});  // disabled: not passed on, not queued
  context_->Enable(true);
  clock_.Advance(5);
  // ABS_Y 0 becomes 18000: the y axis is turned over, which is also why the starting y of 45720
  // gave 0.
  Send({Abs(ABS_Y, 0), Report()});
  context_->Close();
  // The last packet carries buttons 2: the right button pressed while disabled was not passed on,
  // but its held state was kept.
  const std::vector<TabletPacket> expected{{1, 1000, 0}, {0, 1000, 0}, {2, 1000, 18000}};
  EXPECT_EQ(packets_, expected);
  // Open grabs the device, disabling releases it and enabling grabs it again; Close leaves two
  // releases.
  EXPECT_EQ(grabs_, std::vector<bool>({true, false, true, false, false}));

  const ReplayScript recorded = ReadReplayScriptFile(recording);
  EXPECT_EQ(recorded.deviceName, "Test Digitizer Puck");
  EXPECT_EQ(recorded.axes, (TabletAxes{0, 24000, 0, 18000, kUnitsInch}));
  // The recording holds only delivered packets, in x y buttons order, with the clock gaps of 30
  // and 5 ms as waits and no wait before the first packet.
  EXPECT_EQ(ReplayScriptText(recorded),
            "axes 0 24000 0 18000 1\ndevice Test Digitizer Puck\n"
            "packet 1000 0 1\nwait 30\npacket 1000 0 0\nwait 5\npacket 1000 18000 2\n");
}

TEST_F(EvdevPipeFixture, TheDevicesCursorIsKnownFromItsFirstOpenAndActiveInProximity) {
  using namespace testing;
  Use(std::make_unique<EvdevBackend>(Opener(Puck()), QString()));
  // Before any open the back end knows no cursor.
  EXPECT_TRUE(context_->Backend().Cursors().empty());
  ASSERT_EQ(context_->Open(), 0);
  Send({Key(BTN_TOOL_MOUSE, 1), Report()});
  std::vector<TabletCursor> cursors = context_->Backend().Cursors();
  ASSERT_EQ(cursors.size(), 1u);
  EXPECT_EQ(cursors[0].name, "Test Digitizer Puck");
  EXPECT_GE(cursors[0].buttons, 2);
  EXPECT_TRUE(cursors[0].active);
  context_->Close();
  // Closing keeps the cursor but marks it inactive.
  cursors = context_->Backend().Cursors();
  ASSERT_EQ(cursors.size(), 1u);
  EXPECT_FALSE(cursors[0].active);
}

TEST_F(EvdevPipeFixture, ATabletWithNoResolutionNamesTheOverrideFileAndItsExample) {
  EvdevDeviceDescription puck = testing::Puck();
  // A resolution of 0 on x makes Open fail with kNoResolution.
  puck.x->resolution = 0;
  const QString overrides = dir_.filePath("tablet-overrides.ini");
  // The first path is the override file the user is told to edit; the second appears in the
  // message only as its example.
  Use(std::make_unique<EvdevBackend>(Opener(puck), overrides, "/usr/share/tallyfox/tablet-overrides.ini"));
  ASSERT_EQ(context_->Open(), kNoResolution);
  EXPECT_EQ(context_->ErrorText(kNoResolution),
            "The tablet reports no resolution; add one for it to the tablet override file. The file is " + overrides +
                "; /usr/share/tallyfox/tablet-overrides.ini is an example of it.");
}

TEST_F(EvdevPipeFixture, DeviceThatIsNoTabletDoesNotOpen) {
  EvdevDeviceDescription keyboard;
  keyboard.name = "Keyboard";
  // With only KEY_A and no axes, Open refuses with kNotATablet before grabbing the device or
  // raising any event.
  keyboard.keys = {KEY_A};
  Use(std::make_unique<EvdevBackend>(Opener(keyboard), QString()));
  EXPECT_EQ(context_->Open(), kNotATablet);
  EXPECT_TRUE(grabs_.empty());
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace tallyfox::tablet
