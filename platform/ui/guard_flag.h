#pragma once
// Busy and inhibit flags. A window command that opens a dialog holds a busy
// guard for its duration (OK, Cancel and a second command do nothing while
// the flag is set); a refresh of controls from the model holds an inhibit
// guard so that the controls' change handlers do not write back. Guards nest.

namespace tallyfox::ui {

class GuardFlag {
 public:
  bool IsSet() const { return depth_ > 0; }

 private:
  friend class FlagGuard;
  int depth_ = 0;
};

class FlagGuard {
 public:
  explicit FlagGuard(GuardFlag& flag) : flag_(flag) { ++flag_.depth_; }
  ~FlagGuard() { --flag_.depth_; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  GuardFlag& flag_;
};

using BusyFlag = GuardFlag;
using BusyGuard = FlagGuard;
using InhibitFlag = GuardFlag;
using InhibitGuard = FlagGuard;

}  // namespace tallyfox::ui
