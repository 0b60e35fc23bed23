/*
 * Runs the title form for the component. Execute_Int creates the form and points fDialog at it,
 * the base run fills it through InitDialog, and only OK copies the entries and the check box back.
 */
#include "control/dialogs/title_dlg.h"

#include "control/dialogs/jeb_title.h"
#include "platform/ui/modal_result.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace tallyfox {

TTitleDlg::TTitleDlg(QObject* owner) : TJebBaseDlg(owner) {}

void TTitleDlg::InitDialog() {
  TJebBaseDlg::InitDialog();
  auto* form = static_cast<TfrmTitle*>(fDialog);
  if (!form) return;
  form->Label1->setText(ProjectCaption);
  form->Label2->setText(LocationCaption);
  form->Label3->setText(MeasurementCaption);
  form->Edit1->setText(Project);
  form->Edit2->setText(Location);
  form->Edit3->setText(Measurement);
  form->btnHelp->setVisible(ShowHelpButton);
  form->cbOnlyNew->setChecked(OnlyShowNew);
}

int TTitleDlg::Execute_Int() {
  auto form = std::make_unique<TfrmTitle>();
  fDialog = form.get();
  // Declared after form, so it is destroyed first: fDialog is cleared before the form is freed, on
  // a normal return and on an exception alike.
  struct Forget {
    TdlgBase*& dialog;
    ~Forget() { dialog = nullptr; }
  } forget{fDialog};
  const int result = TJebBaseDlg::Execute_Int();
  if (result == ui::mrOk) {
    Project = form->Edit1->text();
    Location = form->Edit2->text();
    Measurement = form->Edit3->text();
    OnlyShowNew = form->cbOnlyNew->isChecked();
  }
  return result;
}

}  // namespace tallyfox
