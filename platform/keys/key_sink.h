#pragma once
// Key-sequence injection into the host's window. Keys are Windows virtual-key
// codes (16 Shift, 17 Ctrl, 18 Alt, 'A' to 'Z', '0' to '9', ...), pressed and
// released one event at a time. Every event goes through one replaceable
// sink: the host-window back end (default), the XTest back end for an X11
// desktop (TALLYFOX_KEYS=xtest), or a recorder that tests install with
// ScopedKeySink.
//
// Keys only ever reach the window registered with SetHostWindow (the host's
// main window); with none registered they go nowhere, never to whichever
// window happens to have the focus.

class QWidget;

namespace tallyfox::keys {

class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void Press(int virtualKey) = 0;
  virtual void Release(int virtualKey) = 0;
  // Waits `ms` milliseconds while pending messages run (once when `ms` <= 0).
  virtual void Pause(int ms) = 0;
};

// The sink in use: the one a test installed, else the back end that
// TALLYFOX_KEYS names ("xtest"), else the host-window back end.
KeySink& CurrentKeySink();

// Makes `sink` current for the guard's lifetime.
class ScopedKeySink {
 public:
  explicit ScopedKeySink(KeySink& sink);
  ~ScopedKeySink();
  ScopedKeySink(const ScopedKeySink&) = delete;
  ScopedKeySink& operator=(const ScopedKeySink&) = delete;

 private:
  KeySink* previous_;
};

// The window that receives keys; nullptr unregisters. The registration is
// dropped by itself when the window is destroyed.
void SetHostWindow(QWidget* window);
QWidget* HostWindow();

}  // namespace tallyfox::keys
