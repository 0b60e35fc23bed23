// Printing a cell's takeoffs: the print preview is created, filled cell by
// cell and shown, with the report-title step before it.
#include "control/dialogs/title_dlg.h"
#include "control/form/tallyfox_if.h"
#include "control/project/cell_text.h"
#include "model/records/drawing_list.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"

namespace tallyfox {
// Only the cell reference is handed over here; Print_Setup also pushes the cell's drawing index.
void TTallyfox_IF::Print_Initiate() {
  IF_Takeoff->SetSRC(fCurrentCell_Info.CellRef);
  IF_Takeoff->PrintInitiate();
}

void TTallyfox_IF::Print_Append(const QString& DwgData) {
  const std::optional<QString> data = TallyfoxCellData(DwgData);
  // A cell without a takeoff yet has no cell data and nothing to print.
  if (!data || data->isEmpty()) return;
  // An append failure is shown and swallowed, so the caller's loop over cells goes on with the
  // next one.
  try {
    IF_Takeoff->PrintAppend(*data, fCurrentCell_Info.CellRef);
  } catch (const Exception& error) {
    ui::MessageDlg(error.Message(), ui::MsgDlgType::Error, ui::mbOK, 0);
  }
}

void TTallyfox_IF::Print_Setup() {
  IF_Takeoff->SetDrawingIndex(fCurrentCell_Info.DrawingIndex);
  IF_Takeoff->SetSRC(fCurrentCell_Info.CellRef);
  IF_Takeoff->PrintSetup();
}

int TTallyfox_IF::digitize_Print() {
  // Returns 2 when the print is abandoned (takeoffs from several drawings, or a title dialog not
  // accepted), 3 when an exception was shown, otherwise what Digitize_Print returns.
  int result = 2;
  // The cell's record goes into the drawing list before anything reads the component's values.
  PushCurrentCell();
  IF_Takeoff->SetSRC(fCurrentCell_Info.CellRef);
  // The component's titles are replaced by the project's print captions for this print only, so
  // they are kept here first.
  const QString titles[3] = {IF_Takeoff->ReportTitle1, IF_Takeoff->ReportTitle2, IF_Takeoff->ReportTitle3};
  // The titles come back and the preview goes on every way out.
  struct Restore {
    TJebCustomDigitizer_InterfaceXL& takeoff;
    const QString (&titles)[3];
    // Runs at function exit, after any catch, so titles return and PrintTerminate follows
    // whichever return or exception ends the print.
    ~Restore() {
      takeoff.ReportTitle1 = titles[0];
      takeoff.ReportTitle2 = titles[1];
      takeoff.ReportTitle3 = titles[2];
      takeoff.PrintTerminate();
    }
  } restore{*IF_Takeoff, titles};
  try {
    IF_Takeoff->ReportTitle1 = fProject->PrintCaption(1);
    IF_Takeoff->ReportTitle2 = fProject->PrintCaption(2);
    IF_Takeoff->ReportTitle3 = fProject->PrintCaption(3);
    NameProgram();
    if (IF_Takeoff->MultiDrawingPrint()) {
      ui::MessageDlg(QStringLiteral("Tallyfox XL is unable to print takeoffs from multiple drawings."),
                     ui::MsgDlgType::Error, ui::mbOK, 0);
      return result;
    }
    // Starts at 1 so that without a title-dialog handler the print goes ahead.
    int titleResult = 1;
    if (IF_Takeoff->OnExecuteTitleDialog) IF_Takeoff->OnExecuteTitleDialog(titleResult, this);
    if (titleResult != 1) return result;
    // Captured before Digitize_Print and set back after it while cellOnly lives, so the setters
    // reach only the cell's values.
    const QString scale = IF_Takeoff->Scale();
    const double factor = IF_Takeoff->Factor();
    const int units = IF_Takeoff->Units();
    IF_Takeoff->SetSRC(fCurrentCell_Info.CellRef);
    result = IF_Takeoff->Digitize_Print();
    // The cell's values come back to the cell; its drawing keeps its own.
    const TJebDrawingList::CellValuesOnly cellOnly(Drawings());
    IF_Takeoff->SetScale(scale);
    IF_Takeoff->SetFactor(factor);
    IF_Takeoff->SetUnits(units);
  } catch (const Exception& error) {
    ui::MessageDlg(error.Message(), ui::MsgDlgType::Error, ui::mbOK, 0);
    result = 3;
  }
  return result;
}

// result 1 lets the print go on, 2 stops it. With only-new set and a job "A" already entered, the
// dialog is skipped and result stays 1.
void TTallyfox_IF::DoExecuteTitleDialog(int& result) {
  result = 1;
  if (!fProject->fShowPrintTitleDialog) return;
  if (IF_Takeoff->OnlyShowTitleNew() &&
      (!IF_Takeoff->Job().isEmpty() || !IF_Takeoff->Location().isEmpty() || !IF_Takeoff->Measurement().isEmpty())) {
    return;
  }
  TitleDlg->ProjectCaption = IF_Takeoff->ReportTitle1;
  TitleDlg->LocationCaption = IF_Takeoff->ReportTitle2;
  TitleDlg->MeasurementCaption = IF_Takeoff->ReportTitle3;
  TitleDlg->Project = IF_Takeoff->Job();
  TitleDlg->Location = IF_Takeoff->Location();
  TitleDlg->Measurement = IF_Takeoff->Measurement();
  TitleDlg->OnlyShowNew = IF_Takeoff->OnlyShowTitleNew();
  // Set to 2 before Execute so a cancelled dialog stops the print; only an accepted one writes the
  // fields back.
  result = 2;
  if (!TitleDlg->Execute()) return;
  result = 1;
  IF_Takeoff->SetJob(TitleDlg->Project);
  IF_Takeoff->SetLocation(TitleDlg->Location);
  IF_Takeoff->SetMeasurement(TitleDlg->Measurement);
  IF_Takeoff->SetOnlyShowTitleNew(TitleDlg->OnlyShowNew);
}

}  // namespace tallyfox
