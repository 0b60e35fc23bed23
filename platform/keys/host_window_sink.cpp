/*
 * Turns each virtual-key press or release into a Qt key event and sends it at once to the host
 * window. The sink tracks which of Shift, Ctrl and Alt it holds down, so later keys carry those
 * modifiers.
 */
#include "platform/keys/host_window_sink.h"

#include "platform/keys/pause.h"
#include "platform/keys/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tallyfox::keys {
namespace {

Qt::KeyboardModifier ModifierOf(int virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT: return Qt::ShiftModifier;
    case VK_CONTROL: return Qt::ControlModifier;
    case VK_MENU: return Qt::AltModifier;
    default: return Qt::NoModifier;
  }
}

}  // namespace

void HostWindowSink::Press(int virtualKey) { Deliver(virtualKey, true); }

void HostWindowSink::Release(int virtualKey) { Deliver(virtualKey, false); }

void HostWindowSink::Pause(int ms) { PauseRunningMessages(ms); }

void HostWindowSink::Deliver(int virtualKey, bool press) {
  const VirtualKeyInfo* key = FindVirtualKey(virtualKey);
  if (key == nullptr) return;
  // Modifier state changes even when no window is registered. For other keys ModifierOf yields no
  // bit, so nothing changes.
  held_.setFlag(ModifierOf(virtualKey), press);
  QWidget* target = HostWindow();
  if (target == nullptr) return;
  const bool shifted = held_.testFlag(Qt::ShiftModifier);
  // With Ctrl or Alt held the event carries no text; otherwise it carries the shifted or plain
  // text, so Shift then 'C' types "C".
  const QString text = held_ & (Qt::ControlModifier | Qt::AltModifier)
                           ? QString()
                           : QString::fromUtf16(shifted ? key->shiftedText : key->text);
  Qt::KeyboardModifiers modifiers = held_;
  // Keypad keys add KeypadModifier, so shortcuts bound to the keypad form match them.
  if (key->keypad) modifiers |= Qt::KeypadModifier;
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key->qtKey, modifiers, text);
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace tallyfox::keys
