#pragma once
// A dialog that takes its input from the tablet's puck sets this property on
// itself (true) while it waits for points, and clears it once it has them,
// so that a program run by a script lets a replayed tablet session give the
// points before it answers or cancels the dialog.

namespace tallyfox::ui {

inline constexpr char kWaitsForTabletPointsProperty[] = "tallyfoxWaitsForTabletPoints";

}  // namespace tallyfox::ui
