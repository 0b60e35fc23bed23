#pragma once
// Rules that a menu applies to its items as it opens. One action serves a
// menu item, a button and a key, so a rule that disables an item holds only
// while its menu is open: the action is enabled again as the menu closes,
// before a chosen item runs.

class QAction;
class QMenu;

namespace tallyfox {

// Disables `action` until `menu` closes; an action that is disabled already
// stays as it is.
void DisableWhileMenuOpen(QMenu& menu, QAction& action);

}  // namespace tallyfox
