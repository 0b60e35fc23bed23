#include "takeoff/excel/jeb_custom_digitizer_interface_vb.h"

#include "foundation/placement/form_pos_saver.h"

namespace tallyfox {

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
  return FrmDigCtrl() ? FrmDigCtrl()->*event : TfrmDigCtrl_VB::TNotifyEvent();
}

void TJebCustomDigitizerInterfaceVB::SetHelpEvent(TfrmDigCtrl_VB::TNotifyEvent TfrmDigCtrl_VB::*event,
                                                  TfrmDigCtrl_VB::TNotifyEvent handler) {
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
  if (FrmDigCtrl()) FrmDigCtrl()->FormPosSaver1()->SetRegKey(key + QStringLiteral("Control Form"));
}

}  // namespace tallyfox
