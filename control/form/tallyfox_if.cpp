/*
 * Implements the spreadsheet control form over the Excel digitizer interface component. The
 * constructor builds the component and the digitizer information dialog, then runs FormCreate,
 * which finds or migrates the settings file, restores saved settings and hands that one settings
 * path to the component and every dialog. Cell members parse each incoming SRC, keep its sheet
 * part in fCurrentSheet and read the current cell's record back from the component after each
 * load. Drawing members convert between visible and absolute positions through Drawings().
 * fCurrentCell_Info is the state these members share; Clear, MoveCellToDrawing and NewProject
 * reset it while keeping its units.
 */
#include "control/form/tallyfox_if.h"
#include "control/form/drawing_data_limit.h"

#include "control/dialogs/title_dlg.h"
#include "control/drives/jeb_map_drive.h"
#include "control/project/cell_text.h"
#include "control/project/drawing_data_text.h"
#include "control/project/new_cell_defaults.h"
#include "control/settings/settings_file.h"
#include "foundation/settings/jeb_registry.h"
#include "foundation/settings/jeb_saver.h"
#include "foundation/settings/settings_write_failure.h"
#include "model/engine/cell_data_text.h"
#include "model/engine/jeb_draw_list_base.h"
#include "platform/com/ole_error.h"
#include "platform/paths/paths.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/manager/drawing_names.h"
#include "takeoff/manager/dwg_mgr_dlg.h"
#include "takeoff/scale/dig_info.h"
#include "takeoff/scale/jeb_scale_dlg.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>

