#pragma once
// A replayed tablet server for tests of anything that binds the tablet
// through TJebTabletInterface (takeoff windows, scale and digitizer dialogs,
// the control form). It keeps the settings stores in a temporary folder,
// starts COM on the thread, registers the tablet server's class and makes a
// replay server the active one, so the tablet interface binds it in-process.
// Time runs on a manual clock and sounds are recorded.
//
//   class MyTest : public ::testing::Test {
//    protected:
//     tablet::testing::ReplayTablet replay_;  // first: it outlives what binds it
//     std::unique_ptr<TJebDigitizer_InterfaceXL> digitizer_;
//   };
//   TEST_F(MyTest, ACount) {
//     replay_.Play("axes 0 24000 0 18000 1\npress 1000 1000 0\n");
//     digitizer_ = std::make_unique<TJebDigitizer_InterfaceXL>();  // binds it
//     // ...and inside the modal window (a ModalDriver step):
//     replay_.Clock().Advance(100000);  // plays the whole script
//   }
//
// Play before creating the object that binds the tablet; each Play replaces
// the active server for the objects created after it.

#include "platform/sound/recording_player.h"
#include "platform/ui/manual_clock.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace tallyfox::tablet {
class TabletBackend;
}

namespace tallyfox::tablet::testing {

class ReplayTablet {
 public:
  ReplayTablet();
  ~ReplayTablet();
  ReplayTablet(const ReplayTablet&) = delete;
  ReplayTablet& operator=(const ReplayTablet&) = delete;

  // Makes a server replaying the script (tabletserver/replay_script.h) the
  // active tablet server.
  void Play(const QString& script);
  // Makes a server without a tablet driver (the none back end) the active one.
  void PlayNoDriver();
  // Makes a server over `backend` the active tablet server.
  void Activate(std::unique_ptr<TabletBackend> backend);

  // A path in the temporary folder, e.g. for a settings file.
  QString FilePath(const QString& name) const { return store_.filePath(name); }
  ui::ManualClock& Clock() { return clock_; }
  sound::RecordingPlayer& Sounds() { return sounds_; }

 private:
  void Revoke();

  QTemporaryDir store_;
  bool comStarted_ = false;
  std::uint32_t registration_ = 0;
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  sound::RecordingPlayer sounds_;
  sound::ScopedSoundPlayer useSounds_{sounds_};
};

}  // namespace tallyfox::tablet::testing
