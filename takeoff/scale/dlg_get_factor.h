#pragma once
// The two "Enter Scale Factor" forms for a factor typed by hand:
// - TdlgGetFactor: a drawing length equal to a real length (inches = feet, or
//   centimetres = metres for metric units), with a fraction calculator for
//   the drawing length; the factor follows every change.
// - TdlgGetFactorCAD: the factor alone.
// OK stays disabled while the factor is 0: a scale needs a factor.

#include "foundation/dialogs/dlg_base.h"

class QDoubleSpinBox;
class QLabel;

namespace tallyfox {

class TdlgGetFactor : public TdlgBase {
 public:
  explicit TdlgGetFactor(QWidget* parent = nullptr);

  QDoubleSpinBox* numInches;
  QLabel* lblInches;
  QDoubleSpinBox* numFeet;
  QLabel* lblFeet;
  QDoubleSpinBox* numNumerator;
  QDoubleSpinBox* numDenominator;
  QDoubleSpinBox* numFactor;

  double Factor() const;
  int Units() const { return fUnits; }
  // Sets the unit labels and the factor of one to one (12 or 100).
  void SetUnits(int units);

 private:
  void InchesChanged();
  void FractionChanged();
  void CalculateFactor();
  double UnitsFactor() const;

  int fUnits = 1;
  // The drawing length unrounded: a fraction such as 1/8 is more exact than
  // the edit's two decimals show.
  double fInches = 1;
  bool fSettingInches = false;
};

class TdlgGetFactorCAD : public TdlgBase {
 public:
  explicit TdlgGetFactorCAD(QWidget* parent = nullptr);

  QDoubleSpinBox* numFactor;

  double Factor() const;
  int Units() const { return fUnits; }
  void SetUnits(int units) { fUnits = units; }

 private:
  int fUnits = 1;
};

}  // namespace tallyfox
