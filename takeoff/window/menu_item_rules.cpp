/*
 * Disables an enabled action while a menu is open, and a single-shot connection enables it again
 * once the menu hides.
 */
#include "takeoff/window/menu_item_rules.h"

#include <QAction>
#include <QMenu>

namespace tallyfox {

void DisableWhileMenuOpen(QMenu& menu, QAction& action) {
  if (!action.isEnabled()) return;
  action.setEnabled(false);
  QObject::connect(&menu, &QMenu::aboutToHide, &action, [&action] { action.setEnabled(true); },
                   Qt::SingleShotConnection);
}

}  // namespace tallyfox
