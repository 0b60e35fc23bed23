#include "control/update/installer_launcher.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace tallyfox {
namespace {

// Starts the program in a grandchild of its own session, so that it outlives
// the control and leaves no zombie; the exec's errno comes back through a
// pipe that closes on a successful exec.
class DetachedLauncher : public InstallerLauncher {
 public:
  int Start(const TInstallerCommand& command) override {
    std::vector<QByteArray> words{command.Program.toLocal8Bit()};
    for (const QString& argument : command.Arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const int input = ::open(command.Input.isEmpty() ? "/dev/null" : command.Input.toLocal8Bit().constData(),
                             O_RDONLY | O_CLOEXEC);
    if (input < 0) return errno;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      const int error = errno;
      ::close(input);
      return error;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      const int error = errno;
      ::close(input);
      ::close(report[0]);
      ::close(report[1]);
      return error;
    }
    if (child == 0) {
      ::close(report[0]);
      ::setsid();
      const pid_t grandchild = ::fork();
      if (grandchild == 0) {
        if (::dup2(input, STDIN_FILENO) >= 0) ::execv(argv[0], argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
      }
      if (grandchild < 0) {
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
      }
      ::_exit(0);
    }
    ::close(input);
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
  }
};

DetachedLauncher detached;
InstallerLauncher* current = nullptr;

}  // namespace

bool NeedsElevation(const QString& appPath) { return !QFileInfo(appPath).isWritable(); }

TInstallerCommand InstallerCommand(const QString& program, const QStringList& arguments, const QString& installer,
                                   const QString& elevation) {
  if (elevation.isEmpty()) return {program, arguments, installer};
  return {elevation, QStringList{program} + arguments, installer};
}

InstallerLauncher& CurrentInstallerLauncher() { return current != nullptr ? *current : detached; }

InstallerLauncher* SetInstallerLauncher(InstallerLauncher* launcher) {
  InstallerLauncher* previous = current;
  current = launcher;
  return previous;
}

}  // namespace tallyfox
