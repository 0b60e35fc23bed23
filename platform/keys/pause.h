#pragma once

namespace tallyfox::keys {

// Waits `ms` milliseconds of the current clock while pending messages run;
// with `ms` <= 0 lets them run once.
void PauseRunningMessages(int ms);

}  // namespace tallyfox::keys
