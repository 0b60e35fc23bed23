/*
 * Runs the dialog form held in fDialog: InitDialog copies the component's settings into it, then
 * Execute_Int shows it modally under the default cursor.
 */
#include "foundation/dialogs/jeb_base_dlg.h"

#include "foundation/dialogs/dlg_base.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_cursor.h"

#include <QFont>

namespace tallyfox {

TJebBaseDlg::TJebBaseDlg(QObject* owner) : QObject(owner) {}


void TJebBaseDlg::InitDialog() {
  if (fDialog == nullptr) return;
  fDialog->SetHelpContext(HelpContext());
  fDialog->SetHelpFile(HelpFile());
  fDialog->SetINIFile(INIFile());
  fDialog->SetINISection(INISection());
  fDialog->SetRegKey(RegKey());
  fDialog->SetShowHint(ShowHints());
  // The form's UseINI is the inverse of UseRegistry.
  fDialog->SetUseINI(!UseRegistry());
  if (fFont != nullptr) fDialog->setFont(*fFont);
}

bool TJebBaseDlg::Execute() { return Execute_Int() == ui::mrOk; }

int TJebBaseDlg::Execute_Int() {
  if (fDialog == nullptr) return ui::mrCancel;
  InitDialog();
  // Sets no screen cursor for the modal loop and, as the header states, puts the previous one back
  // when the guard leaves scope.
  const ui::ScreenCursorGuard cursor(std::nullopt);
  return fDialog->ShowModal();
}

}  // namespace tallyfox
