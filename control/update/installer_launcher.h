#pragma once
// Starting a verified installer: the install program of ours is started,
// detached from the control and without a shell, with the installer as its
// standard input; it copies the installer into a private folder of its own,
// checks it again and runs it (install_program/). The program starts
// directly when the user can write the install folder (a per-user install
// needs no elevation), else through /usr/bin/pkexec, which passes on only the
// standard descriptors. Tests replace the launcher to record the command
// instead.

#include <QString>
#include <QStringList>

namespace tallyfox {

struct TInstallerCommand {
  QString Program;
  QStringList Arguments;
  QString Input;  // the file given as standard input
  bool operator==(const TInstallerCommand&) const = default;
};

inline constexpr char kElevationProgram[] = "/usr/bin/pkexec";
// The install program's file name; it is installed beside the control.
inline constexpr char kInstallProgramName[] = "tallyfox-install-update";

// Whether an install in `appPath` needs elevation.
bool NeedsElevation(const QString& appPath);

// The command that runs `program` with `arguments` and `installer` as its
// input, through `elevation` (pkexec) unless that is empty.
TInstallerCommand InstallerCommand(const QString& program, const QStringList& arguments, const QString& installer,
                                   const QString& elevation);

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
