#include "platform/ui/widget_steps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace tallyfox::ui {
namespace {

template <typename Widget>
Widget* Find(QWidget& window, const QString& name, QString& error) {
  auto* widget = window.findChild<Widget*>(name);
  if (widget == nullptr) {
    error = window.findChild<QWidget*>(name) == nullptr
                ? QStringLiteral("no widget \"%1\" in \"%2\"").arg(name, window.objectName())
                : QStringLiteral("widget \"%1\" of \"%2\" is not of a kind this step acts on")
                      .arg(name, window.objectName());
  }
  return widget;
}

// The node's text is `path`, or its text and its parents' texts, from the
// top, joined by "/", end with "/" and `path`.
bool NodePathEndsWith(const QTreeWidgetItem& node, const QString& path) {
  QString nodePath = node.text(0);
  for (const QTreeWidgetItem* parent = node.parent(); parent; parent = parent->parent()) {
    nodePath = parent->text(0) + u'/' + nodePath;
  }
  return nodePath == path || nodePath.endsWith(u'/' + path);
}

}  // namespace

QAbstractButton* FindButton(QWidget& window, const QString& name, QString& error) {
  return Find<QAbstractButton>(window, name, error);
}

QString SetWidgetText(QWidget& window, const QString& name, const QString& text) {
  QString error;
  auto* widget = Find<QWidget>(window, name, error);
  if (widget == nullptr) return error;
  if (!widget->isEnabled()) return QStringLiteral("widget \"%1\" is disabled").arg(name);
  // Typed as a person does: the box takes the focus, its text is selected
  // and replaced, and the box's editing signals fire.
  const QString readOnly = QStringLiteral("widget \"%1\" is read-only").arg(name);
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
    plain->insertPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    if (rich->isReadOnly()) return readOnly;
    rich->setFocus(Qt::MouseFocusReason);
    rich->selectAll();
    rich->insertPlainText(text);
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    bool ok = false;
    const int value = spin->locale().toInt(text, &ok);
    if (!ok) return QStringLiteral("\"%1\" is not a number for \"%2\"").arg(text, name);
    spin->setValue(value);
  } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(widget)) {
    bool ok = false;
    const double value = dspin->locale().toDouble(text, &ok);
    if (!ok) return QStringLiteral("\"%1\" is not a number for \"%2\"").arg(text, name);
    dspin->setValue(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->isEditable()) return type(*combo->lineEdit());
    if (const int index = combo->findText(text); index >= 0) {
      combo->setCurrentIndex(index);
    } else {
      return QStringLiteral("combo box \"%1\" has no item \"%2\"").arg(name, text);
    }
  } else {
    return QStringLiteral("widget \"%1\" takes no text").arg(name);
  }
  return {};
}

QString SetWidgetChecked(QWidget& window, const QString& name, bool checked) {
  QString error;
  if (auto* button = Find<QAbstractButton>(window, name, error)) {
    if (!button->isCheckable()) return QStringLiteral("button \"%1\" is not checkable").arg(name);
    if (button->isChecked() != checked) button->click();
  }
  return error;
}

QString SelectWidgetItem(QWidget& window, const QString& name, int index) {
  QString error;
  if (auto* list = window.findChild<QListWidget*>(name)) {
    list->setCurrentRow(index);
  } else if (auto* pages = window.findChild<QTabWidget*>(name)) {
    pages->setCurrentIndex(index);
  } else if (auto* tabs = window.findChild<QTabBar*>(name)) {
    tabs->setCurrentIndex(index);
  } else if (window.findChild<QTreeWidget*>(name)) {
    return QStringLiteral("a node of tree \"%1\" is chosen by its text").arg(name);
  } else if (auto* combo = Find<QComboBox>(window, name, error)) {
    combo->setCurrentIndex(index);
  }
  return error;
}

QString SelectWidgetItem(QWidget& window, const QString& name, const QString& item) {
  QString error;
  if (auto* tree = window.findChild<QTreeWidget*>(name)) {
    QTreeWidgetItem* found = nullptr;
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
    // As a click on the node: the tree takes the focus, then the node.
    tree->setFocus(Qt::MouseFocusReason);
    tree->scrollToItem(found);
    tree->setCurrentItem(found);
  } else if (auto* pages = window.findChild<QTabWidget*>(name)) {
    int index = pages->count() - 1;
    while (index >= 0 && QString(pages->tabText(index)).remove(u'&') != item) --index;
    if (index < 0) return QStringLiteral("tab widget \"%1\" has no page \"%2\"").arg(name, item);
    pages->setCurrentIndex(index);
  } else if (auto* list = window.findChild<QListWidget*>(name)) {
    const QList<QListWidgetItem*> items = list->findItems(item, Qt::MatchExactly);
    if (items.isEmpty()) return QStringLiteral("list \"%1\" has no item \"%2\"").arg(name, item);
    list->setCurrentItem(items.first());
  } else if (auto* combo = Find<QComboBox>(window, name, error)) {
    const int index = combo->findText(item);
    if (index < 0) return QStringLiteral("combo box \"%1\" has no item \"%2\"").arg(name, item);
    combo->setCurrentIndex(index);
  }
  return error;
}

QString ClickWidget(QWidget& window, const QString& name) {
  QString error;
  if (auto* button = Find<QAbstractButton>(window, name, error)) {
    if (!button->isEnabled()) return QStringLiteral("button \"%1\" is disabled").arg(name);
    button->click();
  }
  return error;
}

}  // namespace tallyfox::ui
