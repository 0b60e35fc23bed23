/*
 * Collects, in order, the commands that this hidden widget's keystrokes spell out. It stays
 * registered as the keys' host window while it lives, and Take hands the commands over and empties
 * the list.
 */
#include "host/window/key_command_receiver.h"

#include "platform/keys/key_sink.h"

#include <QKeyEvent>

#include <utility>

namespace tallyfox::host {

KeyCommandReceiver::KeyCommandReceiver() {
  setObjectName(QStringLiteral("KeyCommandReceiver"));
  keys::SetHostWindow(this);
}

KeyCommandReceiver::~KeyCommandReceiver() {
  if (keys::HostWindow() == this) keys::SetHostWindow(nullptr);
}

QList<ExcelCommand> KeyCommandReceiver::Take() { return std::exchange(keyed_, {}); }

void KeyCommandReceiver::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<ExcelCommand> command = keys_.Press(event->key(), event->modifiers())) keyed_.append(*command);
}

}  // namespace tallyfox::host
