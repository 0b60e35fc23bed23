#pragma once
// The XTest back end for an X11 desktop: keys are faked through the XTest
// extension as if typed. They are faked only while a window of this program
// has the keyboard focus (when none has, the registered host window is
// activated, once), so they never land in another program's window. X
// delivers them to whichever of this program's windows has the focus, a
// modal takeoff window as often as not; there they are taken back and go on
// to the host window, as the host-window back end delivers keys, so that a
// modal window neither sees them nor needs to give up the focus. Without an
// X display or the extension nothing is sent.

#include "platform/keys/faked_key_return.h"
#include "platform/keys/key_sink.h"

#include <QPointer>

#include <deque>

struct _XDisplay;

namespace tallyfox::keys {

class XTestSink : public KeySink {
 public:
  XTestSink();
  ~XTestSink() override;
  XTestSink(const XTestSink&) = delete;
  XTestSink& operator=(const XTestSink&) = delete;

  void Press(int virtualKey) override;
  void Release(int virtualKey) override;
  void Pause(int ms) override;

  // False when there is no display or no XTest extension.
  bool Available() const { return display_ != nullptr; }

 private:
  void Fake(int virtualKey, bool press);
  // Whether a window of this program has the focus, after activating the
  // host window when none had and no activation has failed since.
  bool ThisProgramFocused();

  ::_XDisplay* display_ = nullptr;
  bool activationFailed_ = false;
  std::deque<FakedKey> underway_;  // on their way back from the X server
  QPointer<QObject> returner_;
};

}  // namespace tallyfox::keys
