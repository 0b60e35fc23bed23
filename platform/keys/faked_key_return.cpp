#include "platform/keys/faked_key_return.h"

#include "platform/keys/key_sink.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace tallyfox::keys {

bool FakedKeyReturn::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
      !watched->isWidgetType()) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  const bool press = type != QEvent::KeyRelease;
  const auto faked = std::find_if(underway_.begin(), underway_.end(), [&](const FakedKey& each) {
    return each.keycode == key->nativeScanCode() && each.press == press;
  });
  if (faked == underway_.end()) return false;
  if (type == QEvent::ShortcutOverride) {
    // No shortcut of the focused window runs: the key press follows.
    event->accept();
    return true;
  }
  // Keys before it that never came back are not waited for any more.
  underway_.erase(underway_.begin(), faked + 1);
  if (QWidget* host = HostWindow()) {
    QKeyEvent handed(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(host, &handed);
  }
  return true;
}

}  // namespace tallyfox::keys
