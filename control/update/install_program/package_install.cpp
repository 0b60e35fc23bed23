/*
 * Installs a verified Debian package by running apt-get on a private copy of it. InstallPackage
 * refuses while a tool holds a dpkg lock, writes the sealed descriptor into a fresh temporary
 * folder, rechecks that file against the manifest, asks apt for a simulated install and only then
 * runs the real one. Outcomes become a verdict line plus an exit status: 0 installed, 3 refused, 4
 * failed.
 */
#include "control/update/install_program/package_install.h"

#include "control/update/install_program/sealed_copy.h"
#include "control/update/install_verdict.h"
#include "control/update/installer_signature.h"
#include "platform/privilege/privilege.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace tallyfox {
namespace {

constexpr char kAptProgram[] = "/usr/bin/apt-get";
// apt holds the front-end lock for its whole run, dpkg the other while it works.
constexpr const char* kPackageLocks[] = {"/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock"};
constexpr int kRefused = 3;
constexpr int kFailed = 4;
constexpr qsizetype kOutputLimit = 256 * 1024;

// The program holding one of dpkg's locks, as "NAME (process N)"; empty when none does.
QString PackageToolHolder() {
  for (const char* path : kPackageLocks) {
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // F_GETLK with a zeroed range asks whether a write lock over the whole file could be taken; if
    // it could not, the kernel fills in the holder's type and pid.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    if (!held) continue;
    QFile command(QStringLiteral("/proc/%1/comm").arg(lock.l_pid));
    const QString name = lock.l_pid > 0 && command.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(command.readAll().trimmed())
                             : QString();
    // Only the first held lock is named, front-end lock first, for example "apt-get (process
    // 812)"; an unknown process still reports a busy lock.
    return name.isEmpty() ? QStringLiteral("a package tool") : QStringLiteral("%1 (process %2)").arg(name).arg(lock.l_pid);
  }
  return {};
}

struct ToolRun {
  int Status = -1;  // the exit status; -1 when it could not run or a signal ended it
  QByteArray Output;
};

// apt-get with `arguments`, in a fixed environment, its output (also copied
// to standard error, the program's log) collected.
ToolRun RunApt(const QList<QByteArray>& arguments) {
  ToolRun run;
  QList<QByteArray> words{"apt-get"};
  words += arguments;
  std::vector<char*> argv;
  // words stays non-const so that data() gives the writable pointers execve expects; the forked
  // child has its own copy of them.
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const QByteArray path = QByteArray("PATH=") + privilege::kFixedPath;
  // apt gets only three variables: the fixed PATH, the C locale so that the prefixes ToolReason
  // matches stay untranslated, and a noninteractive front end so that no question waits on input.
  char* const environment[] = {const_cast<char*>(path.constData()), const_cast<char*>("LC_ALL=C"),
                               const_cast<char*>("DEBIAN_FRONTEND=noninteractive"), nullptr};
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_RDONLY);
    // dup2 clears close-on-exec on the standard streams, and close_range marks every descriptor
    // from 3 up, the sealed copy included, so apt inherits only the standard streams.
    if (nothing >= 0 && ::dup2(nothing, STDIN_FILENO) >= 0 && ::dup2(output[1], STDOUT_FILENO) >= 0 &&
        ::dup2(output[1], STDERR_FILENO) >= 0 && ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
      ::execve(kAptProgram, argv.data(), environment);
    }
    ::_exit(127);
  }
  ::close(output[1]);
  char buffer[4096];
  // The parent closed its write end, so the read returns 0 once apt and anything it started have
  // closed theirs.
  for (;;) {
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    (void)WriteAll(STDERR_FILENO, buffer, got);
    // Collection stops once the limit is passed, so Output can exceed 256 KiB by at most one
    // 4095-byte read; the pipe is still drained so that apt never blocks.
    if (run.Output.size() < kOutputLimit) run.Output.append(buffer, got);
  }
  ::close(output[0]);
  int status = 0;
  if (child > 0) {
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// What apt and dpkg said was wrong: their errors and the unmet dependencies.
QString ToolReason(const ToolRun& run) {
  QStringList said;
  // Lines starting with "E: " lose that prefix; dpkg errors and the dependency, conflict and
  // breaks lines are kept whole.
  for (const QByteArray& raw : run.Output.split('\n')) {
    const QString line = QString::fromUtf8(raw).simplified();
    if (line.startsWith(u"E: ")) {
      said << line.mid(3);
    } else if (line.startsWith(u"dpkg: error") || line.contains(u" : Depends: ") || line.startsWith(u"Depends: ") ||
               line.contains(u" : Conflicts: ") || line.contains(u" : Breaks: ")) {
      said << line;
    }
  }
  QString reason = said.join(QStringLiteral("; "));
  while (reason.endsWith(u'.')) reason.chop(1);
  return reason.isEmpty() ? QStringLiteral("apt-get ended with status %1").arg(run.Status) : reason;
}

// A folder of the program's own for the package file, removed with it.
class PrivateFolder {
 public:
  PrivateFolder() {
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/tallyfox-update-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = QFile::decodeName(pattern);
  }
  ~PrivateFolder() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const QString& Path() const { return path_; }

 private:
  QString path_;
};

// Writes the sealed copy to the new file `path`; 0 or the errno.
int WriteCopy(int installer, const QString& path) {
  if (::lseek(installer, 0, SEEK_SET) != 0) return errno;
  const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return errno;
  char buffer[64 * 1024];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(installer, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A read error or a short write records errno, or EIO when errno is 0, as when write returns 0
    // without an error.
    if (got < 0 || (got > 0 && !WriteAll(file, buffer, got))) error = errno != 0 ? errno : EIO;
    if (got <= 0 || error != 0) break;
  }
  // fsync runs before close so that apt reads what was written; a close error counts only when
  // nothing failed before.
  if (error == 0 && ::fsync(file) != 0) error = errno;
  if (::close(file) != 0 && error == 0) error = errno;
  return error;
}

TPackageInstall Busy(const QString& holder) {
  return {FailureLine(kInstallAlreadyRunning,
                      QStringLiteral("another package tool is running (%1); try the update again once it has finished")
                          .arg(holder)),
          kFailed};
}

TPackageInstall Failed(int error, const QString& reason) { return {FailureLine(error, reason), kFailed}; }

}  // namespace

