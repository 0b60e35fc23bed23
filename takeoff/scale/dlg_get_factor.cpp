/*
 * Two dialogs for entering a scale factor. TdlgGetFactor equates a drawing length (in or cm) with
 * a real length (ft or m) and derives factor = real × units per large unit ÷ drawing length. The
 * fraction row sets the drawing length from numerator ÷ denominator. fInches holds the exact
 * drawing length that both paths share, and fSettingInches stops the echo from the inches edit.
 * The CAD variant has only a factor edit. Both enable OK only while the factor is above 0.
 */
#include "takeoff/scale/dlg_get_factor.h"

#include "model/base/units.h"
#include "takeoff/scale/number_edit.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tallyfox {

namespace {

// OK only while the factor edit holds a factor above 0.
void RequireFactor(QPushButton* ok, QDoubleSpinBox* factor) {
  QObject::connect(factor, &QDoubleSpinBox::valueChanged, ok, [ok](double value) { ok->setEnabled(value > 0); });
  // The signal fires only on change, so the starting state is set here.
  ok->setEnabled(factor->value() > 0);
}

}  // namespace

TdlgGetFactor::TdlgGetFactor(QWidget* parent)
    : TdlgBase(parent),
      numInches(MakeNumberEdit(this, QStringLiteral("numInches"), 2, 1)),
      lblInches(new QLabel(QStringLiteral("in"), this)),
      numFeet(MakeNumberEdit(this, QStringLiteral("numFeet"), 2, 1)),
      lblFeet(new QLabel(QStringLiteral("ft"), this)),
      numNumerator(MakeNumberEdit(this, QStringLiteral("numNumerator"), 2, 1)),
      numDenominator(MakeNumberEdit(this, QStringLiteral("numDenominator"), 2, 1)),
      numFactor(MakeNumberEdit(this, QStringLiteral("numFactor"), 2, 12)) {
  setObjectName(QStringLiteral("dlgGetFactor"));
  setWindowTitle(QStringLiteral("Enter Scale Factor"));
  SetINISection(QStringLiteral("Scale Factor Dialog"));
  lblInches->setObjectName(QStringLiteral("lblInches"));
  lblFeet->setObjectName(QStringLiteral("lblFeet"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the Scale Information:"), this), 0, 0, 1, 5);
  layout->addWidget(numInches, 1, 0);
  layout->addWidget(lblInches, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("="), this), 1, 2);
  layout->addWidget(numFeet, 1, 3);
  layout->addWidget(lblFeet, 1, 4);
  layout->addWidget(new QLabel(QStringLiteral("fraction calculator"), this), 2, 0, 1, 5);
  layout->addWidget(numNumerator, 3, 0);
  layout->addWidget(new QLabel(QStringLiteral("/"), this), 3, 1);
  layout->addWidget(numDenominator, 3, 2);
  layout->addWidget(new QLabel(QStringLiteral("Factor:"), this), 4, 0);
  layout->addWidget(numFactor, 4, 1, 1, 2);
  layout->addWidget(btnOK, 5, 3);
  layout->addWidget(btnCancel, 5, 4);

  connect(numInches, &QDoubleSpinBox::valueChanged, this, [this] { InchesChanged(); });
  // A new real length reuses the stored fInches.
  connect(numFeet, &QDoubleSpinBox::valueChanged, this, [this] { CalculateFactor(); });
  connect(numNumerator, &QDoubleSpinBox::valueChanged, this, [this] { FractionChanged(); });
  connect(numDenominator, &QDoubleSpinBox::valueChanged, this, [this] { FractionChanged(); });
  RequireFactor(btnOK, numFactor);
}

double TdlgGetFactor::Factor() const { return numFactor->value(); }

// Any units other than unMetric are treated as imperial. The factor resets to the 1-to-1 value: 12
// for 1 in = 1 ft, or 100 for 1 cm = 1 m.
void TdlgGetFactor::SetUnits(int units) {
  fUnits = units;
  const bool metric = units == unMetric;
  lblInches->setText(metric ? QStringLiteral("cm") : QStringLiteral("in"));
  lblFeet->setText(metric ? QStringLiteral("m") : QStringLiteral("ft"));
  numFactor->setValue(UnitsFactor());
}

double TdlgGetFactor::UnitsFactor() const { return fUnits == unMetric ? 100 : 12; }

void TdlgGetFactor::InchesChanged() {
  // Setting the inches edit from the fraction fires this handler too. Skipping it keeps the
  // unrounded quotient, because the edit may round what it shows, and it avoids computing the
  // factor twice.
  if (fSettingInches) return;
  fInches = numInches->value();
  CalculateFactor();
}

void TdlgGetFactor::FractionChanged() {
  const double denominator = numDenominator->value();
  // A zero denominator leaves every value as it was.
  if (denominator == 0) return;
  // For example, 1/8 gives 0.125, and with 1 ft the factor becomes 1 × 12 / 0.125 = 96.
  fInches = numNumerator->value() / denominator;
  fSettingInches = true;
  numInches->setValue(fInches);
  fSettingInches = false;
  CalculateFactor();
}

void TdlgGetFactor::CalculateFactor() {
  // While no drawing length is set, the factor keeps its last value. For example, 1 cm = 2 m gives
  // 2 × 100 / 1 = 200.
  if (fInches == 0) return;
  numFactor->setValue(numFeet->value() * UnitsFactor() / fInches);
}

TdlgGetFactorCAD::TdlgGetFactorCAD(QWidget* parent)
    : TdlgBase(parent), numFactor(MakeNumberEdit(this, QStringLiteral("numFactor"), 2, 0)) {
  setObjectName(QStringLiteral("dlgGetFactorCAD"));
  setWindowTitle(QStringLiteral("Enter Scale Factor"));
  SetINISection(QStringLiteral("CAD Scale Factor Dialog"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Factor:"), this), 0, 0);
  layout->addWidget(numFactor, 0, 1, 1, 2);
  layout->addWidget(btnOK, 1, 1);
  layout->addWidget(btnCancel, 1, 2);
  RequireFactor(btnOK, numFactor);
}

double TdlgGetFactorCAD::Factor() const { return numFactor->value(); }

}  // namespace tallyfox
