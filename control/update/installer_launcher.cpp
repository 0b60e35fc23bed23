#include "control/update/installer_launcher.h"

#include "platform/ui/clock.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace tallyfox {
namespace {

constexpr int kPollMs = 50;
constexpr qsizetype kVerdictLimit = 64 * 1024;

// What the program's keeper tells the control: the exec's errno, or the
// program's wait status once it has ended.
struct KeeperNote {
  char kind;  // 'E' or 'X'
  int value;
};

void Tell(int socket, char kind, int value) {
  const KeeperNote note{kind, value};
  (void)!::send(socket, &note, sizeof note, MSG_NOSIGNAL);
}

// Forks the keeper, a process of its own session that starts the program as
// its child and waits for it, so that the program always has a living
// parent; the first fork ends at once, so the keeper leaves no zombie. Only
// async-signal-safe calls follow the fork.
void RunKeeper(char* const* argv, int input, int output, int notes) {
  const pid_t keeper = ::fork();
  if (keeper != 0) {
    if (keeper < 0) Tell(notes, 'E', errno);
    ::_exit(0);
  }
  ::setsid();
  const pid_t program = ::fork();
  if (program == 0) {
    // The control's other descriptors stay with the control.
    if (::dup2(input, STDIN_FILENO) >= 0 && ::dup2(output, STDOUT_FILENO) >= 0 &&
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
      ::execv(argv[0], argv);
    }
    Tell(notes, 'E', errno);
    ::_exit(127);
  }
  if (program < 0) {
    Tell(notes, 'E', errno);
    ::_exit(0);
  }
  // The keeper holds nothing of the control's but its line to it.
  if (notes > 3) ::close_range(3, static_cast<unsigned>(notes) - 1, 0);
  ::close_range(static_cast<unsigned>(notes) + 1, ~0U, 0);
  int status = 0;
  while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  Tell(notes, 'X', status);
  ::_exit(0);
}

class KeptLauncher : public InstallerLauncher {
 public:
  TInstallerStart Start(const TInstallerCommand& command, int waitMs) override {
    TInstallerStart start;
    std::vector<QByteArray> words{command.Program.toLocal8Bit()};
    for (const QString& argument : command.Arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const int input = ::open(command.Input.isEmpty() ? "/dev/null" : command.Input.toLocal8Bit().constData(),
                             O_RDONLY | O_CLOEXEC);
    int verdict[2] = {-1, -1};
    int notes[2] = {-1, -1};
    if (input < 0 || ::pipe2(verdict, O_CLOEXEC) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, notes) != 0) {
      start.LaunchError = errno;
      for (const int fd : {input, verdict[0], verdict[1], notes[0], notes[1]}) {
        if (fd >= 0) ::close(fd);
      }
      return start;
    }
    const pid_t first = ::fork();
    if (first == 0) {
      ::close(verdict[0]);
      ::close(notes[0]);
      RunKeeper(argv.data(), input, verdict[1], notes[1]);
    }
    const int forkError = errno;
    ::close(input);
    ::close(verdict[1]);
    ::close(notes[1]);
    if (first < 0) {
      start.LaunchError = forkError;
    } else {
      while (::waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
      }
      Await(verdict[0], notes[0], waitMs, start);
    }
    ::close(verdict[0]);
    ::close(notes[0]);
    return start;
  }

 private:
  // Reads the verdict and the keeper's notes until the verdict is complete,
  // the program has ended without one, or the wait is over.
  static void Await(int verdict, int notes, int waitMs, TInstallerStart& start) {
    const qint64 deadline = ui::CurrentClock().NowMs() + waitMs;
    QByteArray output;
    bool noted = false;
    // A descriptor whose end has come is set to -1, which poll passes over.
    pollfd fds[2] = {{verdict, POLLIN, 0}, {notes, POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, kPollMs) < 0 && errno != EINTR) break;
      if (fds[0].fd >= 0 && fds[0].revents != 0) {
        char buffer[4096];
        const ssize_t got = ::read(verdict, buffer, sizeof buffer);
        if (got > 0 && output.size() < kVerdictLimit) output.append(buffer, got);
        if (got == 0 || (got < 0 && errno != EINTR)) fds[0].fd = -1;
      }
      if (fds[1].fd >= 0 && fds[1].revents != 0) {
        KeeperNote note{};
        const bool whole = ::recv(notes, &note, sizeof note, MSG_WAITALL) == static_cast<ssize_t>(sizeof note);
        fds[1].fd = -1;
        noted = true;
        if (whole && note.kind == 'E') {
          start.LaunchError = note.value;
        } else {
          start.Ended = true;
          start.ExitStatus = whole && WIFEXITED(note.value) ? WEXITSTATUS(note.value) : -1;
        }
      }
      if (fds[0].fd < 0) {
        start.Verdict = ReadInstallVerdict(output);
        if (start.Verdict.Verdict != TInstallVerdict::Kind::None || noted) return;
      }
      QCoreApplication::processEvents();
      if (ui::CurrentClock().NowMs() >= deadline) {
        start.TimedOut = true;
        return;
      }
    }
  }
};

KeptLauncher kept;
InstallerLauncher* current = nullptr;

}  // namespace

bool NeedsElevation(const QString& appPath) { return !QFileInfo(appPath).isWritable(); }

TInstallerCommand InstallerCommand(const QString& program, const QStringList& arguments, const QString& installer,
                                   const QString& elevation) {
  if (elevation.isEmpty()) return {program, arguments, installer};
  return {elevation, QStringList{program} + arguments, installer};
}

InstallerLauncher& CurrentInstallerLauncher() { return current != nullptr ? *current : kept; }

InstallerLauncher* SetInstallerLauncher(InstallerLauncher* launcher) {
  InstallerLauncher* previous = current;
  current = launcher;
  return previous;
}

}  // namespace tallyfox
