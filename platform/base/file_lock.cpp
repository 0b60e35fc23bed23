#include "platform/base/file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallyfox {

CompanionFileLock::CompanionFileLock(const QString& fileName) {
  const QByteArray lockName = QFile::encodeName(fileName + QStringLiteral(".lock"));
  // Never through a link: in a folder every user may write, a planted link
  // would make this open (and create) another user's file.
  fd_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) return;
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

// Closing the file releases the lock.
CompanionFileLock::~CompanionFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tallyfox
