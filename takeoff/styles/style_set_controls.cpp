/*
 * Builds the style menu and the style combo box from the entries a style set produces, clearing
 * each control first. CreateMenu removes the old actions and submenus but can keep a trailing
 * item. It then adds one submenu or item per entry, where an item's Parent indexes an earlier
 * submenu entry. Each item's trigger handler holds the set by reference and selects the item's tag
 * as the style.
 */
#include "takeoff/styles/style_set_controls.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "platform/ui/exception_boundary.h"
#include "platform/ui/image_list.h"

namespace tallyfox {
namespace {

void SetImage(QAction& action, int index, const ui::ImageList* Images) {
  // An index the list cannot supply leaves the action without an icon.
  if (Images && index < Images->Count()) action.setIcon(Images->Icon(index));
}

// Removes every action of the menu; the submenus this builder made go too.
void ClearStyleMenu(QMenu& MainMenu) {
  for (QAction* action : MainMenu.actions()) {
    // Only submenus parented to this menu are deleted; menus attached from elsewhere are left
    // alone.
    if (action->menu() && action->menu()->parent() == &MainMenu) delete action->menu();
  }
  MainMenu.clear();
}

}  // namespace

void CreateMenu(TJebStyleSet& set, QMenu& MainMenu, QAction* ChangeStylesAction, const ui::ImageList* Images) {
  const QList<QAction*> old = MainMenu.actions();
  QAction* kept = old.size() >= 2 && old.back() != ChangeStylesAction ? old.back() : nullptr;
  // Taken out before clearing, so the menu's clear does not delete it; it is added back at the
  // end.
  if (kept) MainMenu.removeAction(kept);
  ClearStyleMenu(MainMenu);

  const std::vector<TStyleMenuEntry> entries = set.CreateMenuEntries();
  // Indexed by entry position, so a later item's Parent finds the submenu built for that entry.
  std::vector<QMenu*> submenus(entries.size(), nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TStyleMenuEntry& entry = entries[i];
    if (entry.Submenu) {
      submenus[i] = new QMenu(entry.Caption, &MainMenu);
      submenus[i]->menuAction()->setData(entry.Tag);
      SetImage(*submenus[i]->menuAction(), entry.ImageIndex, Images);
      MainMenu.addMenu(submenus[i]);
      continue;
    }
    QMenu* parent = entry.Parent < 0 ? &MainMenu : submenus[entry.Parent];
    QAction* item = parent->addAction(entry.Caption);
    item->setData(entry.Tag);
    SetImage(*item, entry.ImageIndex, Images);
    const int tag = entry.Tag;
    // The item is the connection's context, so the handler goes when the item is deleted; until
    // then the set must stay alive.
    QObject::connect(item, &QAction::triggered, item, [&set, item, tag] {
      ui::Guarded([&] {
        set.SetStyleIndex(tag);
        if (set.OnStyleMenuClick) set.OnStyleMenuClick(tag, item);
      });
    });
  }
  MainMenu.addSeparator();
  if (ChangeStylesAction) MainMenu.addAction(ChangeStylesAction);
  if (kept) {
    MainMenu.addSeparator();
    MainMenu.addAction(kept);
  }
}

void CreateListEx(const TJebStyleSet& set, QComboBox& theCombo) {
  theCombo.clear();
  for (const TStyleListEntry& entry : set.ListEntries()) {
    theCombo.addItem(entry.Caption, entry.Group ? QVariant() : QVariant(entry.Index));
    theCombo.setItemData(theCombo.count() - 1, entry.Group ? 0 : 1, kStyleIndentRole);
  }
}

}  // namespace tallyfox
