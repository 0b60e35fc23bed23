/*
 * Rewrites the shortcut part of each menu item's text in the program's own key names. The caption
 * is kept from Qt's option up to and including the tab, and ShortcutText is appended after it;
 * ShownText returns that same text for any action.
 */
#include "takeoff/window/shortcut_menu.h"

#include "platform/keys/shortcut_code.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace tallyfox {

TShortcutMenu::TShortcutMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

QString TShortcutMenu::ShortcutText(const QAction& action) {
  return keys::ShortCutToText(keys::KeySequenceToShortCut(action.shortcut()));
}

void TShortcutMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  // Items without a shortcut, and items whose text has no tab, keep Qt's text unchanged.
  if (!action || action->shortcut().isEmpty()) return;
  const qsizetype tab = option->text.indexOf(u'\t');
  if (tab >= 0) option->text = option->text.left(tab + 1) + ShortcutText(*action);
}

QString TShortcutMenu::ShownText(const QAction& action) const {
  QStyleOptionMenuItem option;
  initStyleOption(&option, &action);
  return option.text;
}

}  // namespace tallyfox
