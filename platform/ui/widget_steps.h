#pragma once
// Acting on a window's widgets by their object names, as a person would:
// the steps the test modal driver runs and the ones a host script answers a
// dialog with. Each returns an error text, empty on success.

#include <QString>

class QAbstractButton;
class QWidget;

namespace tallyfox::ui {

// The named button of `window`, or none with the reason in `error`.
QAbstractButton* FindButton(QWidget& window, const QString& name, QString& error);

// QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox (the text
// is read as a number), or QComboBox (editable: its text; otherwise the item
// with that text).
QString SetWidgetText(QWidget& window, const QString& name, const QString& text);
// A checkable button, clicked when its state differs.
QString SetWidgetChecked(QWidget& window, const QString& name, bool checked);
// QComboBox, QListWidget or QTabBar: the item at `index`; QTabWidget: the
// page at `index`.
QString SelectWidgetItem(QWidget& window, const QString& name, int index);
// An enabled button: clicks it.
QString ClickWidget(QWidget& window, const QString& name);

}  // namespace tallyfox::ui
