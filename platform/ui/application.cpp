/*
 * Application prepares process-wide UI pieces in its constructor and catches any exception
 * escaping event dispatch in notify. A caught exception is shown, and the event is reported as
 * unhandled. The main form is kept in a guarded pointer. A message filter is installed once; it
 * drops one warning and passes the rest to the handler that was in place before it.
 */
#include "platform/ui/application.h"

#include "platform/ui/exception_boundary.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keypad_shortcuts.h"
#include "platform/ui/popup_list.h"
#include "platform/ui/themes.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace tallyfox::ui {
namespace {
// QPointer turns null when the widget is destroyed, so MainForm never hands out a deleted form.
QPointer<QWidget> mainForm;
QtMessageHandler previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Only this exact warning text is dropped; other warnings and every other message type are
  // forwarded.
  if (type == QtWarningMsg && message == u"This plugin does not support propagateSizeHints()") return;
  if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

void DropOffscreenSizeHintWarnings() {
  // A function-local static is initialised once, so repeated calls never chain the filter onto
  // itself and lose the real handler.
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(FilterMessage);
    return true;
  }();
  (void)installed;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  DropOffscreenSizeHintWarnings();
  InstallFontSubstitutions();
  SetTheme(QStringLiteral("Windows"));
  CurrentPopupList();
  InstallKeypadShortcuts();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    // False tells Qt the event was not handled; the loop then goes on.
    return false;
  }
}

QWidget* MainForm() { return mainForm.data(); }

void SetMainForm(QWidget* form) { mainForm = form; }

QWidget* ActiveForm() { return QApplication::activeWindow(); }

}  // namespace tallyfox::ui
