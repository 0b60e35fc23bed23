/*
 * Builds the scale form's controls and routes the user's actions to the virtual methods a derived
 * form supplies. The unit radios and the scale list react only while fInhibit is clear, so
 * controls set by code inside an InhibitGuard do not come back as user changes. After FormShow, a
 * posted WM_SHOWN message runs CompleteOpening from the event loop. CompleteOpening fills an empty
 * list, records the opening index and restores the factor. Picking a list entry or typing a factor
 * sets fScale and fFactor, while measuring a scale is left to OnDigitizeScale.
 */
#include "takeoff/scale/dlg_scale_base.h"

#include "model/base/standard_scales.h"
#include "model/base/units.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "takeoff/scale/dlg_get_factor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace tallyfox {

namespace {

constexpr int kManualHelpContext = 266;
constexpr int kSelectHelpContext = 267;
constexpr int kFactorHelpContext = 268;
constexpr int kFactorDialogHelpContext = 5430;

// The factor label always shows two decimals with the locale's decimal mark and no grouping, so
// 1234.5 appears as 1234.50.
QString FixedText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', 2);
}

// Up to 15 significant digits are kept, so a typed factor is shown as precisely as it was entered,
// not rounded to two decimals.
QString GeneralText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

// The hand-entry form of the units and the factor typed into it.
struct ManualEntry {
  std::unique_ptr<TdlgBase> form;
  std::function<double()> factor;
};

// Architectural units get the form with a drawing length equal to a real length, and every other
// code gets the factor-only form with the units set.
ManualEntry MakeManualEntry(int units, QWidget* owner) {
  if (units == unArchitectural) {
    auto* form = new TdlgGetFactor(owner);
    // The lambda holds the raw pointer, so factor may be called only while the entry's unique_ptr
    // still owns the form.
    return {std::unique_ptr<TdlgBase>(form), [form] { return form->Factor(); }};
  }
  auto* form = new TdlgGetFactorCAD(owner);
  form->SetUnits(units);
  return {std::unique_ptr<TdlgBase>(form), [form] { return form->Factor(); }};
}

QGroupBox* Frame(const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  // The layout is installed on the frame, and callers reach it later through frame->layout().
  new QVBoxLayout(frame);
  return frame;
}

}  // namespace

