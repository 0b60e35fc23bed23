#include "platform/base/atomic_file.h"

#include "platform/base/folder_access.h"
#include "platform/base/whole_file.h"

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
    // Only a copy of this user's: in a folder others may write, a name of
    // that pattern can be another user's file.
    if (QFileInfo(folder.filePath(name)).ownerId() != ::geteuid()) continue;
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

// Rewrites the file `name` in place with `bytes`, so every hard link of it
// keeps seeing one file. The space is taken
// before a byte changes, so a full disk leaves the old content whole.
// The file must still be the one `expected` describes: a name replaced
// meanwhile is not written.
bool RewriteInPlace(const QByteArray& name, const struct stat& expected, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto fail = [fd] {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  };
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return fail();
  if (opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
    errno = EAGAIN;
    return fail();
  }
  if (!bytes.isEmpty()) {
    const int reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    if (reserved != 0 && errno != EOPNOTSUPP) return fail();
  }
  if (!WriteAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
    return fail();
  }
  return ::close(fd) == 0;
}

// The file's mode lets this process write it. Root may write any file, so
// for root a file that grants no one write permission counts as read-only,
// as it does for its owner.
bool MayWrite(const QByteArray& name, const struct stat& file) {
  if (::geteuid() == 0) {
    if ((file.st_mode & 0222) != 0) return true;
    errno = EACCES;
    return false;
  }
  return ::access(name.constData(), W_OK) == 0;
}

// A file in a folder others may write that the administrator let this user
// write (root's, writable by a group of this user's, one name): it keeps its
// owner and mode, so it is rewritten in place (a sticky folder refuses a
// rename over it anyway).
bool IsAdministratorsSharedFile(const QByteArray& target, const struct stat& existing) {
  return existing.st_uid == 0 && ::geteuid() != 0 && S_ISREG(existing.st_mode) && existing.st_nlink == 1 &&
         (existing.st_mode & S_IWOTH) == 0 && ::access(target.constData(), W_OK) == 0;
}

// Why the name `target`, as `existing` describes it, is not replaced: in a
// folder others may write, only a regular file of this user's is, or one
// the administrator shares; anywhere, only a regular file this process may
// write. Empty when it is replaced.
QString RefusalOf(const QByteArray& target, const struct stat& existing, bool othersMayWrite) {
  if (S_ISLNK(existing.st_mode)) return QStringLiteral("Is a symbolic link, not a regular file");
  // A rename would put a regular file in place of the folder, pipe or device.
  if (!S_ISREG(existing.st_mode)) return NotRegularReason(existing.st_mode);
  // Root's file there is written only where its mode lets this user write.
  if (othersMayWrite && existing.st_uid != ::geteuid() && existing.st_uid != 0) {
    return QStringLiteral("Is owned by %1, not by you").arg(UserName(existing.st_uid));
  }
  // A file its owner made read-only is not replaced, though its folder allows it.
  if (!MayWrite(target, existing)) return qt_error_string(errno);
  return {};
}

// What a write of a path replaces, and why it is refused (empty when not).
struct WritePlan {
  QString target;
  QByteArray targetName;
  bool othersMayWrite = false;
  bool replacing = false;
  // The file is rewritten in place, not replaced by a rename.
  bool inPlace = false;
  struct stat existing {};
  QString refusal;
};

WritePlan PlanWrite(const QString& path, LinkPolicy links) {
  WritePlan plan;
  plan.target = links == LinkPolicy::Follow ? WriteTargetOf(path) : QFileInfo(path).absoluteFilePath();
  plan.targetName = QFile::encodeName(plan.target);
  plan.othersMayWrite = links == LinkPolicy::Refuse || OthersMayWriteFolderOf(plan.target);
  plan.replacing = ::lstat(plan.targetName.constData(), &plan.existing) == 0;
  if (plan.replacing) plan.refusal = RefusalOf(plan.targetName, plan.existing, plan.othersMayWrite);
  plan.inPlace = plan.replacing && (plan.othersMayWrite ? IsAdministratorsSharedFile(plan.targetName, plan.existing)
                                                        : plan.existing.st_nlink > 1);
  return plan;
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
    // A link in a folder others may write may be another user's plant: it
    // is the name written, and the write refuses it.
    if (!info.isSymLink() || OthersMayWriteFolderOf(target)) return target;
    // One level: the link's own text, made absolute against its folder.
    target = QDir::cleanPath(info.symLinkTarget());
  }
  return target;
}

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links) {
  const WritePlan plan = PlanWrite(path, links);
  if (!plan.refusal.isEmpty()) return {plan.refusal, false};
  const QString& target = plan.target;
  const QByteArray& targetName = plan.targetName;
  const bool replacing = plan.replacing;
  const struct stat& existing = plan.existing;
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
  // would leave the other names on the old content; so is a file the
  // administrator shares. The synced copy stays until the file holds the
  // new content, so a crash in between leaves the whole new content beside
  // the file. In a folder others may write, any other name is replaced
  // alone: a hard link put there can name a file elsewhere, and a name
  // planted there after the check is replaced, never written through.
  if (plan.inPlace) {
    const bool rewritten = RewriteInPlace(targetName, existing, bytes);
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

QString WriteRefusalOf(const QString& path, LinkPolicy links) {
  const WritePlan plan = PlanWrite(path, links);
  if (!plan.refusal.isEmpty()) return plan.refusal;
  const QByteArray folder = QFile::encodeName(QFileInfo(plan.target).absolutePath());
  if (::access(folder.constData(), W_OK | X_OK) != 0) return qt_error_string(errno);
  return {};
}

void SetBeforeRenameHook(std::function<void(const QString& path)> hook) {
  BeforeRenameHook() = std::move(hook);
}

}  // namespace tallyfox
