#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace tallyfox::host {

UnattendedDialogs::UnattendedDialogs() { QApplication::instance()->installEventFilter(this); }

bool UnattendedDialogs::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isModal() || dialog->objectName() == kTakeoffWindowName) return false;
  std::fprintf(stderr, "sheethost: window \"%s\" (%s) cancelled unattended\n", qUtf8Printable(dialog->objectName()),
               qUtf8Printable(dialog->windowTitle()));
  // Once its modal loop runs.
  QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
    if (dialog) dialog->reject();
  });
  return false;
}

}  // namespace tallyfox::host
