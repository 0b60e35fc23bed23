#pragma once
// The units code carried by cells, drawings, the project header and the
// dialogs, and its mapping to the three-button units choice. Lengths in
// English units are worked in inches, in metric units in centimetres.

namespace tallyfox {

inline constexpr int unArchitectural = 1;  // radio index 0, "English Architectural"
inline constexpr int unMetric = 2;         // radio index 2, "Metric"
inline constexpr int unEngineering = 3;    // radio index 1, "English Engineering"

// 1 gives 3, 2 gives 2, any other index 1.
int UnitsFromIndex(int index);
// 2 gives 2, 3 gives 1, any other code 0.
int IndexFromUnits(int units);

}  // namespace tallyfox
