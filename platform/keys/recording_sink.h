#pragma once
// A sink that delivers nothing and keeps every event in order as
// "down:<vk>", "up:<vk>" and "wait:<ms>". Its pause lets pending messages run
// once, so that handlers that run during a wait are exercised.

#include "platform/keys/key_sink.h"

#include <QStringList>

namespace tallyfox::keys {

class RecordingSink : public KeySink {
 public:
  void Press(int virtualKey) override;
  void Release(int virtualKey) override;
  void Pause(int ms) override;

  const QStringList& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  QStringList events_;
};

}  // namespace tallyfox::keys
