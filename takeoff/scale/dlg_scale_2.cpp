/*
 * Measures a drawing's scale from two digitised points and a distance typed in real units.
 * PointDigitized keeps the first point, and on the second it sets fStep to 2, releases the tablet,
 * and shows the distance edit, OK and, for English units, the fraction calculator. OK divides the
 * typed distance by the paper distance between the points and scales the result by 12 or 100 to
 * give Factor. It then asks FindStandardScale to fill Scale with the nearest standard name.
 */
#include "takeoff/scale/dlg_scale_2.h"

#include "model/base/standard_scales.h"
#include "model/base/units.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal_result.h"
#include "takeoff/scale/number_edit.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace tallyfox {

namespace {
// Architectural and engineering units are both entered in feet and get the fraction calculator;
// metric gets metres.
bool IsEnglish(int units) { return units == unArchitectural || units == unEngineering; }
}  // namespace

TdlgScale_2::TdlgScale_2(QWidget* parent)
    : Tdlg_Digitizer_Base(parent),
      pnlDistance(new QWidget(this)),
      numDistance(MakeNumberEdit(pnlDistance, QStringLiteral("numDistance"), 4, 0)),
      pnlCalc(new QWidget(this)),
      pnlFraction(new QWidget(pnlCalc)),
      numNumerator(MakeNumberEdit(pnlFraction, QStringLiteral("numNumerator"), 2, 0)),
      numDenominator(MakeNumberEdit(pnlFraction, QStringLiteral("numDenominator"), 2, 12)) {
  setObjectName(QStringLiteral("dlgScale_2"));
  setWindowTitle(QStringLiteral("Scale Drawing"));
  setFont(ui::MakeFont(QStringLiteral("Tahoma"), -11));
  SetINISection(QStringLiteral("Scale"));
  // OK stays hidden until AskForDistance shows it after the second point.
  btnOK->hide();

  pnlDistance->setObjectName(QStringLiteral("pnlDistance"));
  auto* distance = new QHBoxLayout(pnlDistance);
  distance->addWidget(numDistance);
  numDistance->hide();
  pnlDistance->hide();

  pnlCalc->setObjectName(QStringLiteral("pnlCalc"));
  pnlCalc->setFixedHeight(40);
  pnlFraction->setObjectName(QStringLiteral("pnlFraction"));
  auto* fraction = new QHBoxLayout(pnlFraction);
  fraction->addWidget(new QLabel(QStringLiteral("fraction calculator"), pnlFraction));
  fraction->addWidget(numNumerator);
  fraction->addWidget(new QLabel(QStringLiteral("/"), pnlFraction));
  fraction->addWidget(numDenominator);
  pnlFraction->adjustSize();

  AddBody(pnlDistance);
  AddBody(pnlCalc);

  // The numerator replaces the fractional feet and keeps the whole feet: a distance of 10.5 with
  // 3/12 becomes 10 + 0.25 = 10.25.
  connect(numNumerator, &QDoubleSpinBox::valueChanged, this, [this] { ui::Guarded([this] { NumeratorChanged(); }); });
  connect(numDistance, &QDoubleSpinBox::valueChanged, this, [this](double value) { btnOK->setEnabled(value > 0); });
  // This removes every clicked handler on OK whose receiver is this dialog, so OK runs only
  // btnOKClick, which computes Factor and Scale before it closes the dialog.
  disconnect(btnOK, &QAbstractButton::clicked, this, nullptr);
  connect(btnOK, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnOKClick(); }); });
  btnOK->setEnabled(false);
}

// Without a tablet interface the units read as 0, which is neither English nor metric.
int TdlgScale_2::Units() const { return TabletInterface != nullptr ? TabletInterface->Units : 0; }

void TdlgScale_2::SetUnits(int units) {
  if (TabletInterface != nullptr && TabletInterface->Units != units) TabletInterface->Units = units;
}

void TdlgScale_2::FormShow() {
  Tdlg_Digitizer_Base::FormShow();
  lblInstruction->setText(QCoreApplication::translate("Scale", "Please digitize two points a known distance apart."));
  // The panel is centred while it is hidden, so it is already in place when AskForDistance shows
  // it for English units.
  CenterFraction();
  pnlFraction->hide();
}

void TdlgScale_2::PointDigitized(const TJebRealPoint& point) {
  if (fStep == 0) {
    fScalePoint0 = point;
    fStep = 1;
    return;
  }
  fScalePoint1 = point;
  fStep = 2;
  AskForDistance();
}

void TdlgScale_2::AskForDistance() {
  const int units = Units();
  if (IsEnglish(units)) {
    lblInstruction->setText(QStringLiteral("Enter the distance in feet."));
  } else if (units == unMetric) {
    lblInstruction->setText(QStringLiteral("Enter the distance in meters."));
  }
  pnlDistance->show();
  numDistance->show();
  pnlFraction->setVisible(IsEnglish(units));
  btnOK->show();
  ReleaseTablet();
  numDistance->setFocus();
}

void TdlgScale_2::NumeratorChanged() {
  const double denominator = numDenominator->value();
  // A zero denominator would divide by zero, so the distance is left as it is.
  if (denominator == 0) return;
  numDistance->setValue(std::trunc(numDistance->value()) + numNumerator->value() / denominator);
}

void TdlgScale_2::btnOKClick() {
  if (numDistance->value() <= 0) return;
  // The point distance is turned into paper length through the tablet factor and resolution, so
  // the typed distance and the paper length can be compared.
  const double paper = fScalePoint0.Distance(fScalePoint1) * TabletInterface->TabletFactor() / Resolution();
  // Units other than metric scale by 12, feet to inches, and metric scales by 100, metres to
  // centimetres. For example, a paper length of 2 and a distance of 16 give 16 / 2 * 12 = 96.
  Factor = numDistance->value() / paper * (Units() == unMetric ? 100 : 12);
  int position = -1;
  // The position is not used here; only the scale name filled into Scale matters.
  FindStandardScale(Units(), Factor, Scale, position);
  SetModalResult(ui::mrOk);
}

void TdlgScale_2::resizeEvent(QResizeEvent* event) {
  Tdlg_Digitizer_Base::resizeEvent(event);
  CenterFraction();
}

void TdlgScale_2::CenterFraction() {
  // The panel keeps its y position and is centred across pnlCalc, shifted 8 pixels to the right.
  pnlFraction->move((pnlCalc->width() - pnlFraction->width()) / 2 + 8, pnlFraction->y());
}

}  // namespace tallyfox
