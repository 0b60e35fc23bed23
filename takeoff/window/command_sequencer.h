#pragma once
// Keeps the takeoff window's commands in the order they arrived. Adding a
// point lets pending messages run, so a tablet packet or a key command can
// arrive while the point before it is only half handled. A command that
// arrives while pending messages run waits, and runs once the command that
// let them run has finished; the commands a running command calls itself run
// at once.

#include <deque>
#include <exception>
#include <functional>
#include <utility>

namespace tallyfox {

class TCommandSequencer {
 public:
  using FailureHandler = std::function<void(std::exception_ptr)>;

  // A queued command's failure goes to `showFailure`: the command that
  // queued it has long returned to its caller.
  explicit TCommandSequencer(FailureHandler showFailure) : showFailure_(std::move(showFailure)) {}

  // Runs the command now, or queues it while pending messages run inside
  // another command. Queued commands are events of their own: a failure of
  // one is shown and the next still runs.
  void Run(std::function<void()> command);

  // Runs `letMessagesRun` (which lets pending messages run); commands that
  // arrive meanwhile wait.
  void WhileMessagesRun(const std::function<void()>& letMessagesRun);

  bool Running() const { return depth_ > 0; }
  int Waiting() const { return static_cast<int>(waiting_.size()); }

 private:
  void RunWaiting();

  FailureHandler showFailure_;
  int depth_ = 0;
  int messagesRunning_ = 0;
  std::deque<std::function<void()>> waiting_;
};

}  // namespace tallyfox
