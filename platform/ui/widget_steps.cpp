/*
 * Carries out test steps on a window's widgets, named by object name, as a person would. Each step
 * returns an empty string on success, or a sentence saying what stopped it. Find locates a widget
 * of the wanted kind and refuses it, through Unreachable, when it is hidden or disabled. Each step
 * then dispatches on the widget's class and acts through focus, selection and the widget's own
 * signals. Tree nodes are found by a path of texts or a place of indexes and chosen through
 * ClickNode. Combo items go through ChooseComboItem, and menu items are reached by captions from
 * the menu bar.
 */
#include "platform/ui/widget_steps.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace tallyfox::ui {
namespace {

// Why a person cannot reach the widget now; empty when they can.
QString Unreachable(const QWidget& window, const QWidget& widget) {
  const QString name = widget.objectName();
  // isVisible is false when the widget or any ancestor is hidden. It is checked first, so a widget
  // both hidden and disabled is reported as hidden.
  if (!widget.isVisible()) return QStringLiteral("widget \"%1\" of \"%2\" is hidden").arg(name, window.objectName());
  if (!widget.isEnabled()) return QStringLiteral("widget \"%1\" of \"%2\" is disabled").arg(name, window.objectName());
  return {};
}

// The named widget of the kind, shown and enabled; none with the reason in
// `error`.
template <typename Widget>
Widget* Find(QWidget& window, const QString& name, QString& error) {
  // findChild searches all descendants, so a widget deep in layouts or pages is found; with
  // duplicate names only one of them is reached.
  auto* widget = window.findChild<Widget*>(name);
  if (widget == nullptr) {
    // A second search for any widget tells a missing name apart from a widget of the wrong kind.
    error = window.findChild<QWidget*>(name) == nullptr
                ? QStringLiteral("no widget \"%1\" in \"%2\"").arg(name, window.objectName())
                : QStringLiteral("widget \"%1\" of \"%2\" is not of a kind this step acts on")
                      .arg(name, window.objectName());
    return nullptr;
  }
  // error is assigned on every path, and is empty when the widget is usable, so callers may return
  // it as it is.
  error = Unreachable(window, *widget);
  return error.isEmpty() ? widget : nullptr;
}

// A node a person can click: every parent expanded, none hidden, the node
// enabled.
QString UnreachableNode(const QTreeWidget& tree, const QTreeWidgetItem& node, const QString& what) {
  // Walks from the node up to the top. A hidden node or ancestor, or any collapsed ancestor, makes
  // it unreachable; the node's own expansion does not matter.
  for (const QTreeWidgetItem* item = &node; item; item = item->parent()) {
    if (item->isHidden() || (item != &node && !item->isExpanded())) {
      return QStringLiteral("node %1 of tree \"%2\" is hidden").arg(what, tree.objectName());
    }
  }
  // Both a node without the enabled flag and one marked disabled are refused.
  if (!(node.flags() & Qt::ItemIsEnabled) || node.isDisabled()) {
    return QStringLiteral("node %1 of tree \"%2\" is disabled").arg(what, tree.objectName());
  }
  return {};
}

// As a click on the node: the tree takes the focus, then the node.
QString ClickNode(QTreeWidget& tree, QTreeWidgetItem& node, const QString& what) {
  if (QString error = UnreachableNode(tree, node, what); !error.isEmpty()) return error;
  // Focus comes first, then the node is scrolled into view and made current, in the order a mouse
  // click gives them.
  tree.setFocus(Qt::MouseFocusReason);
  tree.scrollToItem(&node);
  tree.setCurrentItem(&node);
  return {};
}

// Every & is removed, so "&Drawing" compares as "Drawing".
QString Caption(const QAction& action) { return QString(action.text()).remove(u'&'); }

// As a person's choice from the list: the item becomes current, and the
// signals of a choice (activated, textActivated) fire even when it already
// was, as they do for a click on the current item.
QString ChooseComboItem(QComboBox& combo, int index) {
  // An index below 0 or at or past count() is refused before anything changes. For 3 items, index
  // 3 fails.
  if (index < 0 || index >= combo.count()) {
    return QStringLiteral("combo box \"%1\" has no item %2").arg(combo.objectName()).arg(index);
  }
  combo.setFocus(Qt::MouseFocusReason);
  combo.setCurrentIndex(index);
  // setCurrentIndex alone does not send the choice signals, so they are emitted here. This also
  // happens when the index was already current.
  emit combo.activated(index);
  emit combo.textActivated(combo.itemText(index));
  return {};
}

// The node's text is `path`, or its text and its parents' texts, from the
// top, joined by "/", end with "/" and `path`.
bool NodePathEndsWith(const QTreeWidgetItem& node, const QString& path) {
  // Builds the full slash-joined path from the top. For planY this gives "Drawing Names/Plan
  // 1/8/Y".
  QString nodePath = node.text(0);
  for (const QTreeWidgetItem* parent = node.parent(); parent; parent = parent->parent()) {
    nodePath = parent->text(0) + u'/' + nodePath;
  }
  // The path matches as a whole or as a tail after a slash. "Plan 1/8/Y" matches; "ite/Y" against
  // ".../Site/Y" does not.
  return nodePath == path || nodePath.endsWith(u'/' + path);
}

}  // namespace

