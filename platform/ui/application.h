#pragma once
// The application object of every program with windows: a QApplication whose
// event dispatch is the last exception boundary, with the font substitutions,
// the popup-menu hook and the keypad shortcuts (keypad_shortcuts.h)
// installed, starting in the "Windows" theme, and which knows the program's
// main form.
// A failure that unwinds through Qt's own frames may leak what they hold:
// forms catch in their own event handling, and slots connected to widgets'
// signals wrap their bodies in Guarded (exception_boundary.h).

#include <QApplication>

namespace tallyfox::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Drops the offscreen platform's warning that it cannot pass a window's
// size hints on (it has no window system to pass them to), which it gives
// for every window shown; every other message goes where it went before.
// The application object installs it; programs without one may call it.
void DropOffscreenSizeHintWarnings();

// The program's main form (none until set); forms centre on it on request.
QWidget* MainForm();
void SetMainForm(QWidget* form);

// The active top-level window of the process, or none.
QWidget* ActiveForm();

}  // namespace tallyfox::ui