TdlgScale_base::TdlgScale_base(QWidget* parent)
    : TdlgBase(parent),
      rgUnits(new QGroupBox(QStringLiteral("Units"), this)),
      rgUnitsEnglish(new QRadioButton(QStringLiteral("English"), rgUnits)),
      rgUnitsMetric(new QRadioButton(QStringLiteral("Metric"), rgUnits)),
      btnDigScale(new QPushButton(QStringLiteral("Digitize"), this)),
      btnManual(new QPushButton(QStringLiteral("Enter"), this)),
      cmbScale(new QComboBox(this)),
      rbArch(new QRadioButton(QStringLiteral("Architectural"), this)),
      rbEng(new QRadioButton(QStringLiteral("Engineering"), this)),
      lblFactor(new QLabel(this)),
      btnHelp(new QPushButton(QStringLiteral("Help"), this)) {
  setObjectName(QStringLiteral("dlgScale_base"));
  setWindowTitle(QStringLiteral("Scale"));
  PosSaver->SetUsePlacement(false);
  PosSaver->SetDefaultWidth(401);
  PosSaver->SetDefaultHeight(289);
  resize(401, 289);

  rgUnits->setObjectName(QStringLiteral("rgUnits"));
  rgUnitsEnglish->setObjectName(QStringLiteral("rgUnitsEnglish"));
  rgUnitsMetric->setObjectName(QStringLiteral("rgUnitsMetric"));
  auto* unitsLayout = new QHBoxLayout(rgUnits);
  unitsLayout->addWidget(rgUnitsEnglish);
  unitsLayout->addWidget(rgUnitsMetric);
  btnDigScale->setObjectName(QStringLiteral("btnDigScale"));
  btnManual->setObjectName(QStringLiteral("btnManual"));
  cmbScale->setObjectName(QStringLiteral("cmbScale"));
  rbArch->setObjectName(QStringLiteral("rbArch"));
  rbEng->setObjectName(QStringLiteral("rbEng"));
  rbArch->setChecked(true);
  // The group keeps the two scale kinds mutually exclusive even after the layout reparents them
  // into the Select frame.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(rbArch);
  kinds->addButton(rbEng);
  lblFactor->setObjectName(QStringLiteral("lblFactor"));
  btnHelp->setObjectName(QStringLiteral("btnHelp"));

  QGroupBox* autoscale = Frame(QStringLiteral("Autoscale"), this);
  autoscale->layout()->addWidget(btnDigScale);
  QGroupBox* manual = Frame(QStringLiteral("Manual"), this);
  manual->layout()->addWidget(btnManual);
  SetWidgetHelpContext(manual, kManualHelpContext);
  QGroupBox* select = Frame(QStringLiteral("Select"), this);
  select->layout()->addWidget(cmbScale);
  select->layout()->addWidget(rbArch);
  select->layout()->addWidget(rbEng);
  SetWidgetHelpContext(select, kSelectHelpContext);
  auto* factorLabel = new QLabel(QStringLiteral("Factor"), this);
  SetWidgetHelpContext(factorLabel, kFactorHelpContext);
  SetWidgetHelpContext(lblFactor, kFactorHelpContext);

  auto* layout = new QGridLayout(this);
  layout->addWidget(rgUnits, 0, 0, 1, 2);
  layout->addWidget(autoscale, 1, 0);
  layout->addWidget(manual, 1, 1);
  layout->addWidget(select, 2, 0, 1, 2);
  layout->addWidget(factorLabel, 3, 0);
  layout->addWidget(lblFactor, 3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  // The OK, Cancel and Help column spans all four grid rows at the right.
  layout->addLayout(buttons, 0, 2, 4, 1);

  // Toggled fires for both the radio turned off and the one turned on, so acting only on the one
  // turned on makes each change count once. English takes whichever scale kind is checked.
  connect(rgUnitsEnglish, &QRadioButton::toggled, this, [this](bool on) {
    if (on) UserChangedUnits(rbArch->isChecked() ? unArchitectural : unEngineering);
  });
  connect(rgUnitsMetric, &QRadioButton::toggled, this, [this](bool on) {
    if (on) UserChangedUnits(unMetric);
  });
  connect(rbArch, &QRadioButton::toggled, this, [this](bool on) {
    if (on) UserChangedUnits(unArchitectural);
  });
  connect(rbEng, &QRadioButton::toggled, this, [this](bool on) {
    if (on) UserChangedUnits(unEngineering);
  });
  connect(cmbScale, &QComboBox::currentIndexChanged, this,
          [this](int index) { ui::Guarded([&] { cmbScaleSelect(index); }); });
  connect(btnDigScale, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnDigScaleClick(); }); });
  connect(btnManual, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnManualClick(); }); });
  connect(btnHelp, &QAbstractButton::clicked, this,
          [this] { ui::Guarded([this] { ui::Help().ShowContext(HelpFile(), HelpContext()); }); });
}

void TdlgScale_base::SetDualScales(bool dual) {
  fDualScales = dual;
  UpdateDualScale();
}

void TdlgScale_base::SetXScale(bool xScale) {
  fXScale = xScale;
  UpdateDualScale();
}

// The base list only resets the skew; TdlgScale_v2 overrides this to fill the list.
void TdlgScale_base::FillScaleList(bool) { ScaleSkew = 0; }

void TdlgScale_base::SetUnits(int units) {
  // Any unknown units code falls back to architectural.
  fUnits = units == unArchitectural || units == unMetric || units == unEngineering ? units : unArchitectural;
}

void TdlgScale_base::FormShow() {
  TdlgBase::FormShow();
  // Posting defers CompleteOpening until the event loop runs after the form has been shown.
  ui::PostMessage(this, WM_SHOWN);
}

void TdlgScale_base::HandleMessage(ui::Message& message) {
  if (message.msg != WM_SHOWN) {
    TdlgBase::HandleMessage(message);
    return;
  }
  ui::Guarded([this] { CompleteOpening(); });
}

