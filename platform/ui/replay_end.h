#pragma once
// A replayed tablet session tells the program that it has played its last
// record by setting this property on the application object, so that a
// program run by a script can end a takeoff that no record will ever stop.
// While its next packet is due but the tablet takes none (closed, or
// disabled by a suspended takeoff), it sets the held property, so that such
// a program can end a takeoff that nobody will resume.

namespace tallyfox::ui {

inline constexpr char kReplayEndedProperty[] = "tallyfoxReplayEnded";
inline constexpr char kReplayHeldProperty[] = "tallyfoxReplayHeld";

}  // namespace tallyfox::ui
