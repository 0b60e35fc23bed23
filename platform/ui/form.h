#pragma once
// A form: a top-level window with the behaviour the system's windows and
// dialogs rely on.
// - Modal result: any integer (OK 1, Cancel 2); setting a non-zero one closes
//   a modal form with it (a form shown modelessly only keeps the value). Esc
//   (with no cancel button), the close box and reject() give Cancel, never 0.
// - Show hooks run when the form is shown, before its first paint and before
//   FormShow; close hooks run on every way the form closes (modal result,
//   accept, reject, Esc, close box) once the close query allowed it, before
//   FormClose; closed hooks run after FormClose, once the form is hidden.
// - During ShowModal a failure of a show or close hook or handler ends the
//   modal loop and is raised by ShowModal once the form is hidden.
// - F1 asks FormHelp with the help context of the focused widget (or the
//   nearest parent or the form that has one); unless the handler clears
//   callHelp the help service shows it. In an open menu of the form, F1 asks
//   with the highlighted item's context, else the menu's, else the form's.
// - Own messages (posted_message.h) arrive in HandleMessage.
// objectName is the form's design name; child widgets carry theirs.

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;

namespace tallyfox::ui {

class Message;

class Form : public QDialog {
 public:
  enum class Position { Designed, ScreenCenter, MainFormCenter };

  explicit Form(QWidget* parent = nullptr);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  // Shows the form modally and returns its modal result; raises
  // tallyfox::Exception "Cannot make a visible window modal" for a form
  // already shown.
  int ShowModal();

  // Pressing the button sets the form's modal result to `result`.
  void SetButtonModalResult(QAbstractButton* button, int result);
  // Esc clicks this button instead of cancelling the form directly.
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

  void AddShowHook(std::function<void()> hook) { showHooks_.push_back(std::move(hook)); }
  void AddCloseHook(std::function<void()> hook) { closeHooks_.push_back(std::move(hook)); }
  void AddClosedHook(std::function<void()> hook) { closedHooks_.push_back(std::move(hook)); }

  Position FormPosition() const { return position_; }
  void SetFormPosition(Position position) { position_ = position; }

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  QString HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& file) { helpFile_ = file; }
  // When false, the form's widgets show no tool tips.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }

  // The help context F1 on `widget` asks for (0: none).
  static int WidgetHelpContext(const QWidget* widget);
  static void SetWidgetHelpContext(QWidget* widget, int context);
  // The help context F1 asks for while the action's item is highlighted in
  // an open menu of the form (0: the menu's own, then the form's).
  static int ActionHelpContext(const QAction* action);
  static void SetActionHelpContext(QAction* action, int context);

  void done(int result) override;

 protected:
  virtual void FormShow() {}
  virtual void FormClose() {}
  // False keeps the form open.
  virtual bool FormCloseQuery() { return true; }
  // A help request; returns whether it was handled. Leaving callHelp true
  // lets the help service show `data` as a context.
  virtual bool FormHelp(int command, qintptr data, bool& callHelp);
  virtual void HandleMessage(Message& message);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyPosition();
  void RunHooks(const std::vector<std::function<void()>>& hooks, void (Form::*handler)());
  void Help(int context);
  // F1 in an open menu: the highlighted item's context, else the menu's.
  int MenuHelpContext(const QMenu& menu) const;

  int modalResult_ = 0;
  bool closing_ = false;
  bool inShowModal_ = false;
  std::exception_ptr modalFailure_;
  QAbstractButton* cancelButton_ = nullptr;
  std::vector<std::function<void()>> showHooks_;
  std::vector<std::function<void()>> closeHooks_;
  std::vector<std::function<void()>> closedHooks_;
  Position position_ = Position::Designed;
  int helpContext_ = 0;
  QString helpFile_;
  bool showHint_ = true;
};

}  // namespace tallyfox::ui
