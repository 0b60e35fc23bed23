#pragma once
// The modal driver for tests: acts on modal windows by the object names of
// their widgets, so that a test runs a dialog with no display and no human.
// Each Next() script serves the next modal window that is shown (in order),
// once its modal loop runs; steps run in order:
//
//   ModalDriver driver;
//   driver.Next("dlgScale")                 // optional: the window's objectName
//       .SetText("edtFactor", "48")
//       .SetChecked("chkDual", true)
//       .Select("cbRounding", 2)
//       .Click("btnOK");
//   EXPECT_TRUE(component.Execute());
//
// The driver fails the test, and closes the window so that the test cannot
// hang, when a modal window has no script, when a named widget is missing or
// of a kind the step cannot act on, or when the script ends with the window
// still open. Scripts never used fail the test when the driver is destroyed.

#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>

class QWidget;

namespace tallyfox::ui::testing {

class ModalScript {
 public:
  // Typed into a QLineEdit, QPlainTextEdit, QTextEdit or editable QComboBox
  // (the editing signals fire); QSpinBox, QDoubleSpinBox (the text is read as
  // a number); a QComboBox that is not editable: the item with that text.
  ModalScript& SetText(const QString& name, const QString& text);
  // QAbstractButton that is checkable.
  ModalScript& SetChecked(const QString& name, bool checked);
  // QComboBox or QListWidget: the item at `index`.
  ModalScript& Select(const QString& name, int index);
  // QTreeWidget, QComboBox or QListWidget: the node or item with that text
  // (a tree node among others of its text as "Parent/Node").
  ModalScript& Select(const QString& name, const QString& item);
  ModalScript& Select(const QString& name, const char* item) { return Select(name, QString::fromUtf8(item)); }
  // QAbstractButton: clicks it.
  ModalScript& Click(const QString& name);
  // QAbstractButton: a mouse press and release on it with `modifiers` held.
  ModalScript& Click(const QString& name, Qt::KeyboardModifiers modifiers);
  // A key press and release on the window's focus widget (or the window).
  ModalScript& Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Anything else; `window` is the modal window.
  ModalScript& Do(std::function<void(QWidget& window)> step);

 private:
  friend class ModalDriver;
  // A step returns an error text, empty on success.
  using Step = std::function<QString(QWidget& window)>;
  QString windowName_;
  std::deque<Step> steps_;
};

class ModalDriver {
 public:
  ModalDriver();
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // The script for the next modal window without a script yet; `windowName`,
  // when given, must be that window's objectName.
  ModalScript& Next(const QString& windowName = {});
  int Pending() const;

 private:
  class Watcher;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace tallyfox::ui::testing
