/*
 * Turns keys pressed in a read-only line edit into shortcut codes and shows each code as text. A
 * key first arrives as a ShortcutOverride event, which is claimed so that the window's own
 * shortcuts don't fire on it. The key then reaches keyPressEvent, which converts it with the
 * modifiers held.
 */
#include "takeoff/shortcuts/hot_key_edit.h"

#include <QKeyEvent>

namespace tallyfox {
namespace {

// Tab, Backtab and Escape stay with the dialog for moving the focus and cancelling.
bool KeepsDialogMeaning(const QKeyEvent& event) {
  return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Escape;
}

}  // namespace

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void THotKeyEdit::SetHotKey(keys::ShortCut hotKey) {
  fHotKey = hotKey;
  // Code 0 is shown as "None" rather than as an empty field.
  setText(hotKey == 0 ? QStringLiteral("None") : keys::ShortCutToText(hotKey));
}

bool THotKeyEdit::event(QEvent* event) {
  // Every key but Tab and Esc comes here before any shortcut of the window.
  if (event->type() == QEvent::ShortcutOverride && !KeepsDialogMeaning(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
  if (KeepsDialogMeaning(*event)) {
    // Ignored so that the parent dialog gets the key.
    event->ignore();
    return;
  }
  const keys::ShortCut hotKey = keys::KeyToShortCut(event->keyCombination());
  // A combination with no code, such as Shift pressed alone, gives 0 and leaves the field as it
  // is.
  if (hotKey != 0) SetHotKey(hotKey);
  event->accept();
}

}  // namespace tallyfox
