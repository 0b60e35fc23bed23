#include "control/form/tallyfox_if.h"
#include "control/form/drawing_data_limit.h"

#include "model/records/drawing_list.h"
#include "platform/base/exception.h"
#include "platform/com/ole_error.h"
#include "platform/text/number_text.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/scale/dlg_scale_2.h"
#include "takeoff/scale/jeb_scale_dlg.h"

#include <cmath>
#include <optional>

namespace tallyfox {

namespace {

constexpr int kTakeoffHelpContext = 376;
constexpr int kDigitizeScaleHelpContext = 5480;

const QString kDualScaleQuestion = QStringLiteral(
    "This drawing is specified as using separate horizontal and vertical scales. Do you want to set both scales?\n"
    "If you only set one, it will be used for both the horizontal and the vertical scales.\n\n"
    "Press Yes to set both scales, Press No to set a single scale.");

// Asked before a cell's scale is set on a drawing that keeps its own.
QString CellAloneQuestion(const QString& drawing, const QString& scale, const QString& cell) {
  return QStringLiteral(
             "The drawing \"%1\" holds measured cells at %2. Its scale does not change: the scale you set now is "
             "for cell %3 alone, and the cells measured on the drawing and its new cells keep %2.\n"
             "Press OK to continue, Cancel to abort.")
      .arg(drawing, scale, cell);
}

const QString kNotFiniteQuantity = QStringLiteral(
    "The takeoff's quantity is not a finite number: its points lie too far apart, or its scale factor is too large, "
    "for a result to be computed. The takeoff was not kept.");

class eDwgTooLargeException : public Exception {
 public:
  using Exception::Exception;
};

// The scale dialog's results that set a scale.
bool ScaleAccepted(int result) { return result == ui::mrOk || result == ui::mrRetry; }

void ShowFailure(const QString& caption, int helpContext) {
  ui::MessageDlgCaption(caption, ui::ExceptionMessage(std::current_exception()), ui::MsgDlgType::Error, ui::mbOK,
                        helpContext);
}

}  // namespace

// ---- The takeoffs

int TTallyfox_IF::digitize_Area(double& Area) {
  return Takeoff(&TJebCustomDigitizerInterface::Digitize_Area, taArea, Area);
}

int TTallyfox_IF::digitize_ContLen(double& Length) {
  return Takeoff(&TJebCustomDigitizerInterface::Digitize_ContLength, taContLine, Length);
}

int TTallyfox_IF::digitize_Count(double& Count) {
  return Takeoff(&TJebCustomDigitizerInterface::Digitize_Count, taCount, Count);
}

int TTallyfox_IF::digitize_SecLen(double& Length) {
  return Takeoff(&TJebCustomDigitizerInterface::Digitize_SecLength, taSecLine, Length);
}

int TTallyfox_IF::Takeoff(int (TJebCustomDigitizerInterface::*operation)(double&), TTabletAction kind,
                          double& quantity) {
  int result = ui::mrCancel;
  // Whether the takeoff changed what the cell holds.
  bool measured = false;
  try {
    if (DrawingIsChosen() && ScaleIsSet()) {
      PushCurrentCell();
      const double before = quantity;
      const QString held = IF_Takeoff->compressDrawing();
      result = (IF_Takeoff->*operation)(quantity);
      measured = IF_Takeoff->compressDrawing() != held;
      // An overflowing measure is not a quantity: the cell keeps what it had.
      if (result == ui::mrOk && !std::isfinite(quantity)) {
        quantity = before;
        throw Exception(kNotFiniteQuantity);
      }
    }
    // A stopped guard still checks the text the cell holds.
    ReadBackTakeoffCell(result, kind, measured);
    if (GetDrawingData().size() > kMaxDrawingData) {
      throw eDwgTooLargeException(
          QStringLiteral("Drawing data is larger than allowed. Try breaking the measurement into several parts"));
    }
  } catch (...) {
    ShowFailure(ui::DefaultCaption(ui::MsgDlgType::Error), kTakeoffHelpContext);
    result = ui::mrAbort;
  }
  return result;
}

bool TTallyfox_IF::DrawingIsChosen() const {
  return !(fProject->fProjectUseDrawingNames && fCurrentCell_Info.DrawingIndex < 0);
}

bool TTallyfox_IF::ScaleIsSet() {
  const TJebCellInfo& cell = fCurrentCell_Info;
  if (!cell.Scale.isEmpty() && cell.Units >= 1 && cell.Units <= 3 && cell.Factor != 0) return true;
  if (ui::MessageDlg(QStringLiteral("Please set scale before digitizing."), ui::MsgDlgType::Confirmation,
                     ui::mbOK | ui::mbCancel, 0) != ui::mrOk) {
    return false;
  }
  return ScaleAccepted(RunScaleFlow(cell.DualScale));
}

void TTallyfox_IF::PushCurrentCell() {
  IF_Takeoff->SetDrawingIndex(fCurrentCell_Info.DrawingIndex);
  IF_Takeoff->SetSRC(CurrentReference());
  if (TJebCellList* cells = Drawings().getCells(Drawings().DrawingNo())) {
    // The same address again selects nothing anew, and phantoms purged
    // since may have moved the list off the cell: its record goes onto its
    // own line, never another cell's.
    if (cells->CellRef() != fCurrentCell_Info.CellRef) IF_Takeoff->DrawList()->ChangeSRC(CurrentReference());
    cells->SetCellString(fCurrentCell_Info.MakeCellInfoString(TJebCustomCellInfo::kVersion));
  }
  IF_Takeoff->DrawList()->ApplySettings();
}

void TTallyfox_IF::ReadBackTakeoffCell(int result, TTabletAction kind, bool measured) {
  if (result != ui::mrOk) return;
  if (TJebCellList* cells = Drawings().getCells(Drawings().DrawingNo())) {
    fCurrentCell_Info.ExtractFromString(TJebCustomCellInfo::kVersion, cells->CellString());
  }
  fCurrentCell_Info.TabletAction = kind;
  // A takeoff that only looked at the cell leaves its drawing's record as it was.
  if (measured) Drawings().SetLastTakeoffCell(fCurrentCell_Info.CellRef);
}

bool TTallyfox_IF::CellScaledAlone() {
  const TJebDrawingList& drawings = Drawings();
  const TJebCellList* cells = drawings.celllist();
  return !drawings.Scale_Dwg().isEmpty() && cells && cells->MeasuredCellCount(fCurrentCell_Info.CellRef) > 0;
}

// ---- The scale

int TTallyfox_IF::digitize_Scale() {
  int result = ui::mrAbort;
  try {
    if (DrawingIsChosen()) {
      PushCurrentCell();
      result = RunScaleFlow(Drawings().getDrawingDualScale(fCurrentCell_Info.DrawingIndex));
      Drawings().PurgePhantoms();
        }
  } catch (...) {
    ShowFailure(ui::DefaultCaption(ui::MsgDlgType::Error), 0);
    result = ui::mrAbort;
  }
  return result;
}

int TTallyfox_IF::RunScaleFlow(bool dualScale, bool forManager) {
  // The manager's drawing: its records are copied in first, and no cell is
  // chosen.
  const int drawingIndex = forManager ? CopyManagerDrawings() : IF_Takeoff->DrawingIndex();
  IF_Takeoff->SetSRC(forManager ? QStringLiteral("**") : CurrentReference());
  // A drawing with measured cells keeps its scale, as in the drawing
  // manager: the scale set for one of its cells is that cell's alone.
  const bool cellAlone = !forManager && CellScaledAlone();
  if (cellAlone && ui::MessageDlg(CellAloneQuestion(Drawings().DrawingName(), Drawings().Scale_Dwg(),
                                                    fCurrentCell_Info.CellRef),
                                  ui::MsgDlgType::Warning, ui::mbOK | ui::mbCancel, 0) != ui::mrOk) {
    return ui::mrCancel;
  }
  std::optional<TJebDrawingList::CellValuesOnly> cellOnly;
  if (cellAlone) cellOnly.emplace(Drawings());
  if (forManager) {
    IF_Takeoff->SetDrawingIndex(drawingIndex);
  } else if (dualScale) {
    const int answer =
        ui::MessageDlg(kDualScaleQuestion, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel, 0);
    if (answer == ui::mrCancel) return ui::mrCancel;
    dualScale = answer == ui::mrYes;
  }

  // The units of the project; the last accepted scale while they match.
  TScaleValues horizontal;
  horizontal.Units = fProject->fProjectUnits;
  const bool lastApplies = fLastUnits == fProject->fProjectUnits;
  horizontal.Scale = lastApplies ? fLastScale : IF_Takeoff->Scale();
  horizontal.Factor = lastApplies ? fLastFactor : IF_Takeoff->Factor();
  const double skew = horizontal.Scale.isEmpty() ? 0 : IF_Takeoff->ScaleSkew();
  horizontal.ScaleSkew = skew;

  int result = RunScaleDialog(horizontal, true, dualScale);
  TScaleValues vertical = horizontal;
  if (ScaleAccepted(result)) {
    fLastUnits = horizontal.Units;
    fLastScale = horizontal.Scale;
    fLastFactor = horizontal.Factor;
    if (dualScale) {
      const bool ownScale = !IF_Takeoff->ScaleY().isEmpty();
      vertical.Units = IF_Takeoff->Units();
      vertical.Scale = ownScale ? IF_Takeoff->ScaleY() : IF_Takeoff->Scale();
      vertical.Factor = ownScale ? IF_Takeoff->FactorY() : IF_Takeoff->Factor();
      vertical.ScaleSkew = skew;
      result = RunScaleDialog(vertical, false, true);
    }
  }
  if (!ScaleAccepted(result)) return result;

  IF_Takeoff->SetUnits(horizontal.Units);
  IF_Takeoff->SetScale(horizontal.Scale);
  IF_Takeoff->SetFactor(horizontal.Factor);
  IF_Takeoff->SetScaleSkew(horizontal.ScaleSkew);
  IF_Takeoff->SetDualScale(dualScale);
  IF_Takeoff->SetScaleY(vertical.Scale);
  IF_Takeoff->SetFactorY(vertical.Factor);
  if (!forManager) {
    TJebCellInfo& cell = fCurrentCell_Info;
    cell.Units = horizontal.Units;
    cell.Scale = horizontal.Scale;
    cell.Factor = horizontal.Factor;
    cell.ScaleSkew = horizontal.ScaleSkew;
    cell.DualScale = dualScale;
    cell.ScaleY = vertical.Scale;
    cell.FactorY = vertical.Factor;
    cell.DrawingIndex = drawingIndex;
  }
  if (!cellAlone) Drawings().SetLastTakeoffCell(QStringLiteral("**"));
  return result;
}

int TTallyfox_IF::RunScaleDialog(TScaleValues& values, bool xScale, bool dualScales) {
  ScaleDlg->SetShowHints(GetShowHints());
  ScaleDlg->SetUnits(values.Units);
  ScaleDlg->SetScale(values.Scale);
  ScaleDlg->SetFactor(values.Factor);
  ScaleDlg->ScaleSkew = values.ScaleSkew;
  ScaleDlg->DualScales = dualScales;
  ScaleDlg->XScale = xScale;
  const int result = ScaleDlg->Execute_Int();
  if (ScaleAccepted(result)) values = {ScaleDlg->Units(), ScaleDlg->Scale(), ScaleDlg->Factor(), ScaleDlg->ScaleSkew};
  return result;
}

int TTallyfox_IF::ScaleDlgDigitizeScale(TdlgScale_base& Sender) {
  try {
    TdlgScale_2 dialog(this);
    dialog.SetHelpContext(kDigitizeScaleHelpContext);
    dialog.SetHelpFile(fHelpFile);
    dialog.SetINIFile(JebSaver1->IniName());
    dialog.SetINISection(QStringLiteral("Digitize Scale"));
    dialog.SetUseINI(true);
    dialog.TabletInterface = Digitizer_InterfaceXL->TabletInterface();
    dialog.SetButtonHandler(Digitizer_InterfaceXL->ButtonHandler());
    dialog.SetUnits(Sender.Units());
    const int result = dialog.ShowModal();
    if (result == ui::mrOk) {
      Sender.SetUnits(dialog.Units());
      Sender.SetScale(dialog.Scale);
      Sender.SetFactor(dialog.Factor);
    }
    return result;
  } catch (...) {
    ShowFailure(QStringLiteral("Scale Error"), 0);
    return ui::mrAbort;
  }
}

void TTallyfox_IF::ScaleDlgChangeUnits(TdlgScale_base& Sender) { IF_Takeoff->SetUnits(Sender.Units()); }

double TTallyfox_IF::digitize_ChangeScale(int iUnits, const QString& sScale, const QString& sScaleY, double fFactor,
                                          double fFactorY) {
  // A scale text no cell's drawing data could hold is refused before any
  // work is done with it.
  if (sScale.size() > kMaxDrawingData || sScaleY.size() > kMaxDrawingData) {
    throw eDwgTooLargeException(
        QStringLiteral("The scale text is longer than a cell's drawing data may be (%1 characters).")
            .arg(kMaxDrawingData));
  }
  // A factor that is no finite positive number measures nothing; a factor
  // Y of 0 stands for none.
  if (!(std::isfinite(fFactor) && fFactor > 0) || !(std::isfinite(fFactorY) && fFactorY >= 0)) {
    throw Exception(QStringLiteral("The scale factor %1 is not a finite positive number.")
                        .arg(text::RealToText(std::isfinite(fFactor) && fFactor > 0 ? fFactorY : fFactor)));
  }
  if (!DrawingIsChosen() || !ScaleIsSet()) return 2.0;
  PushCurrentCell();
  // The cell is rescaled; its drawing keeps its own scale.
  const TJebDrawingList::CellValuesOnly cellOnly(Drawings());
  const auto rescale = [this](int units, const QString& scale, const QString& scaleY, double factor,
                              double factorY) {
    IF_Takeoff->SetUnits(units);
    IF_Takeoff->SetScale(scale);
    IF_Takeoff->SetScaleY(scaleY);
    IF_Takeoff->SetFactor(factor);
    IF_Takeoff->SetFactorY(factorY);
    return IF_Takeoff->Digitize_ChangeScale();
  };
  const int units = IF_Takeoff->Units();
  const QString scale = IF_Takeoff->Scale(), scaleY = IF_Takeoff->ScaleY();
  const double factor = IF_Takeoff->Factor(), factorY = IF_Takeoff->FactorY();
  const double quantity = rescale(iUnits, sScale, sScaleY, fFactor, fFactorY);
  if (std::isfinite(quantity)) return quantity;
  // The cell's quantity would overflow at that scale: the old one stays.
  rescale(units, scale, scaleY, factor, factorY);
  throw Exception(QStringLiteral("The takeoff's quantity at the scale factor %1 is not a finite number: the factor is "
                                 "too large for its points. The scale was not changed.")
                      .arg(text::RealToText(fFactor)));
}

void TTallyfox_IF::digitize_ChangeStyle(int& Style) {
  if (DrawingIsChosen() && ScaleIsSet()) fCurrentCell_Info.Style = Style;
  IF_Takeoff->SetSRC(CurrentReference());
  Drawings().SetStyle(fCurrentCell_Info.Style);
}

// The setup dialog; on OK its theme (an empty one keeps the theme in use)
// and every setting of the section are applied and saved. Its project
// values are the defaults of new projects; the open project takes those the
// user changed in the dialog and keeps its own of the others. Its "Use
// Drawing Names" is the default for new projects only.
int TTallyfox_IF::digitize_Setup() {
  try {
    IF_Takeoff->ThemeName = fThemeName;
    const TProjectDefaults before = fProject->Defaults();
    const int result = IF_Takeoff->Digitize_Setup();
    if (result == ui::mrOk) {
      if (!IF_Takeoff->ThemeName.isEmpty()) fThemeName = IF_Takeoff->ThemeName;
      ApplyThemeName();
      fProject->ApplyChangedDefaults(before);
      SaveAllSettings();
    }
    return result;
  } catch (...) {
    ShowFailure(ui::DefaultCaption(ui::MsgDlgType::Error), 0);
    return ui::mrAbort;
  }
}

// The takeoff window exists and the tablet server has a tablet to offer: a
// driver is loaded (a back end that failed to set up reports no tablet).
bool TTallyfox_IF::digitize_Test() {
  const TJebTabletInterface* tablet = Digitizer_InterfaceXL->TabletInterface();
  return IF_Takeoff->Digitize_Test() && tablet != nullptr && tablet->LibHandle() != 0 && !tablet->NoTabletConnected();
}

bool TDrel_IF::IsSameScaleType(int& OldType) {
  const int dualScale = fCurrentCell_Info.DualScale ? 1 : 0;
  if (OldType != -1) return dualScale == OldType;
  OldType = dualScale;
  return true;
}

}  // namespace tallyfox
