#pragma once
// The controls the takeoff window and the setup dialog build from a style
// set: the style menu and the style combo box. Both are rebuilt whole from
// the set; the set must outlive the menu items, whose clicks select a style.

#include <Qt>

#include "model/styles/jeb_style_set.h"

class QAction;
class QComboBox;
class QMenu;

namespace tallyfox {

namespace ui {
class ImageList;
}

// The role of a combo item's indent: 0 a group, 1 a style.
inline constexpr int kStyleIndentRole = Qt::UserRole + 1;

// Rebuilds MainMenu: the styles of the first group and of a "Default" group
// directly in it, every other group as a submenu (image 0, the group index
// as data), each style an item (image 1, its StyleIndex as data) whose click
// selects the style and raises the set's OnStyleMenuClick; then a separator
// and ChangeStylesAction. A menu of two items or more keeps its last item
// (unless it is ChangeStylesAction) after another separator at the end.
// Images, when given, supplies the icons.
void CreateMenu(TJebStyleSet& set, QMenu& MainMenu, QAction* ChangeStylesAction, const ui::ImageList* Images);

// Rebuilds the combo box: groups with indent 0 and no data, styles with
// indent 1 and their StyleIndex as data (Qt::UserRole).
void CreateListEx(const TJebStyleSet& set, QComboBox& theCombo);

}  // namespace tallyfox
