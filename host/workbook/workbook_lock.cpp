#include "host/workbook/workbook_lock.h"

#include "host/workbook/workbook_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallyfox::host {
namespace {

// Who holds the lock, as the lock file says it: "user on host (process N)".
// The lock file is this user's own (the lock refuses any other), so its
// text is read without following a link and without blocking.
QString Holder(const QString& lockFile) {
  const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  char text[512];
  const ssize_t got = fd >= 0 ? ::pread(fd, text, sizeof text, 0) : -1;
  if (fd >= 0) ::close(fd);
  return WorkbookLock::HolderText(QByteArray(text, got > 0 ? static_cast<qsizetype>(got) : 0));
}

QString Me() {
  const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("someone")));
  return QStringLiteral("%1 on %2 (process %3)").arg(user, QSysInfo::machineHostName()).arg(::getpid());
}

// The workbook file opened and locked (-1 with errno EWOULDBLOCK when another
// process holds it; -1 when it does not exist).
int LockBook(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

QString WorkbookLock::HolderText(const QByteArray& bytes) {
  QString holder = QString::fromUtf8(bytes);
  for (QChar& c : holder) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  }
  holder = holder.trimmed();
  return holder.isEmpty() ? QStringLiteral("another program") : holder;
}

QString WorkbookLock::LockFileOf(const QString& path) {
  const QFileInfo book(WriteTargetOf(path));
  const QString folder = book.dir().canonicalPath();
  return (folder.isEmpty() ? book.absolutePath() : folder) + QStringLiteral("/.~lock.") + book.fileName() + u'#';
}

std::unique_ptr<WorkbookLock> WorkbookLock::Take(const QString& path) {
  const QString lockFile = LockFileOf(path);
  FileLock lock(lockFile, std::chrono::milliseconds(0));
  if (lock.Busy()) {
    throw EWorkbookFileError(
        QStringLiteral("The workbook \"%1\" is in use by %2; close it there first.").arg(path, Holder(lockFile)));
  }
  if (!lock.Held()) {
    throw EWorkbookFileError(QStringLiteral("The workbook \"%1\" was not opened: %2.").arg(path, lock.Refusal()));
  }
  // Another name of the same file (a hard link) has a lock file of its own:
  // the lock on the file itself is what keeps its host out.
  const int bookFd = LockBook(path);
  if (bookFd < 0 && errno == EWOULDBLOCK) {
    throw EWorkbookFileError(
        QStringLiteral("The workbook \"%1\" is in use by another program under another name; close it there first.")
            .arg(path));
  }
  const QByteArray me = Me().toUtf8() + '\n';
  if (::ftruncate(lock.Descriptor(), 0) == 0) {
    [[maybe_unused]] const ssize_t written =
        ::pwrite(lock.Descriptor(), me.constData(), static_cast<size_t>(me.size()), 0);
  }
  return std::unique_ptr<WorkbookLock>(new WorkbookLock(std::move(lock), bookFd));
}

WorkbookLock::WorkbookLock(FileLock lock, int bookFd) : lock_(std::move(lock)), bookFd_(bookFd) {}

void WorkbookLock::Follow(const QString& path) {
  const int bookFd = LockBook(path);
  if (bookFd < 0) return;  // the file keeps the inode already locked
  if (bookFd_ >= 0) ::close(bookFd_);
  bookFd_ = bookFd;
}

// The lock file goes while still locked, so no other host takes it meanwhile.
WorkbookLock::~WorkbookLock() {
  ::unlink(QFile::encodeName(lock_.FileName()).constData());
  if (bookFd_ >= 0) ::close(bookFd_);
}

}  // namespace tallyfox::host
