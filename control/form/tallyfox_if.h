#pragma once
// The control form the spreadsheet control creates: the base form with the
// Excel digitizer interface component, carrying out the operations the base
// leaves open over that component and its drawings.

#include "control/form/drel_if.h"
#include "model/base/takeoff_kinds.h"

namespace tallyfox {

class TDigInfoDlg;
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
  // Failures are shown in the message dialog.
  void SetSRC(const QString& value) override;
  QString GetDrawingData() override;
  // Runs Load.
  void SetDrawingData(const QString& value) override;
  QString GetLastTakeoffInfo() override;
  void SetLastTakeoffInfo(const QString& value) override;
  // Failures are shown in the message dialog.
  void Append(const QString& SRC, const QString& DwgData) override;
  // Failures are shown in the message dialog.
  void Load(const QString& DwgData) override;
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
  bool digitize_ManageDrawings(bool NewCell) override;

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
  void UpdateCheck() override;
  void digitize_setVersion(const QString& Version, bool Use_XLAM) override;

  TJebDigitizer_InterfaceXL* Digitizer_InterfaceXL = nullptr;
  TDigInfoDlg* DigInfoDlg = nullptr;
  // What digitize_setVersion recorded: the add-in's version and file.
  const QString& XLAVersion() const { return fXLAVersion; }
  const QString& XLAName() const { return fXLAName; }

 private:
  void FormCreate();
  void FormDestroy();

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
  // On an accepted takeoff, the window's cell back into the current cell.
  void ReadBackTakeoffCell(int result, TTabletAction kind);
  // The scale dialog for the current cell (twice for a dual scale); its
  // result.
  int RunScaleFlow(bool dualScale);
  int RunScaleDialog(TScaleValues& values, bool xScale, bool dualScales);
  int ScaleDlgDigitizeScale(TdlgScale_base& Sender);
  void ScaleDlgChangeUnits(TdlgScale_base& Sender);

  QString fXLAVersion;
  QString fXLAName;
};

}  // namespace tallyfox
