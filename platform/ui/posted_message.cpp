/*
 * Wraps a message number and two parameters in one registered Qt event type, either queued on the
 * event loop or delivered at once, with the receiver writing its answer into result.
 */
#include "platform/ui/posted_message.h"

#include <QCoreApplication>

namespace tallyfox::ui {

Message::Message(int msg, qintptr wParam, qintptr lParam)
    : QEvent(EventType()), msg(msg), wParam(wParam), lParam(lParam) {}

QEvent::Type Message::EventType() {
  // Registered once, on the first call; every Message shares this type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void PostMessage(QObject* target, int msg, qintptr wParam, qintptr lParam) {
  // Qt takes ownership of the heap event and deletes it after delivery.
  QCoreApplication::postEvent(target, new Message(msg, wParam, lParam));
}

qintptr SendMessage(QObject* target, int msg, qintptr wParam, qintptr lParam) {
  Message message(msg, wParam, lParam);
  QCoreApplication::sendEvent(target, &message);
  // The receiver sets result on this stack event during sendEvent; it stays 0 if nothing answers.
  return message.result;
}

void ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace tallyfox::ui
