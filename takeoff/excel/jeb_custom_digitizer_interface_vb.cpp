/*
 * Fills and frees the print preview, and passes drawing records, drawing names and help events
 * between the component and its window. A print runs PrintInitiate, then PrintSetup and any
 * PrintAppend calls, then Digitize_Print and PrintTerminate. Setup and append both copy the
 * window's drawing records into the preview only while the preview holds no cell, so the records
 * arrive before the first cell and are not copied again. The four help events are read and written
 * through a pointer to the window's event member, so one pair of helpers serves them all.
 */
#include "takeoff/excel/jeb_custom_digitizer_interface_vb.h"

#include "foundation/placement/form_pos_saver.h"
#include "takeoff/print/frm_print_prvw.h"

namespace tallyfox {

namespace {

// True as soon as any one drawing holds a cell; an empty list gives false.
bool HoldsCells(const TJebDrawingList& drawings) {
  for (int i = 0; i < drawings.Count(); ++i) {
    if (drawings.getCellCount(i) > 0) return true;
  }
  return false;
}

}  // namespace

// The preview shares the window's style set: it goes first.
TJebCustomDigitizerInterfaceVB::~TJebCustomDigitizerInterfaceVB() { fPreview.reset(); }

void TJebCustomDigitizerInterfaceVB::PrintSetup() {
  // Without a preview this throws, unlike PrintAppend, which then does nothing.
  if (!fPreview) throw eInvalidCall(QStringLiteral("Preview form not created"));
  fPreview->PrintClear();
  // The page takes its units and scale from the cells it prints, not from
  // the window's current cell.
  fPreview->SetUseStyles(UseStyles());
  // The add-in appends the cells before this call: the records they went
  // into stay.
  if (!HoldsCells(fPreview->DrawList().Drawings())) CopyDrawingRecords();
  fPreview->SetStyleSetControl(GetStyleSetControl());
}

void TJebCustomDigitizerInterfaceVB::CopyDrawingRecords() {
  TJebCustomDrawListVB* window = DrawList();
  // Nothing is copied when the window or its drawing list is missing.
  if (window && window->drawinglist()) window->drawinglist()->CopyDrawingInfo(fPreview->DrawList().Drawings());
}

void TJebCustomDigitizerInterfaceVB::PrintAppend(const QString& buffer, const QString& AppendCell) {
  if (!fPreview) return;
  // Each cell goes into its own drawing, so the records come first.
  if (!HoldsCells(fPreview->DrawList().Drawings())) CopyDrawingRecords();
  fPreview->PrintAppend(buffer, AppendCell);
}

// After this, PrintAppend does nothing and PrintSetup throws until a new preview is created.
void TJebCustomDigitizerInterfaceVB::PrintTerminate() { fPreview.reset(); }

QString TJebCustomDigitizerInterfaceVB::getDrawingNameExt(const QString& SRC) {
  return FrmDigCtrl() ? FrmDigCtrl()->extDrawingName(SRC) : QString();
}

void TJebCustomDigitizerInterfaceVB::InitDrawingData() {
  if (DrawList() && DrawList()->drawinglist()) DrawList()->drawinglist()->Empty();
}

void TJebCustomDigitizerInterfaceVB::LoadDrawingInfo(const QString& DrawingInfo, int /*Ver*/) {
  if (DrawList() && DrawList()->drawinglist()) DrawList()->drawinglist()->LoadDrawingInfo(DrawingInfo);
}

TfrmDigCtrl_VB::TNotifyEvent TJebCustomDigitizerInterfaceVB::HelpEvent(
    TfrmDigCtrl_VB::TNotifyEvent TfrmDigCtrl_VB::*event) const {
  // Returns a copy of the handler, or an empty handler without a window.
  return FrmDigCtrl() ? FrmDigCtrl()->*event : TfrmDigCtrl_VB::TNotifyEvent();
}

void TJebCustomDigitizerInterfaceVB::SetHelpEvent(TfrmDigCtrl_VB::TNotifyEvent TfrmDigCtrl_VB::*event,
                                                  TfrmDigCtrl_VB::TNotifyEvent handler) {
  // Without a window the handler is dropped, not kept for a later window.
  if (FrmDigCtrl()) FrmDigCtrl()->*event = std::move(handler);
}

TfrmDigCtrl_VB::TNotifyEvent TJebCustomDigitizerInterfaceVB::OnHelpAbout() const {
  return HelpEvent(&TfrmDigCtrl_VB::OnHelpAbout);
}
void TJebCustomDigitizerInterfaceVB::SetOnHelpAbout(TfrmDigCtrl_VB::TNotifyEvent event) {
  SetHelpEvent(&TfrmDigCtrl_VB::OnHelpAbout, std::move(event));
}
TfrmDigCtrl_VB::TNotifyEvent TJebCustomDigitizerInterfaceVB::OnHelpContents() const {
  return HelpEvent(&TfrmDigCtrl_VB::OnHelpContents);
}
void TJebCustomDigitizerInterfaceVB::SetOnHelpContents(TfrmDigCtrl_VB::TNotifyEvent event) {
  SetHelpEvent(&TfrmDigCtrl_VB::OnHelpContents, std::move(event));
}
TfrmDigCtrl_VB::TNotifyEvent TJebCustomDigitizerInterfaceVB::OnHelpIndex() const {
  return HelpEvent(&TfrmDigCtrl_VB::OnHelpIndex);
}
void TJebCustomDigitizerInterfaceVB::SetOnHelpIndex(TfrmDigCtrl_VB::TNotifyEvent event) {
  SetHelpEvent(&TfrmDigCtrl_VB::OnHelpIndex, std::move(event));
}
TfrmDigCtrl_VB::TNotifyEvent TJebCustomDigitizerInterfaceVB::OnHelpDigitizerInfo() const {
  return HelpEvent(&TfrmDigCtrl_VB::OnHelpDigitizerInfo);
}
void TJebCustomDigitizerInterfaceVB::SetOnHelpDigitizerInfo(TfrmDigCtrl_VB::TNotifyEvent event) {
  SetHelpEvent(&TfrmDigCtrl_VB::OnHelpDigitizerInfo, std::move(event));
}

void TJebCustomDigitizerInterfaceVB::SetButtonKey(const QString& key) {
  fButtonKey = key;
  // No separator is added: a key of "Key" gives the saver "KeyControl Form".
  if (FrmDigCtrl()) FrmDigCtrl()->FormPosSaver1()->SetRegKey(key + QStringLiteral("Control Form"));
}

}  // namespace tallyfox
