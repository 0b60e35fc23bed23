#pragma once
// The XTest back end for an X11 desktop: keys are faked through the XTest
// extension as if typed, and are sent only while the registered host window
// is the active window (it is activated first), so they never land in
// another program's window. Without an X display or the extension nothing is
// sent.

#include "platform/keys/key_sink.h"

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
  bool HostWindowActive();

  ::_XDisplay* display_ = nullptr;
};

}  // namespace tallyfox::keys
