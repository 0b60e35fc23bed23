#pragma once
// A clock that moves only when told: Advance fires every timer that falls due
// in the step, in the order they fall due, each with NowMs() at its due time.
// Tests and the replay tablet use it for timing without sleeping.
//
//   ManualClock clock;
//   ScopedClock use(clock);
//   ... code under test starts a 25 ms single-shot timer ...
//   clock.Advance(24);   // nothing fires
//   clock.Advance(1);    // the timer fires now

#include "platform/ui/clock.h"

#include <vector>

namespace tallyfox::ui {

class ManualClock : public Clock {
 public:
  ManualClock() = default;
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  qint64 NowMs() const override { return now_; }
  std::unique_ptr<Timer> CreateTimer() override;
  // The date stays where it is set (1 January 2000 at first); Advance does
  // not move it.
  QDate LocalDate() const override { return date_; }
  void SetLocalDate(QDate date) { date_ = date; }

  // Moves the time forward by `ms` (a negative step does nothing). A repeating
  // timer of interval 0 fires once per millisecond of the step.
  void Advance(qint64 ms);

 private:
  class ManualTimer;

  std::vector<ManualTimer*> timers_;
  qint64 now_ = 0;
  qint64 nextStartOrder_ = 0;
  QDate date_{2000, 1, 1};
};

}  // namespace tallyfox::ui
