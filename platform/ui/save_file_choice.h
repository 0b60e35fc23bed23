#pragma once
// The save-file dialog behind a replaceable chooser, so that tests and
// unattended runs name a file without a modal dialog.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tallyfox::ui {

struct SaveFileRequest {
  QString Title;
  QString DefaultSuffix;  // "pdf"
  QString Filter;         // "PDF Files (*.pdf)"
};

// The chosen file, or none on Cancel.
using SaveFileChooser = std::function<std::optional<QString>(const SaveFileRequest& request, QWidget* parent)>;
std::optional<QString> ChooseSaveFile(const SaveFileRequest& request, QWidget* parent);
// Replaces the dialog (an empty chooser puts it back); returns the old one.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

}  // namespace tallyfox::ui
