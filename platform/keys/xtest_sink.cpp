#include "platform/keys/xtest_sink.h"

#include "platform/keys/pause.h"
#include "platform/keys/virtual_keys.h"

#include <QApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tallyfox::keys {

XTestSink::XTestSink() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XTestSink::~XTestSink() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void XTestSink::Press(int virtualKey) { Fake(virtualKey, true); }

void XTestSink::Release(int virtualKey) { Fake(virtualKey, false); }

void XTestSink::Pause(int ms) { PauseRunningMessages(ms); }

bool XTestSink::HostWindowActive() {
  QWidget* host = HostWindow();
  if (host == nullptr) return false;
  QWidget* window = host->window();
  if (QApplication::activeWindow() != window) {
    window->raise();
    window->activateWindow();
    QApplication::processEvents();
  }
  return QApplication::activeWindow() == window;
}

void XTestSink::Fake(int virtualKey, bool press) {
  if (display_ == nullptr) return;
  const VirtualKeyInfo* key = FindVirtualKey(virtualKey);
  if (key == nullptr) return;
  // A release always goes out, so that no key stays held down on the desktop.
  if (press && !HostWindowActive()) return;
  const KeyCode code = XKeysymToKeycode(display_, key->keysym);
  if (code == 0) return;
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
  XFlush(display_);
}

}  // namespace tallyfox::keys
