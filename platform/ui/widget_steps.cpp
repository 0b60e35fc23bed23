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

}  // namespace

QAbstractButton* FindButton(QWidget& window, const QString& name, QString& error) {
  return Find<QAbstractButton>(window, name, error);
}

QString SetWidgetText(QWidget& window, const QString& name, const QString& text) {
  QString error;
  auto* widget = Find<QWidget>(window, name, error);
  if (widget == nullptr) return error;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    rich->setPlainText(text);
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
    if (combo->isEditable()) {
      combo->setEditText(text);
    } else if (const int index = combo->findText(text); index >= 0) {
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
  } else if (auto* combo = Find<QComboBox>(window, name, error)) {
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
