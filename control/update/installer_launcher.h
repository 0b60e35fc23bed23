#pragma once
// Starting a verified installer: detached from the control, without a shell.
// It starts directly when the user can write the install folder (a per-user
// install needs no elevation), else through /usr/bin/pkexec. Tests replace
// the launcher to record the command instead.

#include <QString>
#include <QStringList>

namespace tallyfox {

struct TInstallerCommand {
  QString Program;
  QStringList Arguments;
  bool operator==(const TInstallerCommand&) const = default;
};

inline constexpr char kElevationProgram[] = "/usr/bin/pkexec";

// The command that starts `installer` for an install in `appPath`.
TInstallerCommand InstallerCommand(const QString& installer, const QString& appPath);

class InstallerLauncher {
 public:
  virtual ~InstallerLauncher() = default;
  // Starts the command detached; 0, or the errno of the failure.
  virtual int Start(const TInstallerCommand& command) = 0;
};

// The launcher in use: the detached one unless a test installed another.
InstallerLauncher& CurrentInstallerLauncher();
// Installs `launcher` (not owned; nullptr: the detached one) and returns the previous.
InstallerLauncher* SetInstallerLauncher(InstallerLauncher* launcher);

}  // namespace tallyfox
