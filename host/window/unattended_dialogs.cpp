#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"

#include "platform/ui/save_file_choice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace tallyfox::host {

namespace {

constexpr const char* kPrintPreviewName = "frmPrintPrvwXL";

void ClickButton(QDialog& dialog, const char* name) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

}  // namespace

UnattendedDialogs::UnattendedDialogs() { QApplication::instance()->installEventFilter(this); }

UnattendedDialogs::~UnattendedDialogs() { ui::SetSaveFileChooser({}); }

void UnattendedDialogs::PrintToPdf(const QString& file) {
  pdfFile_ = file;
  ui::SetSaveFileChooser([file](const ui::SaveFileRequest&, QWidget*) { return std::optional<QString>(file); });
}

bool UnattendedDialogs::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isModal() || dialog->objectName() == kTakeoffWindowName) return false;
  const bool toPdf = dialog->objectName() == QLatin1String(kPrintPreviewName) && !pdfFile_.isEmpty();
  if (toPdf) {
    std::fprintf(stderr, "sheethost: window \"%s\" writes %s unattended\n", qUtf8Printable(dialog->objectName()),
                 qUtf8Printable(pdfFile_));
    pdfFile_.clear();
    QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
      if (!dialog) return;
      ClickButton(*dialog, "btnPDF");
      if (dialog) dialog->reject();
    });
    return false;
  }
  std::fprintf(stderr, "sheethost: window \"%s\" (%s) cancelled unattended\n", qUtf8Printable(dialog->objectName()),
               qUtf8Printable(dialog->windowTitle()));
  // Once its modal loop runs.
  QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
    if (dialog) dialog->reject();
  });
  return false;
}

}  // namespace tallyfox::host
