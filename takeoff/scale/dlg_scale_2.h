#pragma once
// "Scale Drawing": two puck points a known distance apart, then the distance
// typed in (feet or metres, with a fraction calculator for feet). OK gives the
// drawing's scale factor and the name of the nearest standard scale within
// ten percent ("Nonstandard" when none). OK appears once both points are in
// and stays disabled while the distance is 0, so no factor of 0 comes out.

#include "takeoff/scale/dlg_digitizer_base.h"

#include <QString>

class QDoubleSpinBox;

namespace tallyfox {

class TdlgScale_2 : public Tdlg_Digitizer_Base {
 public:
  explicit TdlgScale_2(QWidget* parent = nullptr);

  QWidget* pnlDistance;
  QDoubleSpinBox* numDistance;
  QWidget* pnlCalc;
  QWidget* pnlFraction;
  QDoubleSpinBox* numNumerator;
  QDoubleSpinBox* numDenominator;

  double Factor = 0;
  QString Scale;
  // The drawing's units code, kept in the tablet interface (0 without one).
  int Units() const;
  void SetUnits(int units);

  TJebRealPoint fScalePoint0;
  TJebRealPoint fScalePoint1;

 protected:
  void FormShow() override;
  void PointDigitized(const TJebRealPoint& point) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AskForDistance();
  void NumeratorChanged();
  void btnOKClick();
  void CenterFraction();
};

}  // namespace tallyfox
