#pragma once
// The control form's base: the form behind the spreadsheet control. It owns
// the components the control needs, holds the project state the add-in
// exchanges (the project header values, print captions, the current cell's
// record) and declares every operation of the automation interface. It
// carries out the generic ones itself; TTallyfox_IF carries out the rest.
// The form is never shown: it exists so that its components have an owner.
//
// Operations this build does not carry raise com::EOleSysError with
// E_NOTIMPL.

#include "control/project/project_header.h"
#include "model/records/cell_info.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"

#include <QFont>
#include <QString>

#include <memory>
#include <vector>

namespace tallyfox {

class TComponentProjectTakeoff;
class TDwgMgrDlg_Base;
class TJebCustomDigitizer_InterfaceXL;
class TJebDrawingList;
class TJebDriveMapper;
class TJebCursorsHold;
class TJebSaver;
class TJebGetVersionInfo;
class TJebScaleDlg_v2;
class TOrskAboutBox;
class TTitleDlg;
struct TMainSetting;

class TDrel_IF : public ui::Form {
 public:
  explicit TDrel_IF(QWidget* parent = nullptr);
  ~TDrel_IF() override;

  // ---- Settings properties
  const QString& AppFile() const { return fAppFile; }
  virtual void SetAppFile(const QString& value);
  const QString& HelpFile() const { return fHelpFile; }
  virtual void SetHelpFile(const QString& value);
  const QString& InstallPath() const { return fInstallPath; }
  // Also sets AppFile and HelpFile to the control's files in that folder.
  virtual void SetInstallPath(const QString& value);
  int ExcelVersion() const { return fExcelVersion; }
  // Also applies the theme for the new version.
  virtual void SetExcelVersion(int value);
  virtual bool GetShowHints();
  virtual void SetShowHints(bool value);
  virtual bool GetFastMode() = 0;
  virtual bool GetUseStyles() = 0;
  virtual bool GetAutomaticConversion() = 0;

  // ---- Project header exchange
  virtual QString GetDefaultData() = 0;
  virtual void SetDefaultData(const QString& value) = 0;
  virtual QString GetDefaultHeader() = 0;
  virtual void SetDefaultHeader(const QString& value) = 0;
  // The project texts came from an older version.
  bool UpdateRequired() const;

  // ---- Cell members: the current cell's values
  virtual QString GetCellScale();
  virtual QString GetCellType();
  virtual double GetFactor();
  virtual QString GetFactorString();
  virtual double GetFactorY();
  virtual int GetLineColor();
  virtual void SetLineColor(int value);
  virtual bool GetNewCell();
  virtual QString GetScale();
  virtual QString GetScaleY();
  virtual int GetUnits();
  virtual int Get_CurrentCellStyle();
  virtual QString GetSRC();
  virtual void SetSRC(const QString& value) = 0;
  virtual QString GetDrawingData() = 0;
  virtual void SetDrawingData(const QString& value) = 0;
  virtual QString GetLastTakeoffInfo() = 0;
  virtual void SetLastTakeoffInfo(const QString& value) = 0;
  virtual void Append(const QString& SRC, const QString& DwgData) = 0;
  virtual void Load(const QString& DwgData) = 0;
  virtual void CellsLoaded() = 0;
  virtual void ClearCells() = 0;
  // Resets the line colour, the update flag, the drawing to select and the
  // dual-scale flag.
  virtual void Clear();
  // True for a text this control takes as a takeoff cell's, with the cell's
  // drawing (visible index), scale and factor texts, type and whether it is
  // still without a takeoff; a text it does not take leaves the outputs.
  bool IsTallyfoxCell(const QString& DwgData, int& DrawingNo, QString& CellScale, QString& FactorString,
                      QString& CellType, bool& NewCell);

  // ---- Drawings
  virtual int GetAbsoluteDrawingIndex() = 0;
  virtual QString getDrawingInfo(int DrawingNo) = 0;
  virtual void setDrawingInfo(int DrawingNo, const QString& value) = 0;
  virtual QString GetDrawingName() = 0;
  virtual QString getDrawingScale(int DrawingNo) = 0;
  virtual QString Get_VisibleDrawingName(int Index) = 0;
  virtual QString getManagerDrawingInfo(int DrawingNo) = 0;
  virtual void setManagerDrawingInfo(int DrawingNo, const QString& value) = 0;
  virtual int GetManagerDrawingCount() = 0;
  // The project values back from the accepted drawing manager.
  virtual void PullDrawingManager(bool NewCell);
  // The project values into the drawing manager.
  virtual void PushDrawingManager(bool NewCell);
  virtual void Manager_Initiate() = 0;
  virtual void Manager_Terminate() = 0;
  virtual bool digitize_ManageDrawings(bool NewCell) = 0;

