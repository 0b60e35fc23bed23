#pragma once
// The open-file and save-file dialogs behind one replaceable chooser, so that
// tests and unattended runs name a file without a modal dialog.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tallyfox::ui {

struct FileRequest {
  enum class Kind { Save, Open };

  QString Title;
  QString DefaultSuffix;  // "pdf"
  QString Filter;         // "PDF Files (*.pdf)"
  Kind Mode = Kind::Save;
  QString Folder{};        // where the dialog starts; empty: the current folder
  QString FileName{};      // the name it offers
  bool MustExist = false;  // an open dialog takes only an existing file
};

// The chosen file, or none on Cancel.
using FileChooser = std::function<std::optional<QString>(const FileRequest& request, QWidget* parent)>;
std::optional<QString> ChooseFile(const FileRequest& request, QWidget* parent);
// Replaces the dialogs (an empty chooser puts them back); returns the old one.
FileChooser SetFileChooser(FileChooser chooser);
// A chooser that answers every save-file dialog with `file` and cancels
// every open-file dialog.
FileChooser SaveAs(const QString& file);

}  // namespace tallyfox::ui
