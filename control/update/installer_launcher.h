#pragma once
// Starting a verified installer: the install program of ours is started,
// without a shell, with the installer as its standard input; it copies the
// installer into a sealed memory file, checks it again and runs it
// (install_program/), and tells its verdict on its standard output
// (install_verdict.h). The program starts directly when the user can write
// the install folder (a per-user install needs no elevation), else through
// /usr/bin/pkexec, which passes on only the standard descriptors.
//
// The program's parent stays alive for as long as the program runs (pkexec
// refuses an orphan), in a session of its own, so that it outlives the
// control and leaves no zombie; the control waits for the verdict while its
// events run, for a bounded time. Tests replace the launcher to record the
// command instead.

#include "control/update/install_verdict.h"

#include <QString>
#include <QStringList>

namespace tallyfox {

struct TInstallerCommand {
  QString Program;
  QStringList Arguments;
  QString Input;  // the file given as standard input
  bool operator==(const TInstallerCommand&) const = default;
};

// What became of a start.
struct TInstallerStart {
  int LaunchError = 0;       // the errno when the program (or its input) could not be started
  TInstallVerdict Verdict;   // what the program said
  bool Ended = false;        // the program ended without a verdict; ExitStatus holds its status
  int ExitStatus = 0;        // its exit status; -1 when a signal ended it
  bool TimedOut = false;     // no verdict came within the wait
};

inline constexpr char kElevationProgram[] = "/usr/bin/pkexec";
// The install program's file name; it is installed beside the control.
inline constexpr char kInstallProgramName[] = "tallyfox-install-update";
// pkexec's exit status when the authentication was dismissed or refused.
inline constexpr int kElevationDenied = 126;
// pkexec's exit status when the user is not authorized, or no authentication
// agent could ask (our install program never ends with it).
inline constexpr int kElevationNotAuthorized = 127;

// Whether an install in `appPath` needs elevation.
bool NeedsElevation(const QString& appPath);

// The command that runs `program` with `arguments` and `installer` as its
// input, through `elevation` (pkexec) unless that is empty.
TInstallerCommand InstallerCommand(const QString& program, const QStringList& arguments, const QString& installer,
                                   const QString& elevation);

class InstallerLauncher {
 public:
  virtual ~InstallerLauncher() = default;
  // Starts the command and waits at most `waitMs` (the ui clock's) for its
  // verdict, running pending events at least every 100 ms.
  virtual TInstallerStart Start(const TInstallerCommand& command, int waitMs) = 0;
};

// The launcher in use: the real one unless a test installed another.
InstallerLauncher& CurrentInstallerLauncher();
// Installs `launcher` (not owned; nullptr: the real one) and returns the previous.
InstallerLauncher* SetInstallerLauncher(InstallerLauncher* launcher);

}  // namespace tallyfox
