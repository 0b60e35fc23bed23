/*
 * Keeps one process-wide chooser function; while it is empty, a modal QFileDialog in save mode
 * answers the request instead.
 */
#include "platform/ui/save_file_choice.h"

#include <QFileDialog>

namespace tallyfox::ui {
namespace {

SaveFileChooser& Chooser() {
  static SaveFileChooser chooser;
  return chooser;
}

std::optional<QString> SaveFileDialog(const SaveFileRequest& request, QWidget* parent) {
  // An empty directory argument lets the dialog pick its own starting folder.
  QFileDialog dialog(parent, request.Title, QString(), request.Filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(request.DefaultSuffix);
  // Both Cancel and an accepted dialog with no file give nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> ChooseSaveFile(const SaveFileRequest& request, QWidget* parent) {
  // A non-empty chooser takes the place of the dialog entirely.
  return Chooser() ? Chooser()(request, parent) : SaveFileDialog(request, parent);
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
  // The caller can hand back the returned chooser later to restore it.
  SaveFileChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

}  // namespace tallyfox::ui
