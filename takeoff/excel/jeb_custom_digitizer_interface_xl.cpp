/*
 * Forwards the spreadsheet digitizer interface's drawing-list, cell-text, window and registration
 * properties to the takeoff window held in fWindow, and runs printing through a print preview
 * form. Nearly every accessor first checks fWindow, or DrawingList(), which is null without a
 * window, and falls back to a fixed value such as -1, 0, an empty string or false. Printing needs
 * PrintInitiate before Digitize_Print. PrintInitiate creates and configures fPreview.
 * Digitize_Print copies the window's location, titles, axes and resolution into the preview's draw
 * list, shows the preview modally and writes the print options back to the window.
 */
#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/print/printer.h"
#include "platform/print_qt/qt_printers.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/print/frm_print_prvw.h"

namespace tallyfox {

// ---- Printing

namespace {

// The system's printers, asked for when the first print starts (a test may
// have set its own).
void InstallPrintersOnce() {
  // Returns early when a printer list is already present, so a list set up beforehand is kept and
  // the system printers are not queried again.
  if (print::Printer::Instance().HasPrinterList()) return;
  const QString refusal = print::InstallSystemPrinters();
  // A non-empty returned text is the reason the install failed; it is shown, and PrintInitiate
  // still carries on with whatever list exists.
  if (!refusal.isEmpty()) ui::MessageDlg(refusal, ui::MsgDlgType::Error, ui::mbOK, 0);
}

}  // namespace

void TJebCustomDigitizer_InterfaceXL::PrintInitiate() {
  InstallPrintersOnce();
  // The preview is created once and then reused; later calls reapply the settings below before
  // Initialize.
  if (!fPreview) fPreview = std::make_unique<TfrmPrintPrvwXL>();
  fPreview->SetINIFile(INIFile());
  fPreview->SetINISection(QStringLiteral("Print Preview"));
  fPreview->SetUseINI(true);
  fPreview->SetHelpFile(HelpFile());
  fPreview->PrintMetaFiles = false;
  // Without a window the preview keeps its own second print style and PDF compression choices.
  if (fWindow) {
    fPreview->fPrintStyle_2nd = fWindow->PrintStyle_2nd;
    fPreview->fCompressPDF = fWindow->CompressPDF;
  }
  fPreview->Initialize();
}

int TJebCustomDigitizer_InterfaceXL::Digitize_Print() {
  // Digitize_Print relies on PrintInitiate having created fPreview; without it the error box is
  // shown and 3 is returned, the same code as a failed print.
  if (!fPreview) {
    ui::MessageDlg(QStringLiteral("Internal error - preview form not created."), ui::MsgDlgType::Error, ui::mbOK, 0);
    return 3;
  }
  TJebDrawListVB& preview = fPreview->DrawList();
  fPreview->SetShowHint(ShowHint());
  preview.SetLocation(Location());
  preview.SetJob(Job());
  preview.SetMeasurement(Measurement());
  preview.SetAppProgram(AppProgram());
  preview.ReportTitle1 = ReportTitle1;
  preview.ReportTitle2 = ReportTitle2;
  preview.ReportTitle3 = ReportTitle3;
  if (fWindow) {
    TJebDrawListVB& window = fWindow->JebDrawListVB1();
    // The window's list takes the interface's current cell reference first, so the SRC copied to
    // the preview below is that one.
    window.ChangeSRC(SRC());
    // The tablet's axes as the window reads them now, also on a host's
    // first print: metric cells measure from their units.
    fWindow->TabletInterfaceChangeAxisSettings();
    // The axes are copied only after the window has refreshed its axis settings, so the preview
    // gets the tablet axes as they are now.
    fPreview->SetXAxis(*window.XAxis());
    fPreview->SetYAxis(*window.YAxis());
    preview.SetSRC(window.SRC());
    // Each resolution is written to the preview only when it differs from the window's.
    if (preview.XRes() != window.XRes()) preview.SetXRes(window.XRes());
    if (preview.YRes() != window.YRes()) preview.SetYRes(window.YRes());
  }
  // Blocks until the preview closes; the options changed there are then copied back and saved
  // through the window.
  fPreview->ShowModal();
  if (fWindow) {
    fWindow->PrintMetaFiles = false;
    fWindow->PrintStyle_2nd = fPreview->fPrintStyle_2nd;
    fWindow->CompressPDF = fPreview->fCompressPDF;
    fWindow->SavePrintSettings();
  }
  // A print that failed, or had nothing to print, is not reported as
  // printed.
  if (fPreview->NothingToPrint()) return 2;
  // Example: a print that failed gives 3 and one that succeeded gives 1. An empty print gives 2
  // whether or not it failed, because that test comes first.
  return fPreview->LastPrintFailed() ? 3 : 1;
}

bool TJebCustomDigitizer_InterfaceXL::GetMultiDrawingPrint() const {
  // False while PrintInitiate has not yet created the preview.
  return fPreview && fPreview->MultiDrawingPrint();
}

void TJebCustomDigitizer_InterfaceXL::SetWindow(TfrmDigCtrl_xl* window) {
  fWindow = window;
  // The base class gets the same window through SetFrmDigCtrl, so its own window-based calls, such
  // as the setup dialog, see it too.
  SetFrmDigCtrl(window);
}

// ---- The drawing list

int TJebCustomDigitizer_InterfaceXL::GetDrawingCount() const { return DrawingList() ? DrawingList()->Count() : -1; }

QString TJebCustomDigitizer_InterfaceXL::getDrawingInfo(int index) const {
  return DrawingList() ? DrawingList()->getDrawingInfo(index) : QString();
}

void TJebCustomDigitizer_InterfaceXL::setDrawingInfo(int index, const QString& text) {
  if (DrawingList()) DrawingList()->setDrawingInfo(index, text);
}

// Without a window this gives 0, while DrawingNo and GetDrawingCount give -1.
int TJebCustomDigitizer_InterfaceXL::DrawingIndex() const { return DrawingList() ? DrawingList()->DrawingIndex() : 0; }

void TJebCustomDigitizer_InterfaceXL::SetDrawingIndex(int position) {
  if (DrawingList()) DrawingList()->SetDrawingIndex(position);
}

int TJebCustomDigitizer_InterfaceXL::DrawingNo() const { return DrawingList() ? DrawingList()->DrawingNo() : -1; }

void TJebCustomDigitizer_InterfaceXL::SetDrawingNo(int position) {
  if (DrawingList()) DrawingList()->SetDrawingNo(position);
}

int TJebCustomDigitizer_InterfaceXL::getCellCount(int DrawingNo) const {
  return DrawingList() ? DrawingList()->getCellCount(DrawingNo) : 0;
}

QString TJebCustomDigitizer_InterfaceXL::DrawingName() const {
  // Read from the window's draw list rather than from the drawing list.
  return fWindow ? fWindow->JebDrawListVB1().DrawingName() : QString();
}

bool TJebCustomDigitizer_InterfaceXL::getHidden(int iDwg) const { return fWindow && fWindow->getHidden(iDwg); }

bool TJebCustomDigitizer_InterfaceXL::UseDrawingInfo() const { return DrawingList() && DrawingList()->UseDrawingInfo; }

void TJebCustomDigitizer_InterfaceXL::SetUseDrawingInfo(bool value) {
  if (DrawingList()) DrawingList()->UseDrawingInfo = value;
}

// The getter reads the window's style, but the setter writes the drawing list's style, and only
// when the value differs.
int TJebCustomDigitizer_InterfaceXL::Style() const { return fWindow ? fWindow->GetStyle() : 1; }

void TJebCustomDigitizer_InterfaceXL::SetStyle(int value) {
  if (DrawingList() && DrawingList()->Style() != value) DrawingList()->SetStyle(value);
}

void TJebCustomDigitizer_InterfaceXL::digitize_ChangeDrawingIndex(int iNewIndex) {
  if (fWindow) fWindow->ChangeDrawingIndex(iNewIndex);
}

int TJebCustomDigitizer_InterfaceXL::digitize_ChangeStyle(int iNewStyle) {
  // 3 without a window; otherwise the window's own result.
  return fWindow ? fWindow->ChangeStyle(iNewStyle) : 3;
}

void TJebCustomDigitizer_InterfaceXL::get_CellInfo(const QString& SRC, QString& Scale, QString& DwgName,
                                                   QString& CellType, int& LineColor, bool& NewCell) {
  // Without a window the out parameters are left untouched, so callers keep whatever they passed
  // in.
  if (fWindow) fWindow->get_CellInfo(SRC, Scale, DwgName, CellType, LineColor, NewCell);
}

// ---- The cell data text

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
  if (!fWindow) return;
  // The cells and the cell lists are cleared in two calls on the same draw list; the drawing list
  // itself is not cleared here.
  fWindow->JebDrawListVB1().Clear();
  fWindow->JebDrawListVB1().ClearCellLists();
}

void TJebCustomDigitizer_InterfaceXL::ClearCells() {
  if (DrawingList()) DrawingList()->ClearCellLists();
}

void TJebCustomDigitizer_InterfaceXL::NewDrawing() {
  // Without a window only scale, factor and sheet description are reset, because Clear returns
  // early.
  SetScale(QString());
  SetFactor(0);
  SetSheetDescription(QString());
  Clear();
}

// ---- The window

void TJebCustomDigitizer_InterfaceXL::ApplyTheme(const QString& themeName, int excelVersion) {
  if (fWindow) fWindow->ApplyTheme(themeName, excelVersion);
}

void TJebCustomDigitizer_InterfaceXL::Restore() {
  if (fWindow) fWindow->FormPosSaver1()->Restore();
}

WId TJebCustomDigitizer_InterfaceXL::Handle() const { return fWindow ? fWindow->winId() : 0; }

// Without a window the origin is (-1, -1).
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
  // Reads the window's DefaultUseDrawingNames field, a separate flag from the one UseDrawings
  // reads.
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
