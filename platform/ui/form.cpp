/*
 * A QDialog that adds modal results, show and close hooks, help lookup and Esc handling for the
 * program's windows. ShowModal sets inShowModal_, so RunHooks stores a failing hook or handler in
 * modalFailure_ instead of throwing, and ShowModal rethrows it once the form is hidden. done runs
 * the close query, then the close hooks and FormClose under closing_, then Qt's own close, then
 * the closed hooks, and raises the first failure last. The event filter is installed on the form
 * and on each widget added below it; it suppresses tool tips and routes F1 inside menus, while
 * event() catches every exception from the handlers.
 */
#include "platform/ui/form.h"

#include "platform/base/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/window_placement.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tallyfox::ui {
namespace {
constexpr const char* kHelpContextProperty = "helpContext";
}

Form::Form(QWidget* parent) : QDialog(parent) {
  // Removes the title bar's context-help button; help comes from F1 instead.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  installEventFilter(this);
}

void Form::SetModalResult(int result) {
  modalResult_ = result;
  // mrNone never closes; a modeless or hidden form only stores the value.
  if (result != mrNone && isModal() && isVisible()) done(result);
}

int Form::ShowModal() {
  if (isVisible()) throw Exception(QStringLiteral("Cannot make a visible window modal"));
  // While this is set, a show hook that fails inside show() is stored in modalFailure_ instead of
  // escaping from show().
  QScopedValueRollback<bool> modal(inShowModal_, true);
  modalResult_ = mrNone;
  modalFailure_ = nullptr;
  setWindowModality(Qt::ApplicationModal);
  const auto modeless = qScopeGuard([this] { setWindowModality(Qt::NonModal); });
  show();
  // A failed show hook or FormShow leaves the form visible; it is hidden without entering exec,
  // and the failure is rethrown below.
  if (modalFailure_) {
    hide();
  } else if (isVisible()) {
    exec();
  }
  // The failure is cleared before it is rethrown so that a later ShowModal starts clean. The guard
  // restores non-modal state on every path, including this throw.
  if (std::exception_ptr failure = std::exchange(modalFailure_, nullptr)) std::rethrow_exception(failure);
  return modalResult_;
}

void Form::SetButtonModalResult(QAbstractButton* button, int result) {
  connect(button, &QAbstractButton::clicked, this, [this, result] { Guarded([&] { SetModalResult(result); }); });
}

int Form::WidgetHelpContext(const QWidget* widget) { return widget->property(kHelpContextProperty).toInt(); }

void Form::SetWidgetHelpContext(QWidget* widget, int context) {
  widget->setProperty(kHelpContextProperty, context);
}

int Form::ActionHelpContext(const QAction* action) { return action->property(kHelpContextProperty).toInt(); }

void Form::SetActionHelpContext(QAction* action, int context) { action->setProperty(kHelpContextProperty, context); }

int Form::MenuHelpContext(const QMenu& menu) const {
  if (const QAction* item = menu.activeAction(); item != nullptr && ActionHelpContext(item) != 0) {
    return ActionHelpContext(item);
  }
  // Stops before the form itself, so the form's context comes only from helpContext_.
  for (const QWidget* w = &menu; w != nullptr && w != this; w = w->parentWidget()) {
    if (const int context = WidgetHelpContext(w); context != 0) return context;
  }
  return helpContext_;
}

void Form::RunHooks(const std::vector<std::function<void()>>& hooks, void (Form::*handler)()) {
  try {
    for (const auto& hook : hooks) hook();
    (this->*handler)();
  } catch (...) {
    // Outside ShowModal the failure propagates. From showEvent it goes up through QDialog::event
    // into Form::event's catch.
    if (!inShowModal_) throw;
    modalFailure_ = std::current_exception();
  }
}

void Form::done(int result) {
  // A done() that arrives while closing is already under way is ignored, for example from a hook
  // or from a slot on the dialog's signals.
  if (closing_) return;
  // Rejected is 0; mapping it to mrCancel (2) means reject(), Esc and the close box never give a
  // zero result.
  if (result == QDialog::Rejected) result = mrCancel;
  if (!FormCloseQuery()) {
    // A refused close also clears any result that SetModalResult stored.
    modalResult_ = mrNone;
    return;
  }
  std::exception_ptr failure;
  {
    QScopedValueRollback<bool> closing(closing_, true);
    modalResult_ = result;
    try {
      // A failure here is held, so Qt still closes the form and the closed hooks still run.
      RunHooks(closeHooks_, &Form::FormClose);
    } catch (...) {
      failure = std::current_exception();
    }
    QDialog::done(result);
  }
  for (const auto& hook : closedHooks_) {
    try {
      hook();
    } catch (...) {
      // Only the first failure is kept: one from the close hooks beats any from the closed hooks.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void Form::ApplyPosition() {
  // The outer size: the frame is known once the window exists, before it shows.
  const QSize size = this->size().grownBy(FrameMargins(*this));
  QRect area;
  // MainFormCenter with no main form falls back to the screen. The main form itself and the
  // Designed position keep where they are.
  if (position_ == Position::ScreenCenter || (position_ == Position::MainFormCenter && MainForm() == nullptr)) {
    const ScreenFacts screen = CurrentScreen();
    area = QRect(0, 0, screen.width, screen.height);
  } else if (position_ == Position::MainFormCenter && MainForm() != this) {
    area = MainForm()->frameGeometry();
  } else {
    return;
  }
  // Example: an area 1920 wide with an outer width 800 gives left = 0 + (1920 - 800) / 2 = 560.
  move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void Form::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored, so the form is not repositioned and the hooks do not run again.
  if (!event->spontaneous()) {
    ApplyPosition();
    RunHooks(showHooks_, &Form::FormShow);
  }
  QDialog::showEvent(event);
}

void Form::Help(int context) {
  bool callHelp = true;
  FormHelp(kHelpContext, context, callHelp);
  // FormHelp can veto the call by clearing callHelp. A context of 0 never reaches the service.
  if (callHelp && context != 0) ui::Help().ShowContext(HelpFile(), context);
}

bool Form::FormHelp(int, qintptr, bool&) { return false; }

void Form::HandleMessage(Message&) {}

void Form::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    int context = 0;
    // Stops at the first non-zero context or at the window boundary, so contexts from a parent
    // window are not used.
    for (const QWidget* w = focusWidget() != nullptr ? focusWidget() : this; w != nullptr && context == 0;
         w = w->isWindow() ? nullptr : w->parentWidget()) {
      context = WidgetHelpContext(w);
    }
    Help(context != 0 ? context : helpContext_);
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_ != nullptr) {
    // A disabled cancel button still takes Esc, and the form stays open.
    if (cancelButton_->isEnabled()) cancelButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Form::event(QEvent* event) {
  // The form's handlers end here: no exception crosses Qt's own frames.
  try {
    if (event->type() == Message::EventType()) {
      HandleMessage(static_cast<Message&>(*event));
      return true;
    }
    return QDialog::event(event);
  } catch (...) {
    ShowException(std::current_exception());
    return true;
  }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) child->installEventFilter(this);
  }
  // Returning true swallows the tool-tip event, so no tip appears.
  if (event->type() == QEvent::ToolTip && !showHint_) return true;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    // An open menu receives its own key events, so the form's keyPressEvent never sees F1 there.
    if (const auto* menu = qobject_cast<const QMenu*>(watched)) {
      Guarded([&] { Help(MenuHelpContext(*menu)); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tallyfox::ui