QAbstractButton* FindButton(QWidget& window, const QString& name, QString& error) {
  // Finds a button under the same rules as every other step, so a hidden or disabled button comes
  // back null with its reason.
  return Find<QAbstractButton>(window, name, error);
}

QString SetWidgetText(QWidget& window, const QString& name, const QString& text) {
  QString error;
  // Any widget kind is accepted here; the chain below decides which kinds take text.
  auto* widget = Find<QWidget>(window, name, error);
  if (widget == nullptr) return error;
  // Typed as a person does: the box takes the focus, its text is selected
  // and replaced, and the box's editing signals fire.
  const QString readOnly = QStringLiteral("widget \"%1\" is read-only").arg(name);
  // Shared by line edits and by the line edit inside an editable combo. After selectAll, an empty
  // text deletes the selection and any other text replaces it.
  auto type = [&](QLineEdit& edit) {
    if (edit.isReadOnly()) return readOnly;
    edit.setFocus(Qt::MouseFocusReason);
    edit.selectAll();
    if (text.isEmpty()) {
      edit.del();
    } else {
      edit.insert(text);
    }
    return QString();
  };
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return type(*edit);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    if (plain->isReadOnly()) return readOnly;
    plain->setFocus(Qt::MouseFocusReason);
    plain->selectAll();
    // insertPlainText replaces the whole selected text, so an empty text leaves the box empty.
    plain->insertPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    if (rich->isReadOnly()) return readOnly;
    rich->setFocus(Qt::MouseFocusReason);
    rich->selectAll();
    rich->insertPlainText(text);
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    bool ok = false;
    // The text is parsed with the spin box's own locale; setValue then keeps the value within the
    // box's range.
    const int value = spin->locale().toInt(text, &ok);
    if (!ok) return QStringLiteral("\"%1\" is not a number for \"%2\"").arg(text, name);
    spin->setValue(value);
  } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(widget)) {
    bool ok = false;
    const double value = dspin->locale().toDouble(text, &ok);
    if (!ok) return QStringLiteral("\"%1\" is not a number for \"%2\"").arg(text, name);
    dspin->setValue(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // An editable combo is typed into like a line edit. Otherwise the text must match an item, and
    // that item is chosen.
    if (combo->isEditable()) return type(*combo->lineEdit());
    const int index = combo->findText(text);
    if (index < 0) return QStringLiteral("combo box \"%1\" has no item \"%2\"").arg(name, text);
    return ChooseComboItem(*combo, index);
  } else {
    return QStringLiteral("widget \"%1\" takes no text").arg(name);
  }
  // The text boxes and spin boxes reach this point after acting.
  return {};
}

QString SetWidgetChecked(QWidget& window, const QString& name, bool checked) {
  QString error;
  if (auto* button = Find<QAbstractButton>(window, name, error)) {
    if (!button->isCheckable()) return QStringLiteral("button \"%1\" is not checkable").arg(name);
    // The button is clicked only when its state differs, so asking for the state it already has
    // sends no click.
    if (button->isChecked() != checked) button->click();
  }
  return error;
}

QString SelectWidgetItem(QWidget& window, const QString& name, int index) {
  QString error;
  auto* widget = Find<QWidget>(window, name, error);
  if (widget == nullptr) return error;
  // Lists and tab widgets or tab bars take the index directly.
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->setCurrentRow(index);
  } else if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
    pages->setCurrentIndex(index);
  } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    tabs->setCurrentIndex(index);
  } else if (qobject_cast<QTreeWidget*>(widget)) {
    // On a tree, the index is the place of a top-level node.
    return SelectWidgetNode(window, name, {index});
  } else if (auto* combo = Find<QComboBox>(window, name, error)) {
    return ChooseComboItem(*combo, index);
  }
  return error;
}

QString SelectWidgetItem(QWidget& window, const QString& name, const QString& item) {
  QString error;
  auto* widget = Find<QWidget>(window, name, error);
  if (widget == nullptr) return error;
  if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QTreeWidgetItem* found = nullptr;
    // The iterator visits every node of the tree, whether folded or not. A second match stops the
    // search, so only a unique node is chosen.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      if (!NodePathEndsWith(**it, item)) continue;
      if (found) {
        return QStringLiteral("several nodes of tree \"%1\" are \"%2\"; name the node with its parents, "
                              "\"Parent/Node\"")
            .arg(name, item);
      }
      found = *it;
    }
    if (found == nullptr) return QStringLiteral("tree \"%1\" has no node \"%2\"").arg(name, item);
    // Reachability is checked only after the name proves unique, so an ambiguous name is reported
    // even when one of its nodes is hidden.
    return ClickNode(*tree, *found, QStringLiteral("\"%1\"").arg(item));
  } else if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
    // Pages are searched from the last one back, so when captions repeat the last page wins.
    // "Styles" against "&Options", "Cursor Style", "&Styles" stops at index 2.
    int index = pages->count() - 1;
    while (index >= 0 && QString(pages->tabText(index)).remove(u'&') != item) --index;
    if (index < 0) return QStringLiteral("tab widget \"%1\" has no page \"%2\"").arg(name, item);
    pages->setCurrentIndex(index);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // Only an exact match counts; with duplicates, the first item found is made current.
    const QList<QListWidgetItem*> items = list->findItems(item, Qt::MatchExactly);
    if (items.isEmpty()) return QStringLiteral("list \"%1\" has no item \"%2\"").arg(name, item);
    list->setCurrentItem(items.first());
  } else if (auto* combo = Find<QComboBox>(window, name, error)) {
    const int index = combo->findText(item);
    if (index < 0) return QStringLiteral("combo box \"%1\" has no item \"%2\"").arg(name, item);
    return ChooseComboItem(*combo, index);
  }
  return error;
}

