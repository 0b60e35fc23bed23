/*
 * Tests timers on a manual clock: firing order by due time, restarting, stopping, destroying a
 * timer from inside its own callback, and a timer that outlives its clock. It also checks a system
 * clock timer fired from the Qt event loop whose thrown Exception is reported as an error dialog
 * through ScriptedMessageDialogs. The last test covers nested busy guards.
 */
#include "platform/ui/clock.h"

#include "platform/base/exception.h"
#include "platform/ui/guard_flag.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox::ui {
namespace {

TEST(ManualClockTest, FiresDueTimersInOrderAtTheirDueTimes) {
  ManualClock clock;
  // ScopedClock makes CurrentClock return the manual clock, so timers created through CurrentClock
  // move only with clock.Advance.
  ScopedClock use(clock);
  std::vector<std::pair<char, qint64>> fired;
  auto debounce = CurrentClock().CreateTimer();
  debounce->SetSingleShot(true);
  debounce->SetCallback([&] { fired.emplace_back('d', clock.NowMs()); });
  auto ticker = CurrentClock().CreateTimer();
  ticker->SetCallback([&] { fired.emplace_back('t', clock.NowMs()); });
  debounce->Start(25);
  ticker->Start(10);

  // From 0 to 24 the ticker fires at 10 and 20; the debounce, due at 25, does not fire yet.
  clock.Advance(24);
  const std::vector<std::pair<char, qint64>> first = {{'t', 10}, {'t', 20}};
  EXPECT_EQ(fired, first);
  // Advancing to 40 fires in due order: the ticker at 30 and 40, with the debounce at 25 ahead of
  // them. The single-shot debounce then ends inactive.
  clock.Advance(16);
  const std::vector<std::pair<char, qint64>> all = {{'t', 10}, {'t', 20}, {'d', 25}, {'t', 30}, {'t', 40}};
  EXPECT_EQ(fired, all);
  EXPECT_FALSE(debounce->IsActive());
  EXPECT_TRUE(ticker->IsActive());
  EXPECT_EQ(clock.NowMs(), 40);
}

TEST(ManualClockTest, RestartStopAndDestructionInsideACallback) {
  ManualClock clock;
  int fired = 0;
  auto timer = clock.CreateTimer();
  timer->SetSingleShot(true);
  timer->Start(10);
  clock.Advance(5);
  timer->Start(10);  // restarts from now: due at 15
  timer->SetCallback([&] {
    ++fired;
    // The timer is destroyed while its own callback runs; the test expects the clock to survive
    // this.
    timer.reset();
  });
  // At 14 the restarted timer, due at 15, has not fired; one more millisecond fires it.
  clock.Advance(9);
  EXPECT_EQ(fired, 0);
  clock.Advance(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer, nullptr);

  auto stopped = clock.CreateTimer();
  stopped->SetCallback([&] { ++fired; });
  stopped->Start(1);
  stopped->Stop();
  clock.Advance(100);
  EXPECT_EQ(fired, 1);
}

TEST(ManualClockTest, ATimerOutlivingItsClockStaysInactive) {
  std::unique_ptr<Timer> timer;
  {
    ManualClock clock;
    timer = clock.CreateTimer();
  }
  // The clock was destroyed in the block above, so Start must leave the timer inactive.
  timer->Start(10);
  EXPECT_FALSE(timer->IsActive());
}

TEST(SystemClockTest, ATimerFiresFromTheEventLoopAndItsFailureIsShown) {
  testing::ScriptedMessageDialogs dialogs;
  dialogs.Expect("tick failed").Type(MsgDlgType::Error);
  auto timer = CurrentClock().CreateTimer();
  timer->SetSingleShot(true);
  bool fired = false;
  timer->SetCallback([&] {
    fired = true;
    throw Exception("tick failed");
  });
  timer->Start(1);
  QElapsedTimer waited;
  waited.start();
  while (!fired && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(timer->IsActive());
}

TEST(GuardFlagTest, GuardsNestAndClearTheFlagWhenTheOutermostEnds) {
  BusyFlag busy;
  EXPECT_FALSE(busy.IsSet());
  {
    BusyGuard outer(busy);
    {
      BusyGuard inner(busy);
      EXPECT_TRUE(busy.IsSet());
    }
    EXPECT_TRUE(busy.IsSet());
  }
  EXPECT_FALSE(busy.IsSet());
}

}  // namespace
}  // namespace tallyfox::ui
