/*
 * Fakes key presses and releases through the XTest extension on a display connection of its own,
 * opened in the constructor and closed in the destructor. Each key is queued in underway_ before
 * it is sent, and the same queue is handed to the FakedKeyReturn filter installed on the
 * application. A press goes out only while a window of this program has the focus, and the host
 * window is activated when none has; a release always goes out.
 */
#include "platform/keys/xtest_sink.h"

#include "platform/keys/faked_key_return.h"
#include "platform/keys/pause.h"
#include "platform/keys/virtual_keys.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tallyfox::keys {
namespace {

// How long the window manager may take to give the host window the focus.
constexpr int kActivationMs = 2000;
// The focus is checked every 20 ms, which allows about 100 checks within kActivationMs.
constexpr int kActivationStepMs = 20;

}  // namespace

XTestSink::XTestSink() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
    return;
  }
  if (QCoreApplication* application = QCoreApplication::instance()) {
    // The filter is created only when a Qt application object exists; without one, no filter is
    // installed.
    returner_ = new FakedKeyReturn(underway_, application);
    application->installEventFilter(returner_);
  }
}

XTestSink::~XTestSink() {
  delete returner_.data();
  if (display_ != nullptr) XCloseDisplay(display_);
}

void XTestSink::Press(int virtualKey) { Fake(virtualKey, true); }

void XTestSink::Release(int virtualKey) { Fake(virtualKey, false); }

void XTestSink::Pause(int ms) { PauseRunningMessages(ms); }

bool XTestSink::ThisProgramFocused() {
  if (QApplication::activeWindow() != nullptr) {
    activationFailed_ = false;
    return true;
  }
  QWidget* host = HostWindow();
  // After a failed activation, nothing more is tried until a window of this program becomes active
  // again and resets the flag, so a desktop that refuses the focus costs the wait only once.
  if (host == nullptr || activationFailed_) return false;
  QWidget* window = host->window();
  window->raise();
  window->activateWindow();
  const QDeadlineTimer deadline(kActivationMs);
  while (QApplication::activeWindow() == nullptr && !deadline.hasExpired()) PauseRunningMessages(kActivationStepMs);
  activationFailed_ = QApplication::activeWindow() == nullptr;
  return !activationFailed_;
}

void XTestSink::Fake(int virtualKey, bool press) {
  if (display_ == nullptr) return;
  const VirtualKeyInfo* key = FindVirtualKey(virtualKey);
  if (key == nullptr) return;
  // A release always goes out, so that no key stays held down on the desktop.
  if (press && (HostWindow() == nullptr || !ThisProgramFocused())) return;
  const KeyCode code = XKeysymToKeycode(display_, key->keysym);
  // Keycode 0 means the current keymap has no key for this keysym, so nothing is queued or sent.
  if (code == 0) return;
  // The key is queued before the event is sent, so the entry is already waiting when the key comes
  // back.
  underway_.push_back({code, press});
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
  XFlush(display_);
}

}  // namespace tallyfox::keys
