#pragma once
// A menu that names each item's shortcut as the shortcut editor and the
// settings file do ("Enter", "Num -", "BkSp"), not as Qt names its keys
// ("Return", "Num+-", "Backspace").

#include <QMenu>

namespace tallyfox {

class TShortcutMenu : public QMenu {
 public:
  explicit TShortcutMenu(const QString& title, QWidget* parent = nullptr);
  explicit TShortcutMenu(QWidget* parent = nullptr) : TShortcutMenu(QString(), parent) {}

  // The text an item shows for its shortcut; empty without one.
  static QString ShortcutText(const QAction& action);
  // What the item shows: its caption, and a tab and the shortcut's text.
  QString ShownText(const QAction& action) const;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace tallyfox
