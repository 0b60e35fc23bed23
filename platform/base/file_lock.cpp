#include "platform/base/file_lock.h"

#include "platform/base/folder_access.h"
#include "platform/base/whole_file.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace tallyfox {
namespace {

// Names replaced between looking and locking (by other processes taking
// the same lock) before the lock gives up.
constexpr int kMaxAttempts = 16;
constexpr std::chrono::milliseconds kPollStep{20};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsOwnRegularFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

// The administrator's lock file of a file shared with a group (root's, one
// name, no access for others), in a folder others may write: its group's
// members take turns on it; whoever may not open it is refused.
bool IsAdministratorsLockFile(const struct stat& info) {
  return info.st_uid == 0 && ::geteuid() != 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
         (info.st_mode & 007) == 0;
}

// Why the name is no lock file of this user's that only this user can open
// (or, in a folder others may write, the administrator's); empty when it is
// one.
QString UnfitReason(const struct stat& info, bool othersMayWrite) {
  if (!S_ISREG(info.st_mode)) return NotRegularReason(info.st_mode);
  if (othersMayWrite && IsAdministratorsLockFile(info)) return {};
  if (info.st_uid != ::geteuid()) return QStringLiteral("Is owned by %1, not by you").arg(UserName(info.st_uid));
  if (info.st_nlink > 1) return QStringLiteral("Has %1 names (hard links), not one").arg(info.st_nlink);
  if ((info.st_mode & 077) != 0) {
    return QStringLiteral("Can be opened by other users (mode %1)").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
  }
  return {};
}

// Puts a new, empty lock file of this user's (mode 0600) in place of the
// name; 0 or the system's error.
int ReplaceWithNewLockFile(const QByteArray& name) {
  QByteArray temporary = name + ".new-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  ::close(fd);
  if (::rename(temporary.constData(), name.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return error;
  }
  return 0;
}

// Locks `fd` exclusively, trying until `wait` has passed; 0, EWOULDBLOCK
// when another process still holds it, or the system's error.
int LockWithin(int fd, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kPollStep));
  }
}

// The locked lock file, or -1 with `refusal` saying why not.
int TakeLock(const QString& lockFile, std::chrono::milliseconds wait, QString& refusal, bool& busy) {
  const QByteArray name = QFile::encodeName(lockFile);
  const bool othersMayWrite = OthersMayWriteFolderOf(lockFile);
  const auto refuse = [&](const QString& reason) {
    refusal = QStringLiteral("Cannot lock \"%1\": %2").arg(lockFile, reason);
    return -1;
  };
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return refuse(qt_error_string(errno));
    if (fd < 0) {
      struct stat existing {};
      if (::lstat(name.constData(), &existing) != 0) {
        if (errno == ENOENT) continue;
        return refuse(qt_error_string(errno));
      }
      if (const QString unfit = UnfitReason(existing, othersMayWrite); !unfit.isEmpty()) {
        // What another user may have planted is left as it is; in this
        // user's own folder anything but a folder is replaced.
        if ((othersMayWrite && !IsOwnRegularFile(existing)) || S_ISDIR(existing.st_mode)) {
          const QString holder = S_ISREG(existing.st_mode) ? LockHolder(existing.st_dev, existing.st_ino) : QString();
          return refuse(holder.isEmpty() ? unfit : unfit + QStringLiteral("; it is held by ") + holder);
        }
        if (const int error = ReplaceWithNewLockFile(name); error != 0) return refuse(qt_error_string(error));
        continue;
      }
      fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) {
        if (errno == ENOENT) continue;
        return refuse(qt_error_string(errno));
      }
      struct stat opened {};
      if (::fstat(fd, &opened) != 0 || !SameFile(opened, existing)) {
        ::close(fd);
        continue;
      }
    }
    if (const int error = LockWithin(fd, wait); error != 0) {
      struct stat opened {};
      const QString holder =
          ::fstat(fd, &opened) == 0 ? LockHolder(opened.st_dev, opened.st_ino) : QString();
      ::close(fd);
      if (error != EWOULDBLOCK) return refuse(qt_error_string(error));
      busy = true;
      QString reason = QStringLiteral("it is held by %1").arg(holder.isEmpty() ? QStringLiteral("another program") : holder);
      if (wait.count() > 0) reason += QStringLiteral(" (waited %1 seconds)").arg(wait.count() / 1000.0);
      return refuse(reason);
    }
    // Another process may have replaced the name while this one waited: the
    // lock counts only on the file the name holds now.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && SameFile(opened, named)) {
      return fd;
    }
    ::close(fd);
  }
  return refuse(QStringLiteral("it was replaced again and again while it was being locked"));
}

}  // namespace

QString LockHolder(unsigned long long device, unsigned long long inode) {
  QFile table(QStringLiteral("/proc/locks"));
  if (!table.open(QIODevice::ReadOnly)) return {};
  // "1: FLOCK  ADVISORY  WRITE 1234 08:02:5678 0 EOF"; a waiter's line has
  // "->" after the number.
  const QString file = QStringLiteral("%1:%2:%3")
                           .arg(major(device), 2, 16, QLatin1Char('0'))
                           .arg(minor(device), 2, 16, QLatin1Char('0'))
                           .arg(inode);
  // A file of the proc file system has no size: read to its end.
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
    if (fields.size() < 6 || fields[1] == u"->" || fields[5] != file) continue;
    const long long pid = fields[4].toLongLong();
    if (pid <= 0) continue;
    struct stat process {};
    if (::stat(QByteArray("/proc/") + QByteArray::number(pid), &process) != 0) {
      return QStringLiteral("process %1").arg(pid);
    }
    return QStringLiteral("process %1 of %2").arg(pid).arg(UserName(process.st_uid));
  }
  return {};
}

FileLock::FileLock(const QString& lockFile, std::chrono::milliseconds wait)
    : fileName_(lockFile), fd_(TakeLock(lockFile, wait, refusal_, busy_)) {}

FileLock::FileLock(FileLock&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      refusal_(std::move(other.refusal_)),
      busy_(other.busy_),
      fd_(std::exchange(other.fd_, -1)) {}

// Closing the file releases the lock.
FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

CompanionFileLock::CompanionFileLock(const QString& fileName, std::chrono::milliseconds wait)
    : FileLock(fileName + QStringLiteral(".lock"), wait) {}

}  // namespace tallyfox
