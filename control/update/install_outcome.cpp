/*
 * Turns what was seen of one start of the install program into the result code and user message
 * that the web update reports. The checks run in a fixed order: a launch error first, then any
 * verdict the program wrote, and only when there is none the timeout, the two elevation refusals
 * and finally an early end. So a verdict that was read always wins over the exit status or the
 * wait.
 */
#include "control/update/install_outcome.h"

#include <cstring>

namespace tallyfox {

TInstallOutcome InstallOutcome(const TInstallerStart& start, const TInstallerCommand& command, bool elevated,
                               int waitMs, const QString& application) {
  // Under elevation the command's program is the elevating tool and the install program is its
  // first argument; this name goes into the timeout message, while the launch and early-end
  // messages name command.Program.
  const QString program = elevated ? command.Arguments.value(0) : command.Program;
  const QString nothing = QStringLiteral(" Nothing was installed.");
  if (start.LaunchError != 0) {
    return {start.LaunchError, QStringLiteral("The install program %1 could not be started: %2")
                                   .arg(command.Program, QString::fromLocal8Bit(std::strerror(start.LaunchError)))};
  }
  switch (start.Verdict.Verdict) {
    case TInstallVerdict::Kind::Starting:
      // A started program installer gives the default outcome: result code -1 and no message.
      return {};
    case TInstallVerdict::Kind::Installed:
      return {-1,
              QStringLiteral("The update of %1 was installed. Close %1 and start it again to use the new version.")
                  .arg(application),
              true};
    case TInstallVerdict::Kind::Refused:
      return {start.Verdict.Code,
              QStringLiteral("The install program refused the update: %1.").arg(start.Verdict.Reason) + nothing};
    case TInstallVerdict::Kind::Failed:
      return {start.Verdict.Code, QStringLiteral("The install program could not install the update: %1.")
                                          .arg(start.Verdict.Reason) +
                                      nothing};
    case TInstallVerdict::Kind::None:
      break;
  }
  if (start.TimedOut) {
    return {kInstallProgramSilent,
            QStringLiteral("The install program %1 gave no verdict within %2 seconds.").arg(program).arg(waitMs / 1000) +
                nothing};
  }
  if (elevated && start.ExitStatus == kElevationDenied) {
    return {kElevationCancelled,
            QStringLiteral("Administrator rights for the update were not granted: the authentication was cancelled "
                           "or refused.") +
                nothing};
  }
  if (elevated && start.ExitStatus == kElevationNotAuthorized) {
    return {kElevationRefused,
            QStringLiteral("Administrator rights for the update were not granted: this user is not authorized, or "
                           "no authentication agent was there to ask.") +
                nothing};
  }
  return {kInstallProgramEnded, QStringLiteral("%1 ended with status %2 before the install program gave its verdict.")
                                        .arg(command.Program)
                                        .arg(start.ExitStatus) +
                                    nothing};
}

}  // namespace tallyfox
