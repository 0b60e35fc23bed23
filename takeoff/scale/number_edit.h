#pragma once
// The numeric edit the scale dialogs type their values into: a spin box
// without arrows that reads and writes '.' as decimal point whatever the
// user's locale, with a fixed number of decimals and a range of 1E-9 to 1E9
// (shown at its decimals, so the lowest value it holds is 0).

#include <QString>

class QDoubleSpinBox;
class QWidget;

namespace tallyfox {

QDoubleSpinBox* MakeNumberEdit(QWidget* parent, const QString& name, int decimals, double value);

}  // namespace tallyfox
