#pragma once
// A replayed tablet session tells the program that it has played its last
// record by setting this property on the application object, so that a
// program run by a script can end a takeoff that no record will ever stop.

namespace tallyfox::ui {

inline constexpr char kReplayEndedProperty[] = "tallyfoxReplayEnded";

}  // namespace tallyfox::ui