TPackageInstall InstallPackage(int installer, const TInstallerManifest& manifest) {
  if (const QString holder = PackageToolHolder(); !holder.isEmpty()) return Busy(holder);
  // The folder and the package copy in it are removed when InstallPackage returns, whichever way
  // it returns.
  const PrivateFolder folder;
  if (folder.Path().isEmpty()) return Failed(errno, QStringLiteral("cannot make a folder for the package"));
  // apt takes a package file by a path that ends in ".deb".
  const QString package = folder.Path() + QStringLiteral("/update.deb");
  if (const int error = WriteCopy(installer, package); error != 0) {
    return Failed(error, QStringLiteral("cannot copy the package"));
  }
  const int copy = ::open(QFile::encodeName(package).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  // apt reads the file, not the sealed descriptor, so the file is checked against the manifest
  // again; a copy that cannot be opened counts as a signature mismatch.
  const TInstallerCheck check = copy < 0 ? TInstallerCheck{kSignatureMismatch, QStringLiteral("the package's copy cannot be read"), {}}
                                         : CheckInstallerBytes(copy, manifest);
  if (copy >= 0) ::close(copy);
  if (check.Result != 0) return {RefusalLine(check.Result, check.Reason), kRefused};

  // Never remove another package to make room for the update.
  const QList<QByteArray> options{"install", "--yes", "--no-remove", "-o", "Dpkg::Options::=--force-confdef",
                                  "-o", "Dpkg::Options::=--force-confold"};
  // The simulation lets apt refuse unmet dependencies before anything is unpacked; "--" keeps the
  // path from being read as an option.
  const ToolRun simulated = RunApt(options + QList<QByteArray>{"--simulate", "--", QFile::encodeName(package)});
  if (simulated.Status != 0) {
    // A failed apt run may come from a lock taken since the first check, so the locks are looked
    // at again before the package is blamed.
    if (const QString holder = PackageToolHolder(); !holder.isEmpty()) return Busy(holder);
    return {RefusalLine(kInstallFailure, QStringLiteral("apt cannot install it: %1").arg(ToolReason(simulated))),
            kRefused};
  }
  const ToolRun installed = RunApt(options + QList<QByteArray>{"--", QFile::encodeName(package)});
  if (installed.Status == 0) return {InstalledLine(), 0};
  if (const QString holder = PackageToolHolder(); !holder.isEmpty()) return Busy(holder);
  return Failed(kInstallFailure, QStringLiteral("apt-get could not install it: %1").arg(ToolReason(installed)));
}

}  // namespace tallyfox
