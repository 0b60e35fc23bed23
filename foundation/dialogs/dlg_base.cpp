/*
 * Builds the base dialog form: OK and Cancel at fixed places on the right, each with its modal
 * result, and a TFormPosSaver that works with a settings file rather than the registry. FormShow
 * starts help for the dialog's help file and applies the placement the saver restored.
 * FormCloseQuery hands help back to the application's help file.
 */
#include "foundation/dialogs/dlg_base.h"

#include "platform/ui/fonts.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/window_placement.h"

#include <QPushButton>

namespace tallyfox {

TdlgBase::TdlgBase(QWidget* parent)
    : ui::Form(parent),
      btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      PosSaver(new TFormPosSaver(this)) {
  setObjectName(QStringLiteral("dlgBase"));
  setWindowTitle(QStringLiteral("Dialog"));
  resize(257, 222);
  setFont(ui::MakeFont(QStringLiteral("Tahoma"), -11));
  setBackgroundRole(QPalette::Base);  // the theme's window colour
  setAutoFillBackground(true);

  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(183, 7, 72, 33);
  SetButtonModalResult(btnOK, ui::mrOk);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(183, 46, 72, 33);
  SetButtonModalResult(btnCancel, ui::mrCancel);
  btnCancel->setDefault(true);
  SetCancelButton(btnCancel);

  PosSaver->setObjectName(QStringLiteral("PosSaver"));
  PosSaver->SetUseRegistry(false);
  // Runs last because it writes through the setters into PosSaver, which must already exist.
  FormCreate();
}

void TdlgBase::SetINIFile(const QString& file) { PosSaver->SetIniName(file); }

void TdlgBase::SetRegKey(const QString& key) { PosSaver->SetRegKey(key); }

void TdlgBase::SetUseINI(bool useIni) { PosSaver->SetUseRegistry(!useIni); }

void TdlgBase::SetINISection(const QString& section) { PosSaver->SetIniSection(section); }

void TdlgBase::FormCreate() {
  SetRegKey(QString());
  SetUseINI(true);
}

void TdlgBase::FormShow() {
  ui::Help().Initialize(HelpFile());
  if (PosSaver->UsePlacement()) ui::SetWindowPlacement(*this, PosSaver->WindowPlacement());
}

bool TdlgBase::FormCloseQuery() {
  ui::Help().Uninitialize(ui::ApplicationHelpFile());
  return true;
}

// Returns false only without a help file. A nonzero data sets callHelp so the help system shows
// the context; zero opens the contents directly.
bool TdlgBase::FormHelp(int, qintptr data, bool& callHelp) {
  if (HelpFile().isEmpty()) {
    callHelp = false;
    return false;
  }
  if (data != 0) {
    callHelp = true;
  } else {
    callHelp = false;
    ui::Help().ShowContents(HelpFile());
  }
  return true;
}

}  // namespace tallyfox
