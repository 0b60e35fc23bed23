#pragma once
// Acting on a window's widgets by their object names, as a person would:
// the steps the test modal driver runs and the ones a host script answers a
// dialog with. Each returns an error text, empty on success. A person
// reaches only what is shown and enabled: a step on a hidden or disabled
// widget, node or menu item fails with its name and state and changes
// nothing.

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

namespace tallyfox::ui {

// The named button of `window`, or none with the reason in `error`.
QAbstractButton* FindButton(QWidget& window, const QString& name, QString& error);

// Types `text` into a QLineEdit, QPlainTextEdit, QTextEdit or editable
// QComboBox as a person does: the box takes the focus, its text is replaced
// and its editing signals (textEdited and the like) fire. A QSpinBox or
// QDoubleSpinBox takes the text as a number; a QComboBox that is not
// editable, the item with that text, chosen as by SelectWidgetItem. A
// read-only box is refused.
QString SetWidgetText(QWidget& window, const QString& name, const QString& text);
// A checkable button, clicked when its state differs.
QString SetWidgetChecked(QWidget& window, const QString& name, bool checked);
// QComboBox, QListWidget or QTabBar: the item at `index`; QTabWidget: the
// page at `index`; QTreeWidget: the top-level node at `index`. A combo box's
// item is chosen as from its list: the handlers of a person's choice
// (activated, textActivated) run, also for the item already shown.
QString SelectWidgetItem(QWidget& window, const QString& name, int index);
// QTreeWidget: the node with the text `item`, clicked as a person does; a
// node among others of its text is named with its parents, "Site/Detail".
// QComboBox or QListWidget: the item with that text; QTabWidget: the page
// of that caption (without its "&").
QString SelectWidgetItem(QWidget& window, const QString& name, const QString& item);
// QTreeWidget: the node at a place, the index of each node from the top
// level down ({0, 2, 1}: the second child of the third child of the first
// top-level node), clicked as a person does.
QString SelectWidgetNode(QWidget& window, const QString& name, const QList<int>& place);
// An enabled button: clicks it. In a QMenu, the shown and enabled item
// (action) of that name: the menu closes and the item is chosen.
QString ClickWidget(QWidget& window, const QString& name);
// The item of the window's menu bar at `path`, its captions from the menu
// bar down joined by "/" without their "&" marks ("Drawing/Scale..."),
// chosen as a person chooses it: every menu on the way and the item must be
// shown and enabled. A check item changes its state.
QString ChooseMenuItem(QWidget& window, const QString& path);

}  // namespace tallyfox::ui
