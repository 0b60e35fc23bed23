#include "host/workbook/workbook_lock.h"

#include "host/workbook/workbook_file.h"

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
QString Holder(int fd) {
  char text[512];
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  const QString holder = got > 0 ? QString::fromUtf8(text, got).trimmed() : QString();
  return holder.isEmpty() ? QStringLiteral("another program") : holder;
}

QString Me() {
  const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("someone")));
  return QStringLiteral("%1 on %2 (process %3)").arg(user, QSysInfo::machineHostName()).arg(::getpid());
}

}  // namespace

QString WorkbookLock::LockFileOf(const QString& path) {
  const QFileInfo book(path);
  return book.absolutePath() + QStringLiteral("/.~lock.") + book.fileName() + u'#';
}

std::unique_ptr<WorkbookLock> WorkbookLock::Take(const QString& path) {
  const QString lockFile = LockFileOf(path);
  const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const QString holder = Holder(fd);
    ::close(fd);
    throw EWorkbookFileError(
        QStringLiteral("The workbook \"%1\" is in use by %2; close it there first.").arg(path, holder));
  }
  const QByteArray me = Me().toUtf8() + '\n';
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, me.constData(), static_cast<size_t>(me.size()), 0);
  }
  return std::unique_ptr<WorkbookLock>(new WorkbookLock(lockFile, fd));
}

WorkbookLock::WorkbookLock(QString lockFile, int fd) : lockFile_(std::move(lockFile)), fd_(fd) {}

WorkbookLock::~WorkbookLock() {
  ::unlink(QFile::encodeName(lockFile_).constData());
  ::close(fd_);
}

}  // namespace tallyfox::host
