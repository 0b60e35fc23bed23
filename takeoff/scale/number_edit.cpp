/*
 * Creates the plain numeric edits the scale forms use: C locale without group separators, no step
 * buttons, a fixed number of decimals, and a range of 1E-9 to 1E9 that the starting value is
 * clamped into.
 */
#include "takeoff/scale/number_edit.h"

#include <QDoubleSpinBox>
#include <QLocale>

namespace tallyfox {

QDoubleSpinBox* MakeNumberEdit(QWidget* parent, const QString& name, int decimals, double value) {
  auto* edit = new QDoubleSpinBox(parent);
  edit->setObjectName(name);
  QLocale locale = QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  edit->setLocale(locale);
  edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  edit->setDecimals(decimals);
  edit->setRange(1E-9, 1E9);
  edit->setValue(value);
  return edit;
}

}  // namespace tallyfox
