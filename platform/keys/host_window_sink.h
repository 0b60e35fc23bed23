#pragma once
// The host-window back end: every key becomes a Qt key event delivered
// straight to the registered host window, with the modifiers this sink holds
// down at that moment and the text the key types on a United Kingdom
// keyboard.

#include "platform/keys/key_sink.h"

#include <Qt>

namespace tallyfox::keys {

class HostWindowSink : public KeySink {
 public:
  void Press(int virtualKey) override;
  void Release(int virtualKey) override;
  void Pause(int ms) override;

 private:
  void Deliver(int virtualKey, bool press);

  Qt::KeyboardModifiers held_;
};

}  // namespace tallyfox::keys