QString SelectWidgetNode(QWidget& window, const QString& name, const QList<int>& place) {
  QString error;
  auto* tree = Find<QTreeWidget>(window, name, error);
  if (tree == nullptr) return error;
  QStringList where;
  for (int index : place) where << QString::number(index);
  // The whole place is joined up front, so every message shows the full place even when an early
  // index fails.
  const QString what = where.join(u'/');
  QTreeWidgetItem* node = nullptr;
  for (int index : place) {
    // At each level the bound is the child count of the node reached so far, or the number of
    // top-level nodes at the start.
    const int count = node ? node->childCount() : tree->topLevelItemCount();
    if (index < 0 || index >= count) {
      return QStringLiteral("tree \"%1\" has no node at %2").arg(name, what);
    }
    node = node ? node->child(index) : tree->topLevelItem(index);
  }
  // Only an empty place gets here without a node, giving a message with an empty place.
  if (node == nullptr) return QStringLiteral("tree \"%1\" has no node at %2").arg(name, what);
  return ClickNode(*tree, *node, QStringLiteral("at %1").arg(what));
}

QString ClickWidget(QWidget& window, const QString& name) {
  // An item of a menu is chosen as a person does: the menu closes, then
  // the item's action runs.
  if (auto* menu = qobject_cast<QMenu*>(&window)) {
    for (QAction* item : menu->actions()) {
      // Items are matched by object name. Invisible ones are passed over, so a hidden item counts
      // as missing.
      if (item->objectName() != name || !item->isVisible()) continue;
      if (!item->isEnabled()) return QStringLiteral("item \"%1\" is disabled").arg(name);
      menu->hide();
      item->trigger();
      return {};
    }
    return QStringLiteral("no item \"%1\" in \"%2\"").arg(name, menu->objectName());
  }
  QString error;
  // Outside a menu, only buttons can be clicked.
  if (auto* button = Find<QAbstractButton>(window, name, error)) button->click();
  return error;
}

QString ChooseMenuItem(QWidget& window, const QString& path) {
  // The first menu bar found among the window's descendants is used, and it must be visible.
  auto* bar = window.findChild<QMenuBar*>();
  if (bar == nullptr || !bar->isVisible()) return QStringLiteral("\"%1\" shows no menu bar").arg(window.objectName());
  // Captions are split at every slash, so a caption that contains a slash cannot be named.
  const QStringList captions = path.split(u'/');
  QList<QAction*> actions = bar->actions();
  QString reached;
  for (qsizetype i = 0; i < captions.size(); ++i) {
    // reached grows one caption at a time. "Drawing/Rotate" fails with the whole prefix it got to.
    reached += (i ? QStringLiteral("/") : QString()) + captions[i];
    QAction* found = nullptr;
    for (QAction* action : actions) {
      // Separators are skipped, and the first action whose caption matches is used.
      if (!action->isSeparator() && Caption(*action) == captions[i]) {
        found = action;
        break;
      }
    }
    if (found == nullptr) return QStringLiteral("\"%1\" has no menu item \"%2\"").arg(window.objectName(), reached);
    const bool last = i + 1 == captions.size();
    // The last part is called a menu item and the earlier parts menus. A disabled View therefore
    // reports as menu "View".
    const QString kind = last ? QStringLiteral("menu item") : QStringLiteral("menu");
    if (!found->isVisible()) return QStringLiteral("%1 \"%2\" of \"%3\" is hidden").arg(kind, reached, window.objectName());
    if (!found->isEnabled()) {
      return QStringLiteral("%1 \"%2\" of \"%3\" is disabled").arg(kind, reached, window.objectName());
    }
    if (last) {
      if (found->menu()) return QStringLiteral("\"%1\" of \"%2\" is a menu, not an item").arg(reached, window.objectName());
      found->trigger();
      return {};
    }
    if (found->menu() == nullptr) {
      return QStringLiteral("menu item \"%1\" of \"%2\" opens no menu").arg(reached, window.objectName());
    }
    // The next caption is looked for among the actions of the submenu just reached.
    actions = found->menu()->actions();
  }
  return QStringLiteral("\"%1\" names no menu item").arg(path);
}

}  // namespace tallyfox::ui
