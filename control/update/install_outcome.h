#pragma once
// What the web update makes of a start of the install program: its result
// code and, for anything but a started installer, the message that tells the
// user why nothing was installed.

#include "control/update/installer_launcher.h"

#include <QString>

namespace tallyfox {

// Result codes of a start that did not install, as Windows numbers the like.
inline constexpr int kElevationCancelled = 1223;   // ERROR_CANCELLED: rights not granted
inline constexpr int kInstallProgramEnded = 1067;  // ERROR_PROCESS_ABORTED: ended without a verdict
inline constexpr int kInstallProgramSilent = 1460; // ERROR_TIMEOUT: no verdict in time

struct TInstallOutcome {
  int ResultCode = -1;  // -1: the installer was started
  QString Message;      // empty when it was started
};

// `start` of `command`, whose program is pkexec when `elevated`.
TInstallOutcome InstallOutcome(const TInstallerStart& start, const TInstallerCommand& command, bool elevated,
                               int waitMs);

}  // namespace tallyfox
