// The drawing manager's members of the control form: the manager runs on
// its own copy of the project's drawing records, filled before it runs
// and copied back only when the user accepts it.
#include "control/form/component_project_takeoff.h"
#include "control/form/tallyfox_if.h"
#include "control/project/new_cell_defaults.h"
#include "model/records/drawing_list.h"
#include "platform/ui/modal_result.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/manager/dwg_mgr_dlg.h"

namespace tallyfox {

// ---- Push and pull

void TDrel_IF::PushDrawingManager(bool NewCell) {
  TDwgMgrDlg_Base& manager = *dlgDwgMgr;
  const TProjectHeader& project = *fProject;
  manager.SetShowHints(GetShowHints());
  manager.SetVisibleTab(project.fDwgMgrTab);
  manager.SetJob(fProjectTakeoff->Job());
  manager.SetLocation(fProjectTakeoff->Location());
  manager.SetMeasurement(fProjectTakeoff->Measurement());
  for (int line = 1; line <= 3; ++line) manager.SetPrintCaption(line, project.PrintCaption(line));
  manager.SetShowReportTitleDialog(project.fShowPrintTitleDialog);
  manager.SetDefaultUnits(project.fProjectUnits);
  manager.SetDualScale(project.fDualScale);
  manager.SetDefaultLengthRounding(project.fProjectLengthRounding);
  manager.SetDefaultRoundUp(project.fProjectRoundUp);
  manager.SetUseDualScaleDefault(project.fUseDualScaleProject);
  manager.SetDualScaleDefault(project.fDualScaleProject);
  manager.SetEmptyCell(NewCell);
  // What "Default" restores: the setup's defaults and report titles.
  const TProjectDefaults defaults = fProjectTakeoff->Defaults();
  TDwgMgrSetupDefaults setup{defaults.DefaultUnits,       defaults.DefaultLengthRounding, defaults.DefaultRoundUp,
                             defaults.UseDualScaleDefault, defaults.DualScaleDefault,      {}};
  setup.ReportTitle[0] = defaults.ReportTitle1;
  setup.ReportTitle[1] = defaults.ReportTitle2;
  setup.ReportTitle[2] = defaults.ReportTitle3;
  manager.SetSetupDefaults(setup);
}

void TDrel_IF::PullDrawingManager(bool) {
  const TDwgMgrDlg_Base& manager = *dlgDwgMgr;
  TProjectHeader& project = *fProject;
  project.fDualScale = manager.DualScale();
  project.fDwgMgrTab = manager.VisibleTab();
  fProjectTakeoff->SetJob(manager.Job());
  fProjectTakeoff->SetLocation(manager.Location());
  fProjectTakeoff->SetMeasurement(manager.Measurement());
  for (int line = 1; line <= 3; ++line) project.SetPrintCaption(line, manager.PrintCaption(line));
  project.fShowPrintTitleDialog = manager.ShowReportTitleDialog();
  project.fProjectUnits = manager.DefaultUnits();
  project.fProjectLengthRounding = manager.DefaultLengthRounding();
  project.fProjectRoundUp = manager.DefaultRoundUp();
  project.fUseDualScaleProject = manager.UseDualScaleDefault();
  project.fDualScaleProject = manager.DualScaleDefault();
}

TDwgMgrDlg_XL* TTallyfox_IF::DwgMgr() const { return static_cast<TDwgMgrDlg_XL*>(dlgDwgMgr); }

void TTallyfox_IF::PushDrawingManager(bool NewCell) {
  TDrel_IF::PushDrawingManager(NewCell);
  TDwgMgrDlg_XL& manager = *DwgMgr();
  manager.SetTabletInterface(Digitizer_InterfaceXL->TabletInterface());
  manager.SetButtonHandler(Digitizer_InterfaceXL->ButtonHandler());
  manager.SetUseDrawingNames(fProject->fProjectUseDrawingNames);
  Drawings().PurgePhantoms();
  int cells = 0;
  for (int i = 0; i < IF_Takeoff->GetDrawingCount(); ++i) {
    manager.setDrawingInfo(i, IF_Takeoff->getDrawingInfo(i));
    manager.SetCellCount(i, IF_Takeoff->getCellCount(i));
    cells += IF_Takeoff->getCellCount(i);
  }
  // Whether drawings are named can change only while no cell is measured.
  manager.SetEnableUseDrawingNames(cells == 0);
  manager.SetDrawingIndex(IF_Takeoff->DrawingIndex());
}

void TTallyfox_IF::PullDrawingManager(bool NewCell) {
  TDrel_IF::PullDrawingManager(NewCell);
  fProject->fProjectUseDrawingNames = DwgMgr()->UseDrawingNames();
  IF_Takeoff->SetUseDrawings(fProject->fProjectUseDrawingNames);
  const int chosen = CopyManagerDrawings();
  if (!NewCell) return;
  // With drawing names the new cell takes the chosen drawing through its
  // visible index: a hidden choice (drawing 0 is always hidden) gives the
  // shown drawing the add-in names for that index. Without them takeoffs use
  // drawing 0. The cell's defaults come from the drawing it lands on.
  if (fProject->fProjectUseDrawingNames) {
    SetVisibleDrawingIndex(Drawings().AbsoluteToVisible(chosen));
  } else {
    MoveCellToDrawing(0);
  }
  Drawings().SetDrawingNo(fCurrentCell_Info.DrawingIndex);
  LoadNewCellDefaults(fCurrentCell_Info, Drawings());
}

// ---- The drawing records

void TTallyfox_IF::WriteDrawingRecords(const std::vector<QString>& records) {
  if (records.empty()) return;
  for (int i = 0; i < static_cast<int>(records.size()); ++i) IF_Takeoff->setDrawingInfo(i, records[i]);
  TJebDrawingList& drawings = Drawings();
  while (drawings.Count() > static_cast<int>(records.size())) drawings.Delete(drawings.Count() - 1);
}

int TTallyfox_IF::CopyManagerDrawings() {
  const TDwgMgrDlg_Base& manager = *dlgDwgMgr;
  std::vector<QString> records;
  for (int i = 0; i < manager.DrawingCount(); ++i) records.push_back(manager.getDrawingInfo(i));
  WriteDrawingRecords(records);
  IF_Takeoff->SetDrawingIndex(manager.DrawingIndex());
  return manager.DrawingIndex();
}

TTallyfox_IF::TDrawingsSnapshot TTallyfox_IF::TakeDrawingsSnapshot() const {
  TDrawingsSnapshot snapshot;
  for (int i = 0; i < IF_Takeoff->GetDrawingCount(); ++i) snapshot.Records.push_back(IF_Takeoff->getDrawingInfo(i));
  snapshot.DrawingNo = Drawings().DrawingNo();
  return snapshot;
}

void TTallyfox_IF::RestoreDrawings(const TDrawingsSnapshot& snapshot) {
  WriteDrawingRecords(snapshot.Records);
  IF_Takeoff->SetDrawingIndex(snapshot.DrawingNo);
  Drawings().PurgePhantoms();
}

// ---- The members

QString TTallyfox_IF::getManagerDrawingInfo(int DrawingNo) { return dlgDwgMgr->getDrawingInfo(DrawingNo); }

void TTallyfox_IF::setManagerDrawingInfo(int DrawingNo, const QString& value) {
  dlgDwgMgr->setDrawingInfo(DrawingNo, value);
}

int TTallyfox_IF::GetManagerDrawingCount() { return dlgDwgMgr->DrawingCount(); }

void TTallyfox_IF::Manager_Initiate() { dlgDwgMgr->Initiate(); }

void TTallyfox_IF::Manager_Terminate() { dlgDwgMgr->Terminate(); }

bool TTallyfox_IF::digitize_ManageDrawings(bool NewCell) {
  // A scale set in the manager reaches the project's drawings at once; a
  // manager that is not accepted leaves them as they were.
  const TDrawingsSnapshot before = TakeDrawingsSnapshot();
  bool accepted = false;
  try {
    PushDrawingManager(NewCell);
    accepted = dlgDwgMgr->Execute();
  } catch (...) {
    RestoreDrawings(before);
    throw;
  }
  if (!accepted) {
    RestoreDrawings(before);
    return false;
  }
  PullDrawingManager(NewCell);
  return true;
}

// ---- The manager's events

void TTallyfox_IF::DwgMgrScaleDrawing(int Units) {
  const TDwgMgrDlg_Base& manager = *dlgDwgMgr;
  // The flow starts in the units chosen in the manager.
  const int projectUnits = fProject->fProjectUnits;
  fProject->fProjectUnits = Units;
  int result = ui::mrCancel;
  try {
    result = RunScaleFlow(manager.DrawingDualScale(), true);
  } catch (...) {
    fProject->fProjectUnits = projectUnits;
    throw;
  }
  fProject->fProjectUnits = projectUnits;
  if (result != ui::mrOk && result != ui::mrRetry) return;
  Drawings().PurgePhantoms();
  const int drawing = manager.DrawingIndex();
  dlgDwgMgr->setDrawingInfo(drawing, IF_Takeoff->getDrawingInfo(drawing));
}

}  // namespace tallyfox
