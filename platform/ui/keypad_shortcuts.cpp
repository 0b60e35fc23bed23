/*
 * An application-wide event filter that runs actions for keypad keys itself. For a
 * ShortcutOverride or KeyPress that carries the keypad modifier, ActionFor searches the receiving
 * widget and its parents within the window for an enabled, visible action whose shortcuts contain
 * the key combination, modifier included. Accepting the override keeps Qt's shortcut map from
 * taking the key, and the press that follows triggers the action and is consumed.
 */
#include "platform/ui/keypad_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace tallyfox::ui {
namespace {

class KeypadShortcuts : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->modifiers().testFlag(Qt::KeypadModifier) || !watched->isWidgetType()) return false;
    // While a popup is open, its keys pass through unfiltered.
    if (QApplication::activePopupWidget() != nullptr) return false;
    QAction* action = ActionFor(*static_cast<QWidget*>(watched), QKeySequence(key->keyCombination()));
    if (action == nullptr) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Taken from the shortcut map, which would match the main key: the
      // key press follows, and runs the action here.
      event->accept();
    } else if (!key->isAutoRepeat() || action->autoRepeat()) {
      action->trigger();
    }
    return true;
  }

 private:
  static QAction* ActionFor(QWidget& receiver, const QKeySequence& pressed) {
    for (QWidget* widget = &receiver; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
      for (QAction* action : widget->actions()) {
        if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed)) return action;
      }
    }
    return nullptr;
  }
};

}  // namespace

void InstallKeypadShortcuts() {
  static QPointer<QObject> installed;
  QCoreApplication* application = QCoreApplication::instance();
  // The QPointer becomes null when the filter is deleted along with its application, so a later
  // application gets a fresh filter.
  if (application == nullptr || (installed && installed->parent() == application)) return;
  installed = new KeypadShortcuts(application);
  application->installEventFilter(installed);
}

}  // namespace tallyfox::ui
