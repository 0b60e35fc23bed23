/*
 * Queues a lambda that owns the events, with the host window as its context, so Qt discards it if
 * the window is destroyed first. The sink is looked up when the events are delivered, not when
 * they are posted.
 */
#include "platform/keys/posted_keys.h"

#include "platform/keys/key_sink.h"

#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace tallyfox::keys {

void PostKeyEvents(std::vector<KeyEvent> events) {
  QWidget* host = HostWindow();
  if (host == nullptr || events.empty()) return;
  QMetaObject::invokeMethod(
      host,
      [events = std::move(events)] {
        for (const KeyEvent& event : events) {
          if (event.press) CurrentKeySink().Press(event.virtualKey);
          else CurrentKeySink().Release(event.virtualKey);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace tallyfox::keys
