/*
 * A test clock whose timers add themselves to the clock's list when created and remove themselves
 * when destroyed. If the clock is destroyed first, it nulls their back pointers and Start then
 * does nothing. Advance repeatedly picks the active timer with the earliest due time, breaking
 * ties by start order, moves now_ to that time and expires it. It stops when no timer falls due
 * within the step, so timers that handlers start or restart are picked up in the same step.
 */
#include "platform/ui/manual_clock.h"

#include <algorithm>
#include <tuple>

namespace tallyfox::ui {

class ManualClock::ManualTimer : public Timer {
 public:
  explicit ManualTimer(ManualClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
  ~ManualTimer() override {
    if (clock_ != nullptr) std::erase(clock_->timers_, this);
  }

  void Start(int intervalMs) override {
    if (clock_ == nullptr) return;
    interval_ = std::max(intervalMs, 0);
    due_ = clock_->now_ + interval_;
    startOrder_ = clock_->nextStartOrder_++;
    active_ = true;
  }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }

  // Called when the time reaches the due time.
  void Expire() {
    if (SingleShot()) {
      active_ = false;
    } else {
      // The due time moves by at least 1 ms, so an interval-0 timer cannot fire endlessly at a
      // single instant.
      due_ += std::max<qint64>(interval_, 1);
    }
    Fire();
  }

  ManualClock* clock_;
  qint64 interval_ = 0;
  qint64 due_ = 0;
  qint64 startOrder_ = 0;
  bool active_ = false;
};

ManualClock::~ManualClock() {
  for (ManualTimer* timer : timers_) timer->clock_ = nullptr;
}

std::unique_ptr<Timer> ManualClock::CreateTimer() { return std::make_unique<ManualTimer>(this); }

void ManualClock::Advance(qint64 ms) {
  if (ms <= 0) return;
  const qint64 target = now_ + ms;
  for (;;) {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_) {
      if (!timer->active_ || timer->due_ > target) continue;
      if (next == nullptr ||
          std::tie(timer->due_, timer->startOrder_) < std::tie(next->due_, next->startOrder_)) {
        next = timer;
      }
    }
    if (next == nullptr) break;
    // max keeps the time from moving backwards.
    now_ = std::max(now_, next->due_);
    next->Expire();
  }
  // The clock ends at the target even when the last timer fell due earlier.
  now_ = target;
}

}  // namespace tallyfox::ui
