/*
 * Sets up the control form's helpers and forwards its properties. The constructor makes the title,
 * scale, settings, about and version helpers and sets their INI sections. FormCreate then makes
 * the drive mapper, the font, the takeoff component's settings and handlers, and the project
 * takeoff and header that the project members read through fProject. FormDestroy cancels the drive
 * mappings. The path setters pass the application and help files to each helper that uses them,
 * and the current-cell getters read fCurrentCell_Info.
 */
#include "control/form/drel_if.h"

#include "control/about/orskabtbox.h"
#include "control/dialogs/title_dlg.h"
#include "control/drives/jeb_map_drive.h"
#include "control/form/component_project_takeoff.h"
#include "control/form/jeb_cursors.h"
#include "control/form/main_settings.h"
#include "control/project/cell_text.h"
#include "foundation/settings/jeb_saver.h"
#include "foundation/version/get_ver.h"
#include "model/base/cell_type_text.h"
#include "platform/com/ole_error.h"
#include "platform/ui/help_service.h"
#include "platform/ui/themes.h"
#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"
#include "takeoff/manager/dwg_mgr_dlg.h"
#include "takeoff/scale/jeb_scale_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

namespace tallyfox {

TDrel_IF::TDrel_IF(QWidget* parent) : ui::Form(parent) {
  TitleDlg = new TTitleDlg(this);
  // Each helper saves to the INI file under its own section rather than to the registry.
  TitleDlg->SetINISection(QStringLiteral("Report Title Dialog"));
  TitleDlg->SetUseRegistry(false);
  ScaleDlg = new TJebScaleDlg_v2(this);
  ScaleDlg->SetINISection(QStringLiteral("'CAD Scale Dialog"));
  ScaleDlg->SetUseRegistry(false);
  ScaleDlg->SetUnits(1);
  ScaleDlg->SetScale(QStringLiteral("1/8\""));
  ScaleDlg->SetFactor(96);
  ScaleDlg->ShowHelpButton = false;
  JebSaver1 = new TJebSaver(this);
  JebSaver1->SetIniSection(QStringLiteral("Main"));
  JebSaver1->SetUseRegistry(false);
  // The saver calls back into the form to restore and save the main settings.
  JebSaver1->SetRestoring([this](QObject*) { JebSaver1Restoring(); });
  JebSaver1->SetSaving([this](QObject*) { JebSaver1Saving(); });
  AboutBox = new TOrskAboutBox(this);
  GetVersionInfo1 = new TJebGetVersionInfo(this);
  GetVersionInfo1->SetOnGetRevisionNumber([this](const QString& FileName, QString& RevisionNumber, QObject* Sender) {
    GetVersionInfo1GetRevisionNumber(FileName, RevisionNumber, Sender);
  });
}

TDrel_IF::~TDrel_IF() = default;

void TDrel_IF::FormCreate() {
  // FormDestroy frees the mapper itself, so its mappings are cancelled there and not left until
  // the form's children are freed.
  fDriveMapper = new TJebDriveMapper(this);
  // This system reports no Windows version, so the font of the versions
  // other than 6.
  fFont = QFont(QStringLiteral("Tahoma"));
  fFont.setPointSize(8);
  IF_Takeoff->SetUseRegistry(false);
  IF_Takeoff->SetFont(fFont);
  IF_Takeoff->SetINISection(QStringLiteral("Main"));
  IF_Takeoff->SetOnHelpAbout([this](QObject*) { digitize_HelpAbout(); });
  // The help service has no index of its own: both open the contents.
  IF_Takeoff->SetOnHelpContents([this](QObject*) { ui::Help().ShowContents(fHelpFile); });
  IF_Takeoff->SetOnHelpIndex([this](QObject*) { ui::Help().ShowContents(fHelpFile); });
  // The dialogs get the address of fFont, set above to Tahoma 8.
  dlgDwgMgr->SetFont(&fFont);
  dlgDwgMgr->SetINISection(QStringLiteral("Drawing Manager"));
  dlgDwgMgr->SetUseRegistry(false);
  ScaleDlg->SetFont(&fFont);
  fCursors = std::make_unique<TJebCursorsHold>();
  fProjectTakeoff = std::make_unique<TComponentProjectTakeoff>(*IF_Takeoff);
  // The header is built on the takeoff wrapper, which wraps the component, so this order is
  // needed.
  fProject = std::make_unique<TProjectHeader>(*fProjectTakeoff);
}

void TDrel_IF::FormDestroy() {
  if (fDriveMapper) fDriveMapper->UnMapAll();
  delete fDriveMapper;
  fDriveMapper = nullptr;
  fCursors.reset();
}

// ---- Settings

void TDrel_IF::JebSaver1Restoring() {
  const std::vector<TMainSetting> settings = MainSettings();
  // Values are restored first and then applied, since the theme and project defaults depend on
  // them.
  for (const TMainSetting* setting : InRestoreOrder(settings)) setting->Restore(*JebSaver1);
  ApplyThemeName();
  ApplyProjectDefaults();
}

void TDrel_IF::JebSaver1Saving() {
  // The first key, "Only Show Title on New Project", is always written; the
  // others only by a full save, not at destruction.
  const std::vector<TMainSetting> settings = MainSettings();
  for (const TMainSetting& setting : settings) {
    setting.Save(*JebSaver1);
    if (fDestroying) break;
  }
}

void TDrel_IF::SaveAllSettings() { JebSaver1->Save(); }

void TDrel_IF::ApplyThemeName() {
  // The theme is switched only when it differs. When switching fails, "Windows" is set and kept in
  // fThemeName, so later saves write it. The component's theme is reapplied in every case.
  if (fThemeName != ui::CurrentTheme() && !ui::SetTheme(fThemeName)) {
    fThemeName = QStringLiteral("Windows");
    ui::SetTheme(fThemeName);
  }
  IF_Takeoff->ApplyTheme(fThemeName, fExcelVersion);
}

void TDrel_IF::ApplyProjectDefaults() { fProject->ApplyProjectDefaults(); }

void TDrel_IF::SetAppFile(const QString& value) {
  fAppFile = value;
  GetVersionInfo1->SetFileName(fAppFile);
  AboutBox->ExeName = fAppFile;
}

void TDrel_IF::SetHelpFile(const QString& value) {
  fHelpFile = value;
  ui::Help().Initialize(fHelpFile);
  TitleDlg->SetHelpFile(fHelpFile);
  dlgDwgMgr->SetHelpFile(fHelpFile);
  ScaleDlg->SetHelpFile(fHelpFile);
  IF_Takeoff->SetHelpFile(fHelpFile);
}

void TDrel_IF::SetInstallPath(const QString& value) {
  fInstallPath = value;
  // The path is joined without a separator, so it must end with one.
  SetAppFile(fInstallPath + QStringLiteral("TallyfoxXL.ocx"));
  SetHelpFile(fInstallPath + QStringLiteral("TallyfoxXL.chm"));
}

void TDrel_IF::SetExcelVersion(int value) {
  fExcelVersion = value;
  IF_Takeoff->ApplyTheme(fThemeName, fExcelVersion);
}

bool TDrel_IF::GetShowHints() { return ShowHint(); }

void TDrel_IF::SetShowHints(bool value) { SetShowHint(value); }

bool TDrel_IF::UpdateRequired() const { return fProject->fUpdateRequired; }

// ---- The current cell

QString TDrel_IF::GetCellScale() { return CellScaleText(fCurrentCell_Info); }

QString TDrel_IF::GetCellType() { return CellTypeText(fCurrentCell_Info.TabletAction); }

double TDrel_IF::GetFactor() { return fCurrentCell_Info.Factor; }

QString TDrel_IF::GetFactorString() { return FactorStringText(fCurrentCell_Info); }

double TDrel_IF::GetFactorY() { return fCurrentCell_Info.FactorY; }

int TDrel_IF::GetLineColor() { return fCurrentCell_Info.LineColor; }

void TDrel_IF::SetLineColor(int value) { fLineColor = value; }

bool TDrel_IF::GetNewCell() {
  // A cell with no tablet action, or with only a display action, counts as new.
  return fCurrentCell_Info.TabletAction == taNone || fCurrentCell_Info.TabletAction == taDisplay;
}

QString TDrel_IF::GetScale() { return fCurrentCell_Info.Scale; }

QString TDrel_IF::GetScaleY() { return fCurrentCell_Info.ScaleY; }

int TDrel_IF::GetUnits() { return fCurrentCell_Info.Units; }

int TDrel_IF::Get_CurrentCellStyle() { return fCurrentCell_Info.Style; }

QString TDrel_IF::GetSRC() { return fCurrentCell_Info.CellRef; }

void TDrel_IF::Clear() {
  fLineColor = 0;
  fProject->fUpdateRequired = false;
  fProject->fLastDrawing = -1;
  fProject->fDualScale = false;
}

bool TDrel_IF::IsTallyfoxCell(const QString& DwgData, int& DrawingNo, QString& CellScale, QString& FactorString,
                              QString& CellType, bool& NewCell) {
  TCellOutputs outputs{DrawingNo, CellScale, FactorString, CellType, NewCell};
  // The cell text is read against the drawing list and both the component's and the project's
  // units.
  const TCellContext context{Drawings(), IF_Takeoff->Units(), fProject->fProjectUnits};
  if (!tallyfox::IsTallyfoxCell(DwgData, context, outputs)) return false;
  // Only a successful read copies the outputs back here.
  DrawingNo = outputs.DrawingNo;
  CellScale = outputs.CellScale;
  FactorString = outputs.FactorString;
  CellType = outputs.CellType;
  NewCell = outputs.NewCell;
  return true;
}

// The component always has its window: creating it fails without one.
TJebDrawingList& TDrel_IF::Drawings() const { return *IF_Takeoff->DrawingList(); }

// ---- The image list

void TDrel_IF::CopyImage(int ImageIndex) {
  // An empty bitmap leaves nothing to paste.
  const QImage image = ImageList1.Image(ImageIndex);
  if (image.isNull()) {
    // Clearing the clipboard keeps an earlier image from being pasted in place of an empty one.
    QApplication::clipboard()->clear();
  } else {
    QApplication::clipboard()->setImage(image);
  }
}

}  // namespace tallyfox
