#include "platform/base/shared_file.h"

#include "platform/base/folder_access.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfox {

QString UntrustedReason(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return QStringLiteral("Is a symbolic link, not a regular file");
  if (!S_ISREG(info.st_mode)) return QStringLiteral("Not a regular file");
  // Another name of a file elsewhere (a hard link another user made to a
  // file of this user's): a write would change that file.
  if (info.st_nlink > 1) return QStringLiteral("Has %1 names (hard links), not one").arg(info.st_nlink);
  const uid_t self = ::geteuid();
  if (info.st_uid == self) return {};
  if (info.st_uid != 0) return QStringLiteral("Is owned by %1, not by root or by you").arg(UserName(info.st_uid));
  // Root's file that a group may write is one the administrator shares with
  // that group's members.
  if ((info.st_mode & S_IWOTH) != 0) {
    return QStringLiteral("Can be changed by other users (mode %1)").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
  }
  return {};
}

WholeFile ReadSharedFile(const QString& path, std::int64_t maxBytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) {
      return {WholeFile::Status::NotRegular, {}, QStringLiteral("Is a symbolic link, not a regular file")};
    }
    return {error == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Unreadable, {}, qt_error_string(error)};
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {WholeFile::Status::Unreadable, {}, qt_error_string(errno)};
  if (const QString reason = UntrustedReason(info); !reason.isEmpty()) {
    return {WholeFile::Status::NotRegular, {}, reason};
  }
  return ReadOpenFile(fd, maxBytes);
}

FileWriteResult WriteSharedFileAtomically(const QString& path, const QByteArray& bytes) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
    if (const QString reason = UntrustedReason(info); !reason.isEmpty()) return {reason, false};
  }
  // A file planted after the check is not replaced: the folder is sticky, so
  // the rename over another user's name fails.
  return WriteFileAtomically(path, bytes, LinkPolicy::Refuse);
}

}  // namespace tallyfox
