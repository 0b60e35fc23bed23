/*
 * Runs the shortcut list dialog for the set sources and applies its result. The reserved entries
 * become the codes the form refuses, and the form's rows are loaded from the sources. Only an OK
 * result writes each row's code back onto its command as key sequences. fDialog points at the form
 * only while Execute runs.
 */
#include "takeoff/shortcuts/shortcut_editor_dlg.h"

#include "platform/ui/modal_result.h"

#include <QAction>

#include <memory>

namespace tallyfox {

TShortcutEditorDlg::TShortcutEditorDlg(QObject* owner) : TJebBaseDlg(owner) {}

void TShortcutEditorDlg::setUsedShortCuts(int index, keys::ShortCut shortCut) {
  // A write to an out-of-range index is dropped; the tests write index 256 and read back 0.
  if (index >= 0 && index < kReservedCapacity) fUsedShortCuts[index] = shortCut;
}

keys::ShortCut TShortcutEditorDlg::getUsedShortCuts(int index) const {
  return index >= 0 && index < kReservedCapacity ? fUsedShortCuts[index] : 0;
}

QList<keys::ShortCut> TShortcutEditorDlg::ReservedShortCuts() const {
  // Only the first fUsedShortCutsSize entries count; the size setter clamps to 0..256, so this
  // range stays inside the array.
  return QList<keys::ShortCut>(fUsedShortCuts.begin(), fUsedShortCuts.begin() + fUsedShortCutsSize);
}

bool TShortcutEditorDlg::Execute() {
  if (!fSources.ActionList && !fSources.ShortcutMenu && !fSources.ShortcutItem) return true;
  auto form = std::make_unique<TdlgShortcutEditor>();
  fDialog = form.get();
  // Clears fDialog on every way out of this function, so it never keeps pointing at the freed
  // form.
  struct Forget {
    TdlgBase*& dialog;
    ~Forget() { dialog = nullptr; }
  } forget{fDialog};
  if (!fCaption.isEmpty()) form->setWindowTitle(fCaption);
  form->SetReserved(ReservedShortCuts());
  form->LoadShortcuts(fSources);
  if (Execute_Int() == ui::mrOk) {
    for (const TTempShortCut& row : form->Rows()) {
      // With an action list the row's Action is written, otherwise its MenuItem; a row with no
      // target is skipped.
      QAction* target = fSources.ActionList ? row.Action : row.MenuItem;
      if (target) target->setShortcuts(keys::ShortCutToKeySequences(row.ShortCut));
    }
  }
  return true;
}

}  // namespace tallyfox
