/*
 * Wraps a drawing manager form that the component owns: Initiate creates it, InitDialog copies the
 * stored settings and events into it, Execute runs it, and Terminate frees it. Most properties
 * pass straight through to the form and fall back to fixed defaults without one. The drawing
 * index, empty cell and setup defaults are also kept in fields, as are the XL form's drawing-name
 * flags, tablet and button handler. Values set before Initiate therefore reach the next form
 * through InitDialog.
 */
#include "takeoff/manager/dwg_mgr_dlg.h"

#include "platform/ui/modal_result.h"

namespace tallyfox {

// ---- TDwgMgrDlg_Base

TDwgMgrDlg_Base::TDwgMgrDlg_Base(QObject* owner) : TJebBaseDlg(owner) {}

// Frees any form still held when the component goes.
TDwgMgrDlg_Base::~TDwgMgrDlg_Base() { Terminate(); }

void TDwgMgrDlg_Base::InitDialog() {
  TJebBaseDlg::InitDialog();
  // Without a form, as before Initiate or after Terminate, there is nothing to fill.
  if (!fForm) return;
  fForm->fOnScaleDrawing = OnScaleDrawing;
  fForm->fOnVisibleToAbsolute = OnVisibleToAbsolute;
  fForm->fOnAbsoluteToVisible = OnAbsoluteToVisible;
  // These values come from fields, so ones set while no form existed still arrive.
  fForm->SetDrawingIndex(fDrawingIndex);
  fForm->SetEmptyCell(fEmptyCell);
  fForm->FHelpContextProject = HelpContextProject;
  fForm->FHelpContextDrawing = HelpContextDrawing;
  fForm->SetupDefaults = fSetupDefaults;
}

// True only with a form and an OK result from Execute_Int.
bool TDwgMgrDlg_Base::Execute() { return fForm && Execute_Int() == ui::mrOk; }

void TDwgMgrDlg_Base::Terminate() {
  // fDialog points into the form, so it is cleared before reset frees the form it points to.
  fDialog = nullptr;
  fForm.reset();
}

int TDwgMgrDlg_Base::GetCellCount(int DrawingNo) const { return fForm ? fForm->GetCellCount(DrawingNo) : 0; }

void TDwgMgrDlg_Base::SetCellCount(int DrawingNo, int Value) {
  if (fForm) fForm->SetCellCount(DrawingNo, Value);
}

QString TDwgMgrDlg_Base::Job() const { return fForm ? fForm->Job() : QString(); }
void TDwgMgrDlg_Base::SetJob(const QString& value) {
  if (fForm) fForm->SetJob(value);
}
QString TDwgMgrDlg_Base::Location() const { return fForm ? fForm->Location() : QString(); }
void TDwgMgrDlg_Base::SetLocation(const QString& value) {
  if (fForm) fForm->SetLocation(value);
}
QString TDwgMgrDlg_Base::Measurement() const { return fForm ? fForm->Measurement() : QString(); }
void TDwgMgrDlg_Base::SetMeasurement(const QString& value) {
  if (fForm) fForm->SetMeasurement(value);
}
QString TDwgMgrDlg_Base::PrintCaption(int line) const { return fForm ? fForm->PrintCaption(line) : QString(); }
void TDwgMgrDlg_Base::SetPrintCaption(int line, const QString& value) {
  if (fForm) fForm->SetPrintCaption(line, value);
}
// Without a form this reads true; DefaultUnits reads 1, and the other getters read 0, false or an
// empty string.
bool TDwgMgrDlg_Base::ShowReportTitleDialog() const { return fForm ? fForm->ShowReportTitleDialog() : true; }
void TDwgMgrDlg_Base::SetShowReportTitleDialog(bool value) {
  if (fForm) fForm->SetShowReportTitleDialog(value);
}
int TDwgMgrDlg_Base::DefaultUnits() const { return fForm ? fForm->DefaultUnits() : 1; }
void TDwgMgrDlg_Base::SetDefaultUnits(int value) {
  if (fForm) fForm->SetDefaultUnits(value);
}
int TDwgMgrDlg_Base::DefaultLengthRounding() const { return fForm ? fForm->DefaultLengthRounding() : 0; }
void TDwgMgrDlg_Base::SetDefaultLengthRounding(int value) {
  if (fForm) fForm->SetDefaultLengthRounding(value);
}
bool TDwgMgrDlg_Base::DefaultRoundUp() const { return fForm && fForm->DefaultRoundUp(); }
void TDwgMgrDlg_Base::SetDefaultRoundUp(bool value) {
  if (fForm) fForm->SetDefaultRoundUp(value);
}
bool TDwgMgrDlg_Base::UseDualScaleDefault() const { return fForm && fForm->UseDualScaleDefault(); }
void TDwgMgrDlg_Base::SetUseDualScaleDefault(bool value) {
  if (fForm) fForm->SetUseDualScaleDefault(value);
}
bool TDwgMgrDlg_Base::DualScaleDefault() const { return fForm && fForm->DualScaleDefault(); }
void TDwgMgrDlg_Base::SetDualScaleDefault(bool value) {
  if (fForm) fForm->SetDualScaleDefault(value);
}
int TDwgMgrDlg_Base::VisibleTab() const { return fForm ? fForm->VisibleTab() : 0; }
void TDwgMgrDlg_Base::SetVisibleTab(int value) {
  if (fForm) fForm->SetVisibleTab(value);
}

// The form's index may have moved while it ran; without a form, this is the last value set.
int TDwgMgrDlg_Base::DrawingIndex() const { return fForm ? fForm->DrawingIndex() : fDrawingIndex; }

void TDwgMgrDlg_Base::SetDrawingIndex(int value) {
  fDrawingIndex = value;
  if (fForm) fForm->SetDrawingIndex(value);
}

void TDwgMgrDlg_Base::SetEmptyCell(bool value) {
  fEmptyCell = value;
  if (fForm) fForm->SetEmptyCell(value);
}

int TDwgMgrDlg_Base::DrawingCount() const { return fForm ? fForm->DrawingCount() : 0; }

bool TDwgMgrDlg_Base::DrawingDualScale() const { return fForm && fForm->DrawingDualScale(); }

void TDwgMgrDlg_Base::SetSetupDefaults(const TDwgMgrSetupDefaults& defaults) {
  fSetupDefaults = defaults;
  if (fForm) fForm->SetupDefaults = defaults;
}

// ---- TDwgMgrDlg_XL

void TDwgMgrDlg_XL::Initiate() {
  // Terminate first, so a repeated Initiate frees the previous form before fDialog points at the
  // new one.
  Terminate();
  fForm = std::make_unique<TdlgDwgMgr_XL>();
  fDialog = fForm.get();
}

void TDwgMgrDlg_XL::InitDialog() {
  TDwgMgrDlg_Base::InitDialog();
  // Initiate here creates the form as TdlgDwgMgr_XL, which the static_cast in FormXL assumes.
  if (TdlgDwgMgr_XL* form = FormXL()) {
    form->SetUseDrawingNames(fUseDrawingNames);
    form->SetEnableUseDrawingNames(fEnableUseDrawingNames);
    form->fTabletInterface = fTabletInterface;
    form->fButtonHandler = fButtonHandler;
  }
}

QString TDwgMgrDlg_XL::getDrawingInfo(int DrawingNo) const {
  return fForm ? fForm->getDrawingInfo(DrawingNo) : QString();
}

void TDwgMgrDlg_XL::setDrawingInfo(int DrawingNo, const QString& Value) {
  if (fForm) fForm->setDrawingInfo(DrawingNo, Value);
}

// As with DrawingIndex, this is the form's value while it exists, else the stored one.
bool TDwgMgrDlg_XL::UseDrawingNames() const { return FormXL() ? FormXL()->UseDrawingNames() : fUseDrawingNames; }

void TDwgMgrDlg_XL::SetUseDrawingNames(bool value) {
  fUseDrawingNames = value;
  if (FormXL()) FormXL()->SetUseDrawingNames(value);
}

// Read from the field alone; the form only receives this value.
bool TDwgMgrDlg_XL::EnableUseDrawingNames() const { return fEnableUseDrawingNames; }

void TDwgMgrDlg_XL::SetEnableUseDrawingNames(bool value) {
  fEnableUseDrawingNames = value;
  if (FormXL()) FormXL()->SetEnableUseDrawingNames(value);
}

// Kept so InitDialog hands it to a form created later.
void TDwgMgrDlg_XL::SetTabletInterface(TJebTabletInterface* value) {
  fTabletInterface = value;
  if (FormXL()) FormXL()->fTabletInterface = value;
}

void TDwgMgrDlg_XL::SetButtonHandler(TJebButtonHandler* value) {
  fButtonHandler = value;
  if (FormXL()) FormXL()->fButtonHandler = value;
}

}  // namespace tallyfox
