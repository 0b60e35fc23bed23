#pragma once
// What the web update makes of a start of the install program: its result
// code and, for anything but a started program installer, the message that
// tells the user: that a package was installed and the program must be
// restarted, or why nothing was installed.

#include "control/update/installer_launcher.h"

#include <QString>

namespace tallyfox {

// Result codes of a start that did not install, as Windows numbers the like.
inline constexpr int kElevationCancelled = 1223;   // ERROR_CANCELLED: the authentication was cancelled
inline constexpr int kElevationRefused = 5;        // ERROR_ACCESS_DENIED: not authorized, or no agent to ask
inline constexpr int kInstallProgramEnded = 1067;  // ERROR_PROCESS_ABORTED: ended without a verdict
inline constexpr int kInstallProgramSilent = 1460; // ERROR_TIMEOUT: no verdict in time

struct TInstallOutcome {
  int ResultCode = -1;     // -1: the installer was started (or the package installed)
  QString Message;         // empty when a program installer was started
  bool Installed = false;  // the message says the update was installed
};

// `start` of `command`, whose program is pkexec when `elevated`, for an
// update of `application`.
TInstallOutcome InstallOutcome(const TInstallerStart& start, const TInstallerCommand& command, bool elevated,
                               int waitMs, const QString& application);

}  // namespace tallyfox
