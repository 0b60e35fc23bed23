#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"

#include "takeoff/tablet/jeb_button_handler.h"

namespace tallyfox {

void TJebCustomDigitizer_InterfaceXL::SetWindow(TfrmDigCtrl_xl* window) {
  fWindow = window;
  SetFrmDigCtrl(window);
}

int TJebCustomDigitizer_InterfaceXL::GetDrawingCount() const {
  return fWindow ? fWindow->JebDrawListVB1().Drawings().Count() : -1;
}

void TJebCustomDigitizer_InterfaceXL::Append(const QString& buffer, const QString& AppendCell) {
  if (fWindow) fWindow->JebDrawListVB1().Append(buffer, AppendCell);
}

void TJebCustomDigitizer_InterfaceXL::LoadW(const QString& buffer) {
  if (fWindow) fWindow->JebDrawListVB1().Load(buffer);
}

QString TJebCustomDigitizer_InterfaceXL::compressDrawing() const {
  return fWindow ? fWindow->JebDrawListVB1().compressDrawing() : QString();
}

void TJebCustomDigitizer_InterfaceXL::Clear() {
  if (fWindow) fWindow->JebDrawListVB1().Empty();
}

void TJebCustomDigitizer_InterfaceXL::NewDrawing() {
  SetScale(QString());
  SetFactor(0);
  SetSheetDescription(QString());
  Clear();
}

void TJebCustomDigitizer_InterfaceXL::SetINIFile(const QString& file) {
  TJebCustomDigitizerInterfaceVB::SetINIFile(file);
  if (fWindow) fWindow->ButtonHandler1->SetINIFile(file);
}

TJebRealPoint TJebCustomDigitizer_InterfaceXL::Origin() const { return fWindow ? fWindow->Origin() : TJebRealPoint{-1, -1}; }
void TJebCustomDigitizer_InterfaceXL::SetOrigin(TJebRealPoint value) {
  if (fWindow) fWindow->SetOrigin(value);
}
bool TJebCustomDigitizer_InterfaceXL::Registered() const { return fWindow && fWindow->Registered(); }
void TJebCustomDigitizer_InterfaceXL::SetRegistered(bool value) {
  if (fWindow) fWindow->SetRegistered(value);
}
double TJebCustomDigitizer_InterfaceXL::Skew() const { return fWindow ? fWindow->Skew() : 0; }
void TJebCustomDigitizer_InterfaceXL::SetSkew(double value) {
  if (fWindow) fWindow->SetSkew(value);
}
bool TJebCustomDigitizer_InterfaceXL::UseDrawings() const { return fWindow && fWindow->UseDrawings(); }
void TJebCustomDigitizer_InterfaceXL::SetUseDrawings(bool value) {
  if (fWindow) fWindow->SetUseDrawings(value);
}
bool TJebCustomDigitizer_InterfaceXL::DefaultUseDrawings() const {
  return fWindow && fWindow->DefaultUseDrawingNames;
}
void TJebCustomDigitizer_InterfaceXL::SetDefaultUseDrawings(bool value) {
  if (fWindow) fWindow->DefaultUseDrawingNames = value;
}
QString TJebCustomDigitizer_InterfaceXL::ExcelVersion() const { return fWindow ? fWindow->ExcelVersion : QString(); }
void TJebCustomDigitizer_InterfaceXL::SetExcelVersion(const QString& value) {
  if (fWindow) fWindow->ExcelVersion = value;
}

}  // namespace tallyfox
