/*
 * Provides the real Clock and Timer over QElapsedTimer and QTimer, plus a process-wide pointer to
 * the installed clock. CurrentClock returns the installed clock, or a static system clock when
 * none is installed. ScopedClock swaps that pointer in and restores it. Timer callbacks run
 * through Fire, which routes them into the exception boundary.
 */
#include "platform/ui/clock.h"

#include "platform/ui/exception_boundary.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tallyfox::ui {
namespace {

class SystemTimer : public Timer {
 public:
  SystemTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    // The timeout runs Fire, so a callback's exception is shown and never reaches the event loop.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
  }
  void Start(int intervalMs) override {
    // The single-shot flag is read at each Start, so changing it takes effect on the next Start.
    timer_.setSingleShot(SingleShot());
    timer_.start(intervalMs);
  }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

class SystemClock : public Clock {
 public:
  // Started once at construction, so NowMs counts from the first use of the system clock.
  SystemClock() { elapsed_.start(); }
  qint64 NowMs() const override { return elapsed_.elapsed(); }
  std::unique_ptr<Timer> CreateTimer() override { return std::make_unique<SystemTimer>(); }
  QDate LocalDate() const override { return QDate::currentDate(); }

 private:
  QElapsedTimer elapsed_;
};

Clock* current = nullptr;

}  // namespace

void Timer::Fire() {
  // A copy: the callback may destroy this timer.
  if (std::function<void()> callback = callback_) Guarded(callback);
}

Clock& CurrentClock() {
  static SystemClock system;
  return current != nullptr ? *current : system;
}

// Guards nest: each restores the clock current before it, so they must end in reverse order of
// creation.
ScopedClock::ScopedClock(Clock& clock) : previous_(current) { current = &clock; }

ScopedClock::~ScopedClock() { current = previous_; }

}  // namespace tallyfox::ui
