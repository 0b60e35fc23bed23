/*
 * Supplies the scale list, the units' defaults and the dual-scale caption for the base scale form.
 * The component calls SetUnits, then SetScale, then SetFactor. Each refills or reselects the list
 * under fInhibit, so the base's handlers ignore these changes. ScaleDefaults supplies the default
 * scale when the name is empty and the default factor when the factor is 0.
 */
#include "takeoff/scale/dlg_scale_v2.h"

#include "model/base/standard_scales.h"
#include "model/base/units.h"
#include "takeoff/scale/scale_defaults.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>

#include <cmath>

namespace tallyfox {

namespace {
constexpr int kHelpContext = 263;
}

TdlgScale_v2::TdlgScale_v2(QWidget* parent) : TdlgScale_base(parent) {
  setObjectName(QStringLiteral("dlgScale_v2"));
  SetHelpContext(kHelpContext);
}

void TdlgScale_v2::FormShow() {
  TdlgScale_base::FormShow();
  if (!Phase_2) return;
  QString name;
  int position = -1;
  FindStandardScale(fUnits, fFactor, name, position);
  SetScale(name);
}

void TdlgScale_v2::FillScaleList(bool withNonstandard) {
  const ui::InhibitGuard inhibit(fInhibit);
  const TScaleInfoArray& table = StandardScaleTable(fUnits);
  cmbScale->clear();
  // The standard table is walked backwards, so the list holds the table's entries in reverse
  // order, and unnamed entries are left out.
  for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
    if (!entry->Scale.isEmpty()) cmbScale->addItem(entry->Scale);
  }
  if (withNonstandard) cmbScale->addItem(QCoreApplication::translate("StandardScales", "Nonstandard"));
  int index = fScale.isEmpty() ? -1 : cmbScale->findText(fScale);
  // A scale that is not in the list selects Nonstandard when that entry was added, otherwise the
  // first entry.
  if (index < 0) index = withNonstandard ? cmbScale->count() - 1 : 0;
  cmbScale->setCurrentIndex(index);
}

void TdlgScale_v2::UnitsChanged() {
  const TScaleDefaults& defaults = ScaleDefaults(fUnits);
  SetScale(defaults.ChangedScale);
  SetFactor(defaults.ChangedFactor);
  // After a change of units no entry counts as the opening one, so choosing any entry takes its
  // factor without asking.
  fOpeningIndex = -1;
  ShowScaleKinds();
  if (OnChangeUnits) OnChangeUnits(*this, fUnits);
}

void TdlgScale_v2::SetFactor(double factor) {
  // A factor that is no finite positive number is no factor: the default's.
  if (!(std::isfinite(factor) && factor > 0)) factor = 0;
  // The factor is replaced when it differs or when the current one is 0, and 0 becomes the units'
  // ZeroFactor. For example, -5 or NaN is first turned into 0 and then into the default.
  if (factor != fFactor || fFactor == 0) fFactor = factor == 0 ? ScaleDefaults(fUnits).ZeroFactor : factor;
  ShowFactor();
  QString name;
  int position = -1;
  FindStandardScale(fUnits, fFactor, name, position);
  // With no matching standard scale, fScale and the list selection stay as they were.
  if (position < 0) return;
  fScale = name;
  SelectScale(name, 0);
}

void TdlgScale_v2::SetScale(const QString& scale) {
  // An empty name takes the units' EmptyScale default, and the list is refilled so its selection
  // follows fScale.
  if (scale != fScale || fScale.isEmpty()) fScale = scale.isEmpty() ? QString(ScaleDefaults(fUnits).EmptyScale) : scale;
  FillScaleList(true);
}

void TdlgScale_v2::SetUnits(int units) {
  const ui::InhibitGuard inhibit(fInhibit);
  TdlgScale_base::SetUnits(units);
  ShowScaleKinds();
  if (fUnits == unArchitectural) rbArch->setChecked(true);
  if (fUnits == unEngineering) rbEng->setChecked(true);
  FillScaleList(true);
  (fUnits == unMetric ? rgUnitsMetric : rgUnitsEnglish)->setChecked(true);
}

void TdlgScale_v2::ShowScaleKinds() {
  rbArch->setVisible(fUnits != unMetric);
  rbEng->setVisible(fUnits != unMetric);
}

void TdlgScale_v2::UpdateDualScale() {
  // The units can be changed unless this is the vertical run of a dual scale, that is dual without
  // XScale.
  const bool chooseUnits = !fDualScales || fXScale;
  rgUnits->setEnabled(chooseUnits);
  rbArch->setEnabled(chooseUnits);
  rbEng->setEnabled(chooseUnits);
  if (!fDualScales) {
    setWindowTitle(QStringLiteral("Scale"));
  } else {
    setWindowTitle(fXScale ? QStringLiteral("Horizontal Scale") : QStringLiteral("Vertical Scale"));
  }
}

}  // namespace tallyfox
