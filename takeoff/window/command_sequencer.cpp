#include "takeoff/window/command_sequencer.h"

#include <utility>

namespace tallyfox {

namespace {

// Counts one level in for a scope, also when it is left by a failure.
class Level {
 public:
  explicit Level(int& depth) : depth_(depth) { ++depth_; }
  ~Level() { --depth_; }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  int& depth_;
};

}  // namespace

void TCommandSequencer::Run(std::function<void()> command) {
  if (messagesRunning_ > 0) {
    waiting_.push_back(std::move(command));
    return;
  }
  try {
    Level level(depth_);
    command();
  } catch (...) {
    // The failure goes to the caller; what waited for the command still runs.
    if (depth_ == 0) RunWaiting();
    throw;
  }
  if (depth_ == 0) RunWaiting();
}

void TCommandSequencer::WhileMessagesRun(const std::function<void()>& letMessagesRun) {
  {
    Level level(messagesRunning_);
    letMessagesRun();
  }
  if (depth_ == 0) RunWaiting();
}

void TCommandSequencer::RunWaiting() {
  while (!waiting_.empty() && depth_ == 0 && messagesRunning_ == 0) {
    std::function<void()> next = std::move(waiting_.front());
    waiting_.pop_front();
    Level level(depth_);
    try {
      next();
    } catch (...) {
      showFailure_(std::current_exception());
    }
  }
}

}  // namespace tallyfox
