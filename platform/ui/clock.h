#pragma once
// The clock and timers every timed behaviour uses, so that tests run time by
// hand (manual_clock.h) instead of sleeping. Code asks CurrentClock() for the
// time and for its timers; the system clock is current unless a test installs
// another with ScopedClock.

#include <QDate>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace tallyfox::ui {

class Timer {
 public:
  virtual ~Timer() = default;

  // (Re)starts the timer: it fires `intervalMs` from now, and again every
  // interval unless it is single-shot.
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;

  void SetSingleShot(bool singleShot) { singleShot_ = singleShot; }
  bool SingleShot() const { return singleShot_; }
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }

 protected:
  // Runs the callback inside the exception boundary.
  void Fire();

 private:
  bool singleShot_ = false;
  std::function<void()> callback_;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual qint64 NowMs() const = 0;
  virtual std::unique_ptr<Timer> CreateTimer() = 0;
  // Today in local time.
  virtual QDate LocalDate() const = 0;
};

Clock& CurrentClock();

// Makes `clock` current for the guard's lifetime.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace tallyfox::ui
