/*
 * Drives takeoffs through the takeoff window the component owns, and forwards its scale, factor,
 * text and option properties to that window or to the window's draw list. Each takeoff passes a
 * caption suffix and a tablet mode to StartDigitize. StartDigitize checks for a window, copies the
 * held help file and hint setting across and starts the window's function; on a result of 1 the
 * window's matching quantity getter is read back into the caller's value. Getters return neutral
 * values when there is no window or draw list, and setters then do nothing beyond keeping the
 * component's own values. Setting a scale name looks it up among the standard scales of the
 * current units, and a match sets the factor and with it the adjustment factor.
 */
#include "takeoff/excel/jeb_custom_digitizer_interface.h"

#include "foundation/placement/form_pos_saver.h"
#include "model/base/standard_scales.h"

#include <optional>

namespace tallyfox {
namespace {

// The factor of the first standard scale of the units named `name`.
std::optional<double> StandardFactor(int units, const QString& name) {
  // The table is walked in order, so the first entry with this name wins; entries with an empty
  // name are skipped, so an empty name never yields a factor.
  for (const TScaleInfo& info : StandardScaleTable(units)) {
    if (!info.Scale.isEmpty() && name == info.Scale) return info.Factor;
  }
  // With no match the caller's factor is left alone, so a scale text outside the table keeps
  // whatever factor was set before.
  return std::nullopt;
}

}  // namespace

TJebCustomDigitizerInterface::TJebCustomDigitizerInterface(QObject* owner) : QObject(owner) {}

// The component owns the window and deletes it here; with no window set this deletes a null
// pointer, which does nothing.
TJebCustomDigitizerInterface::~TJebCustomDigitizerInterface() { delete fFrmDigCtrl; }

// Only stores the pointer. The held help file and hint reach the window at the next StartDigitize;
// the other held values reach it only through their own setters.
void TJebCustomDigitizerInterface::SetFrmDigCtrl(TfrmDigCtrl_VB* window) { fFrmDigCtrl = window; }

// ---- Takeoffs

int TJebCustomDigitizerInterface::Takeoff(const QString& suffix, TTabletAction mode, double& quantity,
                                          double (TfrmDigCtrl_VB::*result)() const) {
  // The quantity is read through a member-function pointer, so one routine serves all four
  // takeoffs. For example, Digitize_Area passes &digArea: a result of 1 copies digArea() into
  // nArea, while 2, 3 or a negative code leave nArea as it was.
  const int code = StartDigitize(suffix, mode);
  if (code == 1) quantity = (fFrmDigCtrl->*result)();
  return code;
}

int TJebCustomDigitizerInterface::Digitize_Count(double& nCount) {
  return Takeoff(QStringLiteral("(Count)"), taCount, nCount, &TfrmDigCtrl_VB::digCount);
}

int TJebCustomDigitizerInterface::Digitize_SecLength(double& nLength) {
  // Both kinds of length read digLength, so section and continuous lines differ only in their
  // tablet mode and their title suffix.
  return Takeoff(QStringLiteral("(Section Length)"), taSecLine, nLength, &TfrmDigCtrl_VB::digLength);
}

int TJebCustomDigitizerInterface::Digitize_ContLength(double& nLength) {
  return Takeoff(QStringLiteral("(Continuous Length)"), taContLine, nLength, &TfrmDigCtrl_VB::digLength);
}

int TJebCustomDigitizerInterface::Digitize_Area(double& nArea) {
  return Takeoff(QStringLiteral("(Area)"), taArea, nArea, &TfrmDigCtrl_VB::digArea);
}

int TJebCustomDigitizerInterface::StartDigitize(const QString& suffix, TTabletAction mode) {
  // Without a window nothing else runs and 3 comes back, before fFrmDigCtrl is ever dereferenced.
  if (!Digitize_Test()) return 3;
  // The help file and hint kept on the component are copied before each start, so values set
  // before the window existed still take effect.
  fFrmDigCtrl->SetHelpFile(fHelpFile);
  fFrmDigCtrl->SetShowHint(fShowHint);
  // The window's code is returned unchanged. The title is the caption and suffix with no space
  // between them: a Caption of "Wall" with taArea gives "Wall(Area)".
  return fFrmDigCtrl->StartFunction(Caption + suffix, mode);
}

double TJebCustomDigitizerInterface::Digitize_ChangeScale() {
  // Here 0 stands for the missing window, unlike the takeoffs' code 3.
  if (!Digitize_Test()) return 0;
  fFrmDigCtrl->SetShowHint(fShowHint);
  // Only the hint setting is copied here, not the help file.
  return fFrmDigCtrl->ReScale();
}

// ---- Scale and factor

QString TJebCustomDigitizerInterface::Scale() const { return DrawList() ? DrawList()->Scale() : QString(); }

// The scale text is stored even when it names no standard scale. The lookup uses Units(), so set
// the units before the scale for the factor to come from the right table.
void TJebCustomDigitizerInterface::SetScale(const QString& value) {
  if (!DrawList()) return;
  DrawList()->SetScale(value);
  // The factor goes through SetFactor, so the adjustment factor follows it.
  if (const std::optional<double> factor = StandardFactor(Units(), value)) SetFactor(*factor);
}

QString TJebCustomDigitizerInterface::ScaleY() const { return DrawList() ? DrawList()->YScale() : QString(); }

void TJebCustomDigitizerInterface::SetScaleY(const QString& value) {
  if (!DrawList()) return;
  DrawList()->SetYScale(value);
  // An empty Y scale is stored but skips the lookup, so clearing it keeps the previous FactorY.
  if (value.isEmpty()) return;
  if (const std::optional<double> factor = StandardFactor(Units(), value)) SetFactorY(*factor);
}

double TJebCustomDigitizerInterface::Factor() const { return DrawList() ? DrawList()->Factor() : 1.0; }

void TJebCustomDigitizerInterface::SetFactor(double value) {
  if (!DrawList()) return;
  DrawList()->SetFactor(value);
  // The adjustment factor is the factor divided by UnitsDivisor. For example, a factor of 96 gives
  // 8 in units 1 (96 / 12) and 0.96 in units 2 (96 / 100). SetUnits in this class does not
  // recompute it.
  DrawList()->SetAdjFactor(value / UnitsDivisor());
}

double TJebCustomDigitizerInterface::FactorY() const { return DrawList() ? DrawList()->FactorY() : 1.0; }

void TJebCustomDigitizerInterface::SetFactorY(double value) {
  if (!DrawList()) return;
  DrawList()->SetFactorY(value);
  DrawList()->SetAdjFactorY(value / UnitsDivisor());
}

// Feet for English units, metres for metric ones.
double TJebCustomDigitizerInterface::UnitsDivisor() const { return Units() == 2 ? 100 : 12; }

double TJebCustomDigitizerInterface::ScaleSkew() const { return DrawList() ? DrawList()->ScaleSkew() : 0; }

void TJebCustomDigitizerInterface::SetScaleSkew(double value) {
  if (DrawList()) DrawList()->SetScaleSkew(value);
}

bool TJebCustomDigitizerInterface::DualScale() const { return DrawList() && DrawList()->DualScale(); }

void TJebCustomDigitizerInterface::SetDualScale(bool value) {
  // Written to the drawing list rather than the draw list, and only when both exist; DualScale
  // reads it back through the draw list.
  if (DrawList() && DrawList()->drawinglist()) DrawList()->drawinglist()->SetDualScale(value);
}

// Without a draw list this gives 1, so UnitsDivisor then gives 12.
int TJebCustomDigitizerInterface::Units() const { return DrawList() ? DrawList()->Units() : 1; }

void TJebCustomDigitizerInterface::SetUnits(int value) {
  if (DrawList()) DrawList()->SetUnits(value);
}

int TJebCustomDigitizerInterface::GetRounding() const { return DrawList() ? DrawList()->Rounding() : 0; }

void TJebCustomDigitizerInterface::SetRounding(int value) {
  if (DrawList()) DrawList()->SetRounding(value);
}

// ---- The cell's texts

QString TJebCustomDigitizerInterface::Job() const { return DrawList() ? DrawList()->Job() : QString(); }
void TJebCustomDigitizerInterface::SetJob(const QString& value) {
  if (DrawList()) DrawList()->SetJob(value);
}
QString TJebCustomDigitizerInterface::Location() const { return DrawList() ? DrawList()->Location() : QString(); }
void TJebCustomDigitizerInterface::SetLocation(const QString& value) {
  if (DrawList()) DrawList()->SetLocation(value);
}
QString TJebCustomDigitizerInterface::Measurement() const {
  return DrawList() ? DrawList()->Measurement() : QString();
}
void TJebCustomDigitizerInterface::SetMeasurement(const QString& value) {
  if (DrawList()) DrawList()->SetMeasurement(value);
}
QString TJebCustomDigitizerInterface::AppProgram() const { return DrawList() ? DrawList()->AppProgram() : QString(); }
void TJebCustomDigitizerInterface::SetAppProgram(const QString& value) {
  if (DrawList()) DrawList()->SetAppProgram(value);
}
QString TJebCustomDigitizerInterface::SheetDescription() const {
  return DrawList() ? DrawList()->SheetDescription() : QString();
}
void TJebCustomDigitizerInterface::SetSheetDescription(const QString& value) {
  if (DrawList()) DrawList()->SetSheetDescription(value);
}
QString TJebCustomDigitizerInterface::SRC() const { return DrawList() ? DrawList()->SRC() : QString(); }

void TJebCustomDigitizerInterface::SetSRC(const QString& value) {
  if (DrawList()) DrawList()->SetSRC(value);
  // OnSheetChange fires once per call, even without a draw list, after the new cell address has
  // been stored.
  if (OnSheetChange) OnSheetChange(this);
}

int TJebCustomDigitizerInterface::Version() const { return DrawList() ? DrawList()->Version() : 0; }
void TJebCustomDigitizerInterface::SetVersion(int value) {
  if (DrawList()) DrawList()->SetVersion(value);
}

// ---- The window's style and options

int TJebCustomDigitizerInterface::LineColor() const { return fFrmDigCtrl ? fFrmDigCtrl->LineColor() : 0; }
void TJebCustomDigitizerInterface::SetLineColor(int value) {
  if (fFrmDigCtrl) fFrmDigCtrl->SetLineColor(value);
}
bool TJebCustomDigitizerInterface::RoundUp() const { return fFrmDigCtrl && fFrmDigCtrl->RoundUp(); }
void TJebCustomDigitizerInterface::SetRoundUp(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->SetRoundUp(value);
}
bool TJebCustomDigitizerInterface::UseStyles() const { return fFrmDigCtrl && fFrmDigCtrl->GetUseStyles(); }
void TJebCustomDigitizerInterface::SetUseStyles(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->SetUseStyles(value);
}
QString TJebCustomDigitizerInterface::StyleFile() const {
  return fFrmDigCtrl ? fFrmDigCtrl->StyleFile() : QString();
}
void TJebCustomDigitizerInterface::SetStyleFile(const QString& value) {
  if (fFrmDigCtrl) fFrmDigCtrl->SetStyleFile(value);
}
// The flag is read from the draw list, while the setter goes through the window's SetAllCells.
bool TJebCustomDigitizerInterface::AllCells() const { return DrawList() && DrawList()->AllCells; }
void TJebCustomDigitizerInterface::SetAllCells(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->SetAllCells(value);
}
bool TJebCustomDigitizerInterface::OnlyShowTitleNew() const { return fFrmDigCtrl && fFrmDigCtrl->OnlyShowTitleNew; }
void TJebCustomDigitizerInterface::SetOnlyShowTitleNew(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->OnlyShowTitleNew = value;
}
bool TJebCustomDigitizerInterface::FastMode() const { return fFrmDigCtrl && fFrmDigCtrl->FastMode; }
void TJebCustomDigitizerInterface::SetFastMode(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->FastMode = value;
}
bool TJebCustomDigitizerInterface::UseProtectedWorksheets() const {
  return fFrmDigCtrl && fFrmDigCtrl->UseProtectedWorksheets;
}
void TJebCustomDigitizerInterface::SetUseProtectedWorksheets(bool value) {
  if (fFrmDigCtrl) fFrmDigCtrl->UseProtectedWorksheets = value;
}
void TJebCustomDigitizerInterface::SetFont(const QFont& font) {
  // The font is kept here as well as applied, so Font() answers even without a window; a window
  // set later does not receive it through SetFrmDigCtrl.
  fFont = font;
  if (fFrmDigCtrl) fFrmDigCtrl->SetFont(font);
}

// ---- The component's own values

QString TJebCustomDigitizerInterface::HelpFile() const {
  // With a window, the window's own value wins over fHelpFile; without one, the held value is
  // returned.
  return fFrmDigCtrl ? fFrmDigCtrl->HelpFile() : fHelpFile;
}

void TJebCustomDigitizerInterface::SetHelpFile(const QString& file) {
  fHelpFile = file;
  if (fFrmDigCtrl) fFrmDigCtrl->SetHelpFile(file);
}

bool TJebCustomDigitizerInterface::ShowHint() const { return fFrmDigCtrl ? fFrmDigCtrl->ShowHint() : fShowHint; }

void TJebCustomDigitizerInterface::SetShowHint(bool show) {
  fShowHint = show;
  if (fFrmDigCtrl) fFrmDigCtrl->SetShowHint(show);
}

void TJebCustomDigitizerInterface::SetINIFile(const QString& file) {
  // INIFile() answers from the held value, not from the window.
  fINIFile = file;
  if (fFrmDigCtrl) fFrmDigCtrl->SetINIFile(file);
}

void TJebCustomDigitizerInterface::SetINISection(const QString& section) {
  fINISection = section;
  if (fFrmDigCtrl) fFrmDigCtrl->SetINISection(section);
}

// The switch is followed in two places: by the placement saver when the window has one, and by the
// style set, which uses INI files exactly when the registry is not used.
void TJebCustomDigitizerInterface::SetUseRegistry(bool use) {
  fUseRegistry = use;
  if (fFrmDigCtrl && fFrmDigCtrl->FormPosSaver1()) fFrmDigCtrl->FormPosSaver1()->SetUseRegistry(use);
  if (fFrmDigCtrl) fFrmDigCtrl->JebStyleSet1().UseINI = !use;
}

void TJebCustomDigitizerInterface::SetRegKey(const QString& key) {
  fRegKey = key;
  if (fFrmDigCtrl && fFrmDigCtrl->FormPosSaver1()) fFrmDigCtrl->FormPosSaver1()->SetRegKey(key);
  // The style set's key is the given key with "\styles" appended: "Key" becomes "Key\styles".
  if (fFrmDigCtrl) fFrmDigCtrl->JebStyleSet1().RegistryKey = key + QStringLiteral("\\styles");
}

}  // namespace tallyfox
