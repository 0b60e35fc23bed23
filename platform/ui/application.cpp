#include "platform/ui/application.h"

#include "platform/ui/exception_boundary.h"
#include "platform/ui/fonts.h"
#include "platform/ui/popup_list.h"
#include "platform/ui/themes.h"

#include <QPointer>
#include <QWidget>

namespace tallyfox::ui {
namespace {
QPointer<QWidget> mainForm;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  InstallFontSubstitutions();
  SetTheme(QStringLiteral("Windows"));
  CurrentPopupList();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

QWidget* MainForm() { return mainForm.data(); }

void SetMainForm(QWidget* form) { mainForm = form; }

QWidget* ActiveForm() { return QApplication::activeWindow(); }

}  // namespace tallyfox::ui
