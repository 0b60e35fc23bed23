#pragma once
// The length rounding list on a combo box: the entries of the rounding codes
// for a units code (foundation/rounding/rounding_codes.h turns selections
// into codes and back).

class QComboBox;

namespace tallyfox {

// Fills the combo box with the entries for `units` and selects the first.
// Asked again for the units it holds, it changes nothing, so the user's
// selection stays.
void FillRoundingList(QComboBox& list, int units);

}  // namespace tallyfox
