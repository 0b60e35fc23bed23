#pragma once
// The application object of every program with windows: a QApplication whose
// event dispatch is an exception boundary, with the font substitutions and the
// popup-menu hook installed, and which knows the program's main form.

#include <QApplication>

namespace tallyfox::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's main form (none until set); forms centre on it on request.
QWidget* MainForm();
void SetMainForm(QWidget* form);

// The active top-level window of the process, or none.
QWidget* ActiveForm();

}  // namespace tallyfox::ui
