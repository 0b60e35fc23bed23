#include "platform/base/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tallyfox {
namespace {

// Links followed before a chain counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

std::function<void(const QString&)>& BeforeRenameHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

FileWriteResult Failed(int error) { return {qt_error_string(error), false}; }

QString TemporaryPrefix(const QString& target) {
  return QFileInfo(target).fileName() + QStringLiteral(".tmp-");
}

// Removes the temporary copies of `target` whose writer no longer runs.
void RemoveStaleCopies(const QString& target) {
  const QFileInfo info(target);
  static const QRegularExpression ours(QStringLiteral("^(\\d+)-[A-Za-z0-9]{6}$"));
  const QString prefix = TemporaryPrefix(target);
  QDir folder = info.absoluteDir();
  for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch match = ours.match(QStringView(name).mid(prefix.size()));
    if (!match.hasMatch()) continue;
    const pid_t writer = static_cast<pid_t>(match.captured(1).toLongLong());
    if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) folder.remove(name);
  }
}

// Makes the rename itself durable: the folder's entry is synced as well.
void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAll(int fd, const QByteArray& bytes) {
  const char* next = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

// Why an existing target that is not a regular file is not replaced: a
// rename would put a regular file in place of the folder, pipe or device.
QString NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return qt_error_string(EISDIR);
  if (S_ISFIFO(mode)) return QStringLiteral("Is a named pipe, not a regular file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("Is a device, not a regular file");
  if (S_ISSOCK(mode)) return QStringLiteral("Is a socket, not a regular file");
  return QStringLiteral("Not a regular file");
}

// Rewrites the file `name` in place with `bytes`, so every hard link of it
// keeps seeing one file. The space is taken
// before a byte changes, so a full disk leaves the old content whole.
bool RewriteInPlace(const QByteArray& name, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto fail = [fd] {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  };
  if (!bytes.isEmpty()) {
    const int reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    if (reserved != 0 && errno != EOPNOTSUPP) return fail();
  }
  if (!WriteAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
    return fail();
  }
  return ::close(fd) == 0;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

QString WriteTargetOf(const QString& path) {
  QString target = QFileInfo(path).absoluteFilePath();
  for (int i = 0; i < kMaxLinks; ++i) {
    const QFileInfo info(target);
    if (!info.isSymLink()) return target;
    // One level: the link's own text, made absolute against its folder.
    target = QDir::cleanPath(info.symLinkTarget());
  }
  return target;
}

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links) {
  const bool follow = links == LinkPolicy::Follow;
  const QString target = follow ? WriteTargetOf(path) : QFileInfo(path).absoluteFilePath();
  struct stat existing {};
  const QByteArray targetName = QFile::encodeName(target);
  const bool replacing = (follow ? ::stat(targetName.constData(), &existing)
                                 : ::lstat(targetName.constData(), &existing)) == 0;
  if (replacing && S_ISLNK(existing.st_mode)) return {QStringLiteral("Is a symbolic link, not a regular file"), false};
  if (replacing && !S_ISREG(existing.st_mode)) return {NotRegularReason(existing.st_mode), false};
  // A file its owner made read-only is not replaced, though its folder allows it.
  if (replacing && ::access(targetName.constData(), W_OK) != 0) return Failed(errno);
  RemoveStaleCopies(target);

  QByteArray temporary = QFile::encodeName(QFileInfo(target).absolutePath() + u'/' + TemporaryPrefix(target) +
                                           QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failed(errno);
  const auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.constData());
    return Failed(error);
  };
  const mode_t mode = replacing ? (existing.st_mode & 07777) : NewFileMode();
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes)) return abandon(errno);
  if (BeforeRenameHook()) {
    try {
      BeforeRenameHook()(target);
    } catch (...) {
      abandon(0);
      throw;
    }
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return Failed(error);
  }
  // A file with more than one hard link is rewritten in place: a rename
  // would leave the other names on the old content. The synced copy stays
  // until the file holds the new content, so a crash in between leaves the
  // whole new content beside the file. Refusing links, the name alone is
  // replaced: a hard link put there meanwhile can name a file elsewhere.
  if (follow && replacing && existing.st_nlink > 1) {
    const bool rewritten = RewriteInPlace(targetName, bytes);
    const int error = errno;
    ::unlink(temporary.constData());
    return rewritten ? FileWriteResult{QString(), true} : Failed(error);
  }
  if (::rename(temporary.constData(), targetName.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return Failed(error);
  }
  SyncFolderOf(target);
  return {QString(), true};
}

void SetBeforeRenameHook(std::function<void(const QString& path)> hook) {
  BeforeRenameHook() = std::move(hook);
}

}  // namespace tallyfox