namespace tallyfox {
namespace {

// The control's images, resources "BITMAP_0" onwards.
constexpr int kImageCount = 20;

// Where registering the control recorded its library.
constexpr QStringView kServerKey = u"CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32";

// The folder of the registered control library, with a trailing "/"; empty
// when the control is not registered.
QString RegisteredInstallPath() {
  // Reads the default value of the key where registration recorded the library file.
  TJebRegistry registry;
  registry.SetRootKey(registry::RootKey::ClassesRoot);
  // An unopenable key, such as on a machine where the control was never registered, yields an
  // empty path.
  if (!registry.OpenKeyReadOnly(kServerKey.toString())) return {};
  const QString library = registry.ReadString(QString());
  // absolutePath drops the file name, so a library at "C:/Apps/ctl.dll" gives "C:/Apps/".
  return library.isEmpty() ? QString() : QFileInfo(library).absolutePath() + u'/';
}

}  // namespace

// The interface is captioned, given factor 1 and marked loaded before FormCreate, which reads it
// and aliases it as IF_Takeoff.
TTallyfox_IF::TTallyfox_IF(QWidget* parent) : TDrel_IF(parent) {
  Digitizer_InterfaceXL = new TJebDigitizer_InterfaceXL(this);
  Digitizer_InterfaceXL->Caption = QStringLiteral("Tallyfox XL Takeoff Window ");
  Digitizer_InterfaceXL->SetFactor(1);
  Digitizer_InterfaceXL->Loaded();
  // Only the section and the registry switch are set here; the settings file, font and help file
  // follow in FormCreate, once the path is known.
  DigInfoDlg = new TDigInfoDlg(this);
  DigInfoDlg->SetINISection(QStringLiteral("Digitizer Information"));
  DigInfoDlg->SetUseRegistry(false);
  // Runs last, so every component it wires already exists.
  FormCreate();
}

// FormDestroy saves the settings before the components go.
TTallyfox_IF::~TTallyfox_IF() { FormDestroy(); }

void TTallyfox_IF::FormCreate() {
  // Both the takeoff alias and the drawing manager are set before the base form's creation runs.
  IF_Takeoff = Digitizer_InterfaceXL;
  dlgDwgMgr = new TDwgMgrDlg_XL(this);
  TDrel_IF::FormCreate();
  setObjectName(QStringLiteral("Tallyfox_IF"));
  ScaleDlg->SetHelpContext(5400);
  // The units argument is dropped: ScaleDlgChangeUnits only needs the dialog that raised the
  // event.
  ScaleDlg->OnChangeUnits = [this](TdlgScale_base& sender, int) { ScaleDlgChangeUnits(sender); };
  ScaleDlg->OnDigitizeScale = [this](TdlgScale_base& sender) { return ScaleDlgDigitizeScale(sender); };

  // The drive-mapping callback lets the settings lookup map a folder through fDriveMapper while it
  // searches the documents and configuration folders.
  const TSettingsFileLocation settings =
      SettingsFilePath(paths::DocumentsFolder(), paths::ConfigurationFolder(),
                       [this](const QString& folder) { return fDriveMapper->MapDrive(folder); });
  // A non-empty message is only a warning; creation goes on with the path returned.
  if (!settings.Message.isEmpty()) ui::MessageDlg(settings.Message, ui::MsgDlgType::Warning, ui::mbOK, 0);
  // Settings that cannot be written are told once; the control works on defaults.
  if (!QFile::exists(settings.Path)) WriteSettingsOrReport([&] { MigrateRegistrySettings(settings.Path); });
  // An empty path is passed on as it is when the control is not registered.
  SetInstallPath(RegisteredInstallPath());
  // The saver's file must be named before Restore reads from it; FormDestroy later saves back to
  // the same file.
  JebSaver1->SetIniName(settings.Path);
  JebSaver1->Restore();

  // Style, settings file, registry switch and help file all reach the component before Initialize,
  // which runs with them in place.
  IF_Takeoff->SetStyleFile(fStyleFile);
  IF_Takeoff->SetINIFile(settings.Path);
  IF_Takeoff->SetUseRegistry(false);
  IF_Takeoff->SetHelpFile(fHelpFile);
  SetHelpContext(3400);
  // The component asks for the report title through this hook while printing; DoExecuteTitleDialog
  // sets the result.
  IF_Takeoff->OnExecuteTitleDialog = [this](int& result, QObject*) { DoExecuteTitleDialog(result); };
  IF_Takeoff->Initialize();

  ScaleDlg->SetINIFile(settings.Path);
  // The information dialog works on the same tablet interface that the takeoff component uses.
  DigInfoDlg->TabletInterface = Digitizer_InterfaceXL->TabletInterface();
  DigInfoDlg->SetFont(&fFont);
  DigInfoDlg->SetINIFile(settings.Path);
  DigInfoDlg->SetHelpFile(fHelpFile);
  TitleDlg->SetFont(&fFont);
  TitleDlg->SetINIFile(settings.Path);
  TitleDlg->SetHelpContext(5730);
  dlgDwgMgr->SetINIFile(settings.Path);
  dlgDwgMgr->HelpContextProject = 5900;
  dlgDwgMgr->HelpContextDrawing = 5910;
  // The manager's index callbacks rewrite the index in place, converting it through the project's
  // drawing list.
  dlgDwgMgr->OnScaleDrawing = [this](int units, QObject*) { DwgMgrScaleDrawing(units); };
  dlgDwgMgr->OnAbsoluteToVisible = [this](int& index, QObject*) { index = Drawings().AbsoluteToVisible(index); };
  dlgDwgMgr->OnVisibleToAbsolute = [this](int& index, QObject*) { index = Drawings().VisibleToAbsolute(index); };
  // The current cell starts in the component's default units, read after Initialize.
  fCurrentCell_Info.Initialize(IF_Takeoff->DefaultUnits);
  // Loads the twenty images BITMAP_0 to BITMAP_19 in order; magenta pixels become transparent in
  // the list.
  for (int i = 0; i < kImageCount; ++i) {
    ImageList1.AddMasked(ui::BitmapResource(QStringLiteral("BITMAP_%1").arg(i)), QColor(0xFF, 0x00, 0xFF));
  }
  // Leaves the form, its current cell and the component empty once creation ends.
  Clear();
}

void TTallyfox_IF::FormDestroy() {
  // Help is released first, then fDestroying is raised before the save, so members that check it
  // can tell the form is going.
  ui::Help().Uninitialize(fHelpFile);
  fDestroying = true;
  // Nothing may leave a destructor: a failed save is shown and destruction goes on.
  ui::Guarded([this] { JebSaver1->Save(); });
  // The component's style file is cleared before the base teardown runs.
  IF_Takeoff->SetStyleFile(QString());
  IF_Takeoff->SetHelpFile(fHelpFile);
  TDrel_IF::FormDestroy();
}

// ---- Settings properties

bool TTallyfox_IF::GetFastMode() { return IF_Takeoff->FastMode(); }

bool TTallyfox_IF::GetUseStyles() { return IF_Takeoff->UseStyles(); }

bool TTallyfox_IF::GetAutomaticConversion() { return IF_Takeoff->AutoConvert; }

// ---- Project header exchange

QString TTallyfox_IF::GetDefaultData() { return fProject->GetDefaultData(); }

void TTallyfox_IF::SetDefaultData(const QString& value) {
  // The data is applied first; the clash check reads the drawings it produced.
  fProject->SetDefaultData(value);
  // A project of an earlier version may name two drawings alike: each is
  // kept, and the user is told once, as the project opens.
  const TJebDrawingList& drawings = Drawings();
  QStringList names;
  // Names are trimmed and compared without case, so " Plan A" and "plan a" give one entry, "\"Plan
  // A\"", and the list names each clash once.
  for (int i : ClashingDrawings(drawings)) {
    const QString name = QStringLiteral("\"%1\"").arg(drawings.getDrawingName(i).trimmed());
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  }
  // No clash means no dialog, so a clean project opens silently.
  if (names.isEmpty()) return;
  ui::MessageDlg(QStringLiteral("Some drawings of this project share a name: %1. Each drawing is kept; give each a "
                                "name of its own in the Project/Drawing Manager, where they are marked.")
                     .arg(names.join(QStringLiteral(", "))),
                 ui::MsgDlgType::Warning, ui::mbOK, 0);
}

QString TTallyfox_IF::GetDefaultHeader() {
  // Before any cell is loaded the last drawing is the one the project chose
  // (ApplyDefaults), so that texts read back after setup or printing alone
  // reopen on it.
  const bool cellLoaded = !fCurrentCell_Info.CellRef.isEmpty();
  // A loaded cell gives its own drawing; with no CellRef yet the component's current drawing is
  // used, e.g. drawing 3 after ApplyDefaults selected it.
  return fProject->GetDefaultHeader(cellLoaded ? fCurrentCell_Info.DrawingIndex : IF_Takeoff->DrawingIndex());
}

void TTallyfox_IF::SetDefaultHeader(const QString& value) { fProject->SetDefaultHeader(value); }

// ---- Cell members

void TTallyfox_IF::SetSRC(const QString& value) {
  // Any failure inside is shown in the message dialog, not thrown back to the caller.
  ui::Guarded([&] {
    tallyfox::SetSRC(fCurrentCell_Info, Drawings(), fProject->fProjectUseDrawingNames, value);
    QString address;
    // Only the sheet part is kept here; CurrentReference joins it to the current cell's own
    // address.
    TJebCustomDrawList::ParseCellRef(value, fCurrentSheet, address);
  });
}

QString TTallyfox_IF::CurrentReference() const {
  const QString& address = fCurrentCell_Info.CellRef;
  // "Sheet1" and "B2" give "Sheet1!B2"; an empty sheet gives "B2", and an empty address gives an
  // empty result.
  return fCurrentSheet.isEmpty() || address.isEmpty() ? address : fCurrentSheet + u'!' + address;
}

void TTallyfox_IF::ReselectCurrentCell() {
  // A cell without an address has nothing to look up, so its record is left as it is.
  if (!fCurrentCell_Info.CellRef.isEmpty()) {
    SelectCell(fCurrentCell_Info, Drawings(), fProject->fProjectUseDrawingNames, fCurrentCell_Info.CellRef);
  }
}

QString TTallyfox_IF::GetDrawingData() { return MakeDrawingData(IF_Takeoff->compressDrawing()); }

void TTallyfox_IF::SetDrawingData(const QString& value) { Load(value); }

QString TTallyfox_IF::GetLastTakeoffInfo() { return {}; }

void TTallyfox_IF::SetLastTakeoffInfo(const QString&) {}

void TTallyfox_IF::Append(const QString& SRC, const QString& DwgData) {
  ui::Guarded([&] {
    QString sheet, address;
    // Only the address is used; the sheet part of SRC is ignored.
    TJebCustomDrawList::ParseCellRef(SRC, sheet, address);
    // Text that TallyfoxCellData does not accept yields no value and is skipped without an error.
    if (const std::optional<QString> data = TallyfoxCellData(DwgData)) {
      IF_Takeoff->Append(*data, address);
    }
  });
}

void TTallyfox_IF::Load(const QString& DwgData) {
  ui::Guarded([&] {
    // A text no cell can hold was not written by a takeoff: it is refused
    // before anything is cleared, so the cell stays as it is.
    if (DwgData.size() > kMaxDrawingData) {
      // The message names the address of the last SRC put, without its sheet.
      QString sheet, address;
      TJebCustomDrawList::ParseCellRef(GetSRC(), sheet, address);
      throw Exception(QStringLiteral("The drawing data of cell %1 holds %2 characters, more than a cell may hold "
                                     "(%3). It was not loaded.")
                          .arg(address)
                          .arg(DwgData.size())
                          .arg(kMaxDrawingData));
    }
    // Clearing comes after the size check, so an oversized text leaves the component untouched; a
    // text that fails to load leaves it cleared.
    IF_Takeoff->Clear();
    try {
      // StripDataHeader removes the header, so the component receives only the drawing text.
      IF_Takeoff->Load(StripDataHeader(DwgData));
    } catch (const EDrawingFormatError& error) {
      // The text read is the cell of the last SRC.
      if (!error.Cell().isEmpty()) throw;
      // An error that already names its cell is rethrown unchanged; one without a cell gets the
      // address of the last SRC.
      QString sheet, address;
      TJebCustomDrawList::ParseCellRef(GetSRC(), sheet, address);
      throw error.InCell(address);
    }
    // Reading back after the load lets an SRC set before or after the load select the same cell.
    ReselectCurrentCell();
  });
}

void TTallyfox_IF::CellsLoaded() { ReselectCurrentCell(); }

void TTallyfox_IF::ClearCells() {
  // The component's SRC is set to "**" before its cells are cleared.
  IF_Takeoff->SetSRC(QStringLiteral("**"));
  IF_Takeoff->ClearCells();
}

void TTallyfox_IF::Clear() {
  // The base clears first; the current cell is then reset in the units it had, and finally the
  // component is cleared.
  TDrel_IF::Clear();
  fCurrentCell_Info.Initialize(fCurrentCell_Info.Units);
  IF_Takeoff->Clear();
}

// ---- Drawings

int TTallyfox_IF::GetDrawingCount() { return IF_Takeoff->GetDrawingCount(); }

// Always false for this form.
bool TTallyfox_IF::GetDrawingListItemChange() { return false; }

int TTallyfox_IF::GetVisibleDrawingCount() { return Drawings().VisibleDrawingCount(); }

// E.g. with drawing 2 hidden, absolute drawing 3 is visible index 2.
int TTallyfox_IF::GetVisibleDrawingIndex() { return Drawings().AbsoluteToVisible(fCurrentCell_Info.DrawingIndex); }

void TTallyfox_IF::SetVisibleDrawingIndex(int value) { MoveCellToDrawing(Drawings().VisibleToAbsolute(value)); }

void TTallyfox_IF::MoveCellToDrawing(int drawing) {
  // A move to the cell's current drawing returns at once and keeps the record.
  TJebDrawingList& drawings = Drawings();
  if (drawing == fCurrentCell_Info.DrawingIndex) return;
  // The address is saved first because Initialize resets the record.
  const QString cellRef = fCurrentCell_Info.CellRef;
  fCurrentCell_Info.Initialize(fCurrentCell_Info.Units);
  // The drawing list is moved before loading, so the cell takes the target drawing's values.
  drawings.SetDrawingNo(drawing);
  LoadCellFromDrawingList(fCurrentCell_Info, drawings);
  fCurrentCell_Info.CellRef = cellRef;
  fCurrentCell_Info.DrawingIndex = drawing;
  // The moved cell carries no pending takeoff.
  fCurrentCell_Info.TabletAction = taNone;
}

bool TTallyfox_IF::GetUseDrawingNames() { return fProject->fProjectUseDrawingNames; }

// Drawing 0 is never reported hidden.
bool TTallyfox_IF::Get_Hidden(int DrawingNo) { return DrawingNo != 0 && IF_Takeoff->getHidden(DrawingNo); }

int TTallyfox_IF::GetAbsoluteDrawingIndex() { return IF_Takeoff->DrawingIndex(); }

QString TTallyfox_IF::getDrawingInfo(int DrawingNo) { return IF_Takeoff->getDrawingInfo(DrawingNo); }

void TTallyfox_IF::setDrawingInfo(int DrawingNo, const QString& value) {
  // The record changes; the current drawing, where a new current cell
  // lands, stays the one it was.
  const int current = IF_Takeoff->DrawingNo();
  IF_Takeoff->setDrawingInfo(DrawingNo, value);
  IF_Takeoff->SetDrawingIndex(current);
}

QString TTallyfox_IF::GetDrawingName() { return IF_Takeoff->getDrawingNameExt(fCurrentCell_Info.CellRef); }

QString TTallyfox_IF::getDrawingScale(int DrawingNo) { return Drawings().getDrawingScale(DrawingNo); }

QString TTallyfox_IF::Get_VisibleDrawingName(int Index) {
  const TJebDrawingList& drawings = Drawings();
  // Index counts shown drawings only; it is converted to an absolute position before the name is
  // read.
  return drawings.getDrawingName(drawings.VisibleToAbsolute(Index));
}

// ---- Project

void TTallyfox_IF::ApplyDefaults() { IF_Takeoff->SetDrawingIndex(fProject->fLastDrawing); }

void TTallyfox_IF::NewProject() {
  // A new project reopens the manager on its first tab.
  fProject->fDwgMgrTab = 0;
  ApplyProjectDefaults();
  TJebDrawingList& drawings = Drawings();
  // A project with more than one drawing keeps each drawing's own settings; only a lone drawing 0
  // takes the defaults.
  if (drawings.Count() <= 1) {
    drawings.SetDrawingNo(0);
    // Dual scale is set only when the project both uses dual scale and has it turned on.
    drawings.SetDualScale(fProject->fUseDualScaleProject && fProject->fDualScaleProject);
    drawings.SetUnits(fProject->fProjectUnits);
    drawings.SetRounding(fProject->fProjectLengthRounding);
    drawings.SetRoundUp(fProject->fProjectRoundUp);
  }
  // The new-cell defaults come from the drawings as just adjusted.
  LoadNewCellDefaults(fCurrentCell_Info, drawings);
  Clear();
}


}  // namespace tallyfox
