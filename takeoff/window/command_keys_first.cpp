/*
 * Lets a window's enabled shortcuts win over a focused control. The filter installed on the
 * control ignores each shortcut-override whose key combination an enabled action of the window
 * carries, so Qt runs that shortcut instead of handing the key to the control.
 */
#include "takeoff/window/command_keys_first.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QWidget>

namespace tallyfox {
namespace {

class CommandKeysFirst : public QObject {
 public:
  CommandKeysFirst(QWidget& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true keeps the control from seeing the override and accepting the key itself.
    if (event->type() == QEvent::ShortcutOverride && IsCommandKey(*static_cast<QKeyEvent*>(event))) {
      event->ignore();  // not overridden: the shortcut runs
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool IsCommandKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : window_.actions()) {
      if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    }
    return false;
  }

  QWidget& window_;
};

}  // namespace

void GiveCommandsKeysFirst(QWidget& window, QWidget& control) {
  // Parented to the control, the filter is deleted with it.
  control.installEventFilter(new CommandKeysFirst(window, &control));
}

}  // namespace tallyfox