  // ---- Takeoffs and scale
  virtual int digitize_Area(double& Area) = 0;
  virtual int digitize_ContLen(double& Length) = 0;
  virtual int digitize_Count(double& Count) = 0;
  virtual int digitize_SecLen(double& Length) = 0;
  virtual int digitize_Scale() = 0;
  virtual double digitize_ChangeScale(int iUnits, const QString& sScale, const QString& sScaleY, double fFactor,
                                      double fFactorY) = 0;
  virtual void digitize_ChangeStyle(int& Style) = 0;
  virtual int digitize_Setup() = 0;
  virtual bool digitize_Test() = 0;
  virtual bool IsSameScaleType(int& OldType);

  // ---- Printing, project, version, help
  virtual void Print_Append(const QString& DwgData) = 0;
  virtual void Print_Initiate() = 0;
  virtual void Print_Setup() = 0;
  virtual int digitize_Print() = 0;
  virtual void ApplyDefaults() = 0;
  virtual void NewProject() = 0;
  virtual void UpdateCheck() = 0;
  // Shows the about box with the form's font, the control's file and the
  // copyright text.
  virtual void digitize_HelpAbout();
  virtual void digitize_setVersion(const QString& Version, bool Use_XLAM) = 0;

  // The full save: every key of section "Main", in its order (an accepted
  // setup dialog runs it).
  void SaveAllSettings();

  // Puts image ImageIndex of the control's image list on the clipboard; an
  // index outside the list (an empty bitmap) leaves the clipboard empty.
  void CopyImage(int ImageIndex);

  // ---- For the form's own users and tests
  TJebCustomDigitizer_InterfaceXL* IF_Takeoff = nullptr;
  TTitleDlg* TitleDlg = nullptr;
  TJebScaleDlg_v2* ScaleDlg = nullptr;
  TDwgMgrDlg_Base* dlgDwgMgr = nullptr;
  TJebSaver* JebSaver1 = nullptr;
  TOrskAboutBox* AboutBox = nullptr;
  TJebGetVersionInfo* GetVersionInfo1 = nullptr;
  ui::ImageList ImageList1{16, 16};
  const TJebCellInfo& CurrentCell() const { return fCurrentCell_Info; }
  TProjectHeader& Project() const { return *fProject; }
  const QFont& Font() const { return fFont; }
  const QString& ThemeName() const { return fThemeName; }

 protected:
  // The base part of the form's creation; IF_Takeoff is set before it runs.
  void FormCreate();
  // The base part of the form's destruction.
  void FormDestroy();

  // Takes the takeoff component's defaults into the project (units,
  // captions, rounding, dual scale); a project without measured cells also
  // takes its default use of drawing names.
  void ApplyProjectDefaults();
  // Applies fThemeName (falling back to "Windows" when it cannot be
  // applied), then the takeoff component's theme for it and the Excel
  // version.
  void ApplyThemeName();
  // The update check with the installation's update settings: on demand it
  // always asks and says when nothing is newer (or when no update server is
  // configured); silently it asks on one day in four and shows nothing
  // without a server.
  void RunUpdateCheck(bool interactive);
  // The program and its version as the title block prints them, read from
  // the control library's version record.
  void NameProgram();
  // The revision number of the add-in: the version digitize_setVersion recorded.
  void GetVersionInfo1GetRevisionNumber(const QString& FileName, QString& RevisionNumber, QObject* Sender);

  QString fHelpFile;
  QString fAppFile;
  int fExcelVersion = 13;
  QString fInstallPath;
  int fLineColor = 0;
  QFont fFont;
  TJebCellInfo fCurrentCell_Info{1};
  QString fStyleFile;
  QString fThemeName;
  int fLastUnits = -1;
  QString fLastScale;
  double fLastFactor = 0;
  TJebDriveMapper* fDriveMapper = nullptr;
  // Keeps the control's cursors registered while the form lives.
  std::unique_ptr<TJebCursorsHold> fCursors;
  // The project state: header values, captions, kept project data prefix.
  std::unique_ptr<TComponentProjectTakeoff> fProjectTakeoff;
  std::unique_ptr<TProjectHeader> fProject;
  // While the form is being destroyed the save writes only the one key.
  bool fDestroying = false;

  // The takeoff component's drawings.
  TJebDrawingList& Drawings() const;

 private:
  // The keys of section "Main" in the order of the full save, each with its
  // reading and writing.
  std::vector<TMainSetting> MainSettings();
  static std::vector<const TMainSetting*> InRestoreOrder(const std::vector<TMainSetting>& settings);
  void JebSaver1Restoring();
  void JebSaver1Saving();
};

}  // namespace tallyfox
