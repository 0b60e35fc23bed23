#pragma once
// What the host reads of the control's own settings file: the choices of
// the takeoff window that decide which cells the add-in hands over.

namespace tallyfox::host {

// The takeoff window's "View > Takeoff All" (section "Main", key "Show All
// Takeoffs"; on when the file or the key is missing), as the window last
// saved it.
bool ControlShowsAllTakeoffs();

}  // namespace tallyfox::host
