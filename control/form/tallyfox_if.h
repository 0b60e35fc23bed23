#pragma once
// The control form the spreadsheet control creates: the base form with the
// Excel digitizer interface component, carrying out the operations the base
// leaves open over that component and its drawings.

#include "control/form/drel_if.h"
#include "model/base/takeoff_kinds.h"

#include <QString>

#include <vector>

namespace tallyfox {

class TDigInfoDlg;
class TDwgMgrDlg_XL;
class TJebCustomDigitizerInterface;
class TJebDigitizer_InterfaceXL;
class TdlgScale_base;

class TTallyfox_IF : public TDrel_IF {
 public:
  // Creates the components and runs the form's creation: the settings file
  // (migrating the old registry settings on first use), the install path,
  // the settings restored, the takeoff component initialised. Raises the
  // tablet server's failure when it is not registered.
  explicit TTallyfox_IF(QWidget* parent = nullptr);
  // Saves "Only Show Title on New Project" and frees the components.
  ~TTallyfox_IF() override;

  // ---- Settings properties
  bool GetFastMode() override;
  bool GetUseStyles() override;
  bool GetAutomaticConversion() override;

  // ---- Project header exchange
  QString GetDefaultData() override;
  void SetDefaultData(const QString& value) override;
  QString GetDefaultHeader() override;
  void SetDefaultHeader(const QString& value) override;

  // ---- Cell members
  // Failures are shown in the message dialog. The sheet of the reference is
  // kept for the texts the takeoffs write.
  void SetSRC(const QString& value) override;
  QString GetDrawingData() override;
  // Runs Load.
  void SetDrawingData(const QString& value) override;
  QString GetLastTakeoffInfo() override;
  void SetLastTakeoffInfo(const QString& value) override;
  // Failures are shown in the message dialog.
  void Append(const QString& SRC, const QString& DwgData) override;
  // Failures are shown in the message dialog. The current cell's record is
  // then read from the loaded cell of its address, so SRC put before or
  // after the load gives the same cell.
  void Load(const QString& DwgData) override;
  // Reads the current cell's record from the reloaded cells, as Load does.
  void CellsLoaded() override;
  void ClearCells() override;
  void Clear() override;

  // ---- Drawings
  int GetDrawingCount();
  bool GetDrawingListItemChange();
  int GetVisibleDrawingCount();
  int GetVisibleDrawingIndex();
  void SetVisibleDrawingIndex(int value);
  bool GetUseDrawingNames();
  bool Get_Hidden(int DrawingNo);
  int GetAbsoluteDrawingIndex() override;
  QString getDrawingInfo(int DrawingNo) override;
  void setDrawingInfo(int DrawingNo, const QString& value) override;
  QString GetDrawingName() override;
  QString getDrawingScale(int DrawingNo) override;
  QString Get_VisibleDrawingName(int Index) override;
  QString getManagerDrawingInfo(int DrawingNo) override;
  void setManagerDrawingInfo(int DrawingNo, const QString& value) override;
  int GetManagerDrawingCount() override;
  void Manager_Initiate() override;
  void Manager_Terminate() override;
  // Runs the drawing manager on the project's drawings; accepted, they and
  // the project values come back. Cancelled or failed, the drawings are as
  // they were, also after a scale set in the manager.
  bool digitize_ManageDrawings(bool NewCell) override;
  void PushDrawingManager(bool NewCell) override;
  void PullDrawingManager(bool NewCell) override;
  // The manager's drawings into the project's, which end with exactly
  // those; the manager's drawing becomes current. Returns its position.
  int CopyManagerDrawings();

  // ---- Takeoffs and scale (takeoff_members.cpp)
  int digitize_Area(double& Area) override;
  int digitize_ContLen(double& Length) override;
  int digitize_Count(double& Count) override;
  int digitize_SecLen(double& Length) override;
  int digitize_Scale() override;
  double digitize_ChangeScale(int iUnits, const QString& sScale, const QString& sScaleY, double fFactor,
                              double fFactorY) override;
  void digitize_ChangeStyle(int& Style) override;
  int digitize_Setup() override;
  bool digitize_Test() override;

