#pragma once
// A scripted tablet (replay_script.h). The records before the first wait
// take effect when the back end is made; the rest play from the first
// successful open on, timed by the current clock (platform/ui/clock.h), so
// tests drive it with the manual clock. Packets reach the sink as they come
// due while the context is open and enabled; while it is closed or disabled
// the replay waits, so no press is lost between takeoffs, and the
// application's kReplayHeldProperty is set meanwhile. Once the last record
// has played, the application's kReplayEndedProperty is set.

#include "platform/ui/clock.h"
#include "tabletserver/replay_script.h"
#include "tabletserver/tablet_backend.h"

#include <memory>

namespace tallyfox::tablet {

class ReplayBackend : public TabletBackend {
 public:
  explicit ReplayBackend(ReplayScript script);

  std::intptr_t LibHandle() const override { return 1; }
  bool NoTabletConnected() const override { return false; }
  QString DeviceName() const override { return script_.deviceName; }
  TabletAxes Axes() const override { return script_.axes; }
  std::vector<TabletCursor> Cursors() const override { return script_.cursors; }
  bool VirtualTablet() const override { return script_.virtualTablet; }
  std::int32_t Open() override;
  void Close() override;
  void SetEnabled(bool enabled) override;
  QString ErrorDetail(std::int32_t code) const override;

 private:
  // Plays steps until a wait, a packet while inactive, or the end.
  void Play();
  // Plays on, from the event loop, unless a wait is running.
  void Resume();

  ReplayScript script_;
  std::size_t next_ = 0;
  bool started_ = false;
  bool active_ = false;
  bool held_ = false;  // a due packet waits for the context
  std::int32_t failNextOpen_ = 0;
  std::unique_ptr<ui::Timer> timer_;
};

}  // namespace tallyfox::tablet