void TdlgScale_base::CompleteOpening() {
  // Filling or selecting in the list must not reach cmbScaleSelect, and the factor is saved and
  // restored around whatever FillScaleList does.
  const ui::InhibitGuard inhibit(fInhibit);
  const double factor = fFactor;
  if (cmbScale->count() == 0) FillScaleList(false);
  // This is the entry cmbScaleSelect treats as the opening one, which it asks about before
  // replacing the factor.
  fOpeningIndex = cmbScale->currentIndex();
  fFactor = factor;
  ShowFactor();
}

void TdlgScale_base::ShowFactor() { lblFactor->setText(FixedText(fFactor)); }

void TdlgScale_base::SelectScale(const QString& scale, int fallback) {
  const ui::InhibitGuard inhibit(fInhibit);
  int index = cmbScale->findText(scale);
  // If the name is missing, a fallback of -1 selects the last entry, and any other fallback
  // selects that index.
  if (index < 0) index = fallback < 0 ? cmbScale->count() - 1 : fallback;
  cmbScale->setCurrentIndex(index);
}

void TdlgScale_base::UserChangedUnits(int units) {
  // Radio changes made by code while inhibited are ignored, so only the user's choice resets the
  // skew and loads the units' defaults.
  if (fInhibit.IsSet()) return;
  ui::Guarded([&] {
    ScaleSkew = 0;
    fUnits = units;
    UnitsChanged();
  });
}

void TdlgScale_base::cmbScaleSelect(int index) {
  if (fInhibit.IsSet()) return;
  ScaleSkew = 0;
  const QString chosen = cmbScale->itemText(index);
  // The chosen name is looked up in the units' standard table, skipping entries with no name.
  // Another entry is taken at once. The opening entry replaces the factor only if the factor
  // differs and the user confirms. For example, if the opening entry's factor is 96 and the
  // current factor is 100, choosing that entry again asks to change the factor to 96.00.
  for (const TScaleInfo& entry : StandardScaleTable(fUnits)) {
    if (entry.Scale.isEmpty() || entry.Scale != chosen) continue;
    if (index != fOpeningIndex) {
      TakeScale(entry);
    } else if (entry.Factor != fFactor &&
               ui::MessageDlg("Change scale factor to " + FixedText(entry.Factor) + "?", ui::MsgDlgType::Confirmation,
                              ui::mbYes | ui::mbNo, 0) == ui::mrYes) {
      TakeScale(entry);
    }
    return;
  }
  // "Nonstandard" names no standard scale: the scale and factor stay.
}

void TdlgScale_base::TakeScale(const TScaleInfo& scale) {
  fScale = scale.Scale;
  fFactor = scale.Factor;
  ShowFactor();
}

void TdlgScale_base::btnDigScaleClick() {
  // With no handler the button does nothing. A result other than OK closes this form with that
  // result, and OK leaves the form open.
  if (!OnDigitizeScale) return;
  const int result = OnDigitizeScale(*this);
  if (result != ui::mrOk) SetModalResult(result);
}

void TdlgScale_base::btnManualClick() {
  // The entry owns the hand-entry form, which is destroyed when this method returns.
  ManualEntry entry = MakeManualEntry(fUnits, this);
  TdlgBase& form = *entry.form;
  form.setFont(font());
  form.SetINIFile(INIFile());
  form.SetINISection(QStringLiteral("Manual Factor"));
  form.SetUseINI(true);
  form.SetHelpContext(kFactorDialogHelpContext);
  form.SetHelpFile(HelpFile());
  // Nothing changes unless the form closes with OK and the current factor is not 0.
  if (form.ShowModal() != ui::mrOk || fFactor == 0) return;
  fFactor = entry.factor();
  // The label shows the typed factor in full rather than the two decimals ShowFactor uses.
  lblFactor->setText(GeneralText(fFactor));
  int position = -1;
  // A negative position means no standard scale matched, so the empty name selects the last entry
  // through the -1 fallback.
  FindStandardScale(fUnits, fFactor, fScale, position);
  if (cmbScale->count() == 0) FillScaleList(true);
  SelectScale(position < 0 ? QString() : fScale, -1);
}

}  // namespace tallyfox