  // ---- Printing, project, version
  void Print_Append(const QString& DwgData) override;
  void Print_Initiate() override;
  void Print_Setup() override;
  int digitize_Print() override;
  // Selects the drawing the project header named last.
  void ApplyDefaults() override;
  // Starts a project from the defaults: a project of at most one drawing
  // takes the default units, rounding and dual scale; the current cell
  // becomes a new cell.
  void NewProject() override;
  // The update check on demand.
  void UpdateCheck() override;
  // Records the add-in's version and file in the about box; with "Auto
  // Update Check" on, the silent update check follows.
  void digitize_setVersion(const QString& Version, bool Use_XLAM) override;

  TJebDigitizer_InterfaceXL* Digitizer_InterfaceXL = nullptr;
  TDwgMgrDlg_XL* DwgMgr() const;
  TDigInfoDlg* DigInfoDlg = nullptr;
  // What digitize_setVersion recorded in the about box: the add-in's version and file.
  const QString& XLAVersion() const;
  const QString& XLAName() const;

 private:
  void FormCreate();
  void FormDestroy();

  // The current cell with the sheet of the last SRC put ("Sheet1!B2"), or
  // the address alone when that named no sheet.
  QString CurrentReference() const;
  // The current cell's record read again from the takeoff component's
  // cells, for the current address.
  void ReselectCurrentCell();

  // ---- Takeoffs and scale (takeoff_members.cpp)
  struct TScaleValues {
    int Units = 1;
    QString Scale;
    double Factor = 0;
    double ScaleSkew = 0;
  };
  // One of the four takeoffs: the guards, the component's operation, the
  // cell read back and the size check of its text.
  int Takeoff(int (TJebCustomDigitizerInterface::*operation)(double&), TTabletAction kind, double& quantity);
  // False when the project names its drawings and the cell has none.
  bool DrawingIsChosen() const;
  // A scale with units and a factor, or the user sets one now.
  bool ScaleIsSet();
  // The current cell into the takeoff component's window.
  void PushCurrentCell();
  // The report-title step of printing: 1 to print, 2 when the title
  // dialog is cancelled.
  void DoExecuteTitleDialog(int& result);
  // On an accepted takeoff, the window's cell back into the current cell;
  // the drawing notes the cell as its last takeoff when it was `measured`
  // (its points or record changed).
  void ReadBackTakeoffCell(int result, TTabletAction kind, bool measured);
  // Whether the current cell's drawing keeps its scale when the cell is
  // scaled: it has a scale and holds measured cells besides this one.
  bool CellScaledAlone();
  // The scale dialog (twice for a dual scale) for the current cell, or for
  // the drawing manager's drawing; its result. A cell's scale reaches its
  // drawing too unless the drawing keeps its own (CellScaledAlone), which
  // the user is told first.
  int RunScaleFlow(bool dualScale, bool forManager = false);
  int RunScaleDialog(TScaleValues& values, bool xScale, bool dualScales);
  int ScaleDlgDigitizeScale(TdlgScale_base& Sender);
  void ScaleDlgChangeUnits(TdlgScale_base& Sender);

  // ---- Drawing manager (drawing_manager_members.cpp)
  // The scale flow for the manager's drawing in the units chosen there.
  void DwgMgrScaleDrawing(int Units);
  // The current cell moves to the drawing at the position, keeping its
  // address, with no takeoff.
  void MoveCellToDrawing(int drawing);
  // The project's drawing records and current position, to put back.
  struct TDrawingsSnapshot {
    std::vector<QString> Records;
    int DrawingNo = 0;
  };
  TDrawingsSnapshot TakeDrawingsSnapshot() const;
  void RestoreDrawings(const TDrawingsSnapshot& snapshot);
  // Writes records 0 onwards into the project's drawings, which end with
  // exactly those.
  void WriteDrawingRecords(const std::vector<QString>& records);

  // The sheet part of the last SRC put.
  QString fCurrentSheet;
};

}  // namespace tallyfox
