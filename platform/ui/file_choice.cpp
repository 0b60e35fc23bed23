/*
 * Holds one process-wide chooser function. When it is empty, ChooseFile runs a real Qt file dialog
 * built from the request. SetFileChooser swaps the chooser and returns the old one so callers can
 * restore it. SaveAs builds a chooser that answers save requests with a fixed path.
 */
#include "platform/ui/file_choice.h"

#include <QDir>
#include <QFileDialog>

namespace tallyfox::ui {
namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

std::optional<QString> FileDialog(const FileRequest& request, QWidget* parent) {
  QFileDialog dialog(parent, request.Title, request.Folder, request.Filter);
  const bool save = request.Mode == FileRequest::Kind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save, or an open without MustExist, accepts a name that does not exist yet.
  dialog.setFileMode(save || !request.MustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.DefaultSuffix);
  // With no file name the dialog offers none.
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  // Cancel, or an accepted dialog with nothing selected, gives no file; otherwise the first
  // selected path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> ChooseFile(const FileRequest& request, QWidget* parent) {
  return Chooser() ? Chooser()(request, parent) : FileDialog(request, parent);
}

FileChooser SetFileChooser(FileChooser chooser) {
  FileChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

FileChooser SaveAs(const QString& file) {
  // The path is captured by value and the parent is ignored, since no dialog is shown.
  return [file](const FileRequest& request, QWidget*) {
    return request.Mode == FileRequest::Kind::Save ? std::optional<QString>(file) : std::nullopt;
  };
}

}  // namespace tallyfox::ui
