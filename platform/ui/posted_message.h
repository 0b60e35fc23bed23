#pragma once
// Own window messages: a message number with two parameters, posted to run
// later from the event loop or sent to run at once. A Form receives them in
// its HandleMessage.

#include <QEvent>
#include <QtGlobal>

class QObject;

namespace tallyfox::ui {

constexpr int WM_USER = 0x0400;

class Message : public QEvent {
 public:
  Message(int msg, qintptr wParam, qintptr lParam);

  // The event type all own messages share.
  static QEvent::Type EventType();

  int msg;
  qintptr wParam;
  qintptr lParam;
  qintptr result = 0;
};

// Queues the message for `target`; it runs when the event loop next runs.
void PostMessage(QObject* target, int msg, qintptr wParam = 0, qintptr lParam = 0);
// Delivers the message at once and returns the receiver's result.
qintptr SendMessage(QObject* target, int msg, qintptr wParam = 0, qintptr lParam = 0);

// Lets pending messages run: one pass of the event loop.
void ProcessMessages();

}  // namespace tallyfox::ui
