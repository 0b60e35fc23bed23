/*
 * Reads a whole file into memory only after fstat on the open descriptor shows a regular file no
 * larger than the limit, so the file is judged by what was actually opened. ReadWholeFile opens
 * the path non-blocking and hands the descriptor to ReadOpenFile. FileHolds compares a file with
 * given bytes piece by piece, and CheckWholeFile decides from stat alone without opening. Reads go
 * through ReadSome, which retries on EINTR and EAGAIN.
 */
#include "platform/base/whole_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tallyfox {
namespace {

QString Reason(int error) { return qt_error_string(error); }

WholeFile Refused(WholeFile::Status status, QString reason) { return {status, {}, std::move(reason)}; }

// The file opened for reading, closed when this goes; non-blocking, so that
// opening a FIFO with no writer returns at once. A negative fd when it
// could not be opened, errno saying why.
struct OpenedFile {
  explicit OpenedFile(const QString& path)
      : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
  ~OpenedFile() {
    if (fd >= 0) ::close(fd);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  const int fd;
};

// A read, tried again when a signal or a busy file interrupted it.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, into, size);
    // The descriptor is non-blocking, so EAGAIN is retried like EINTR; any other error returns -1
    // with errno left for the caller.
    if (got >= 0 || (errno != EINTR && errno != EAGAIN)) return got;
  }
}

}  // namespace

QString NotRegularReason(unsigned mode) {
  if (S_ISDIR(mode)) return qt_error_string(EISDIR);
  if (S_ISFIFO(mode)) return QStringLiteral("Is a named pipe, not a regular file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("Is a device, not a regular file");
  if (S_ISSOCK(mode)) return QStringLiteral("Is a socket, not a regular file");
  if (S_ISLNK(mode)) return QStringLiteral("Is a symbolic link, not a regular file");
  return QStringLiteral("Not a regular file");
}

WholeFile::Status CheckWholeFile(const QString& path, std::int64_t maxBytes) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    // stat follows symbolic links, so a link to a regular file counts as that file here.
    return errno == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) return WholeFile::Status::NotRegular;
  return info.st_size > maxBytes ? WholeFile::Status::TooLarge : WholeFile::Status::Ok;
}

WholeFile ReadWholeFile(const QString& path, std::int64_t maxBytes, QByteArray buffer) {
  const OpenedFile file(path);
  if (file.fd < 0) {
    // errno is saved before building the refusal, since that call could change it.
    const int error = errno;
    return Refused(error == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Unreadable,
                   Reason(error));
  }
  return ReadOpenFile(file.fd, maxBytes, std::move(buffer));
}

WholeFile ReadOpenFile(int fd, std::int64_t maxBytes, QByteArray buffer) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return Refused(WholeFile::Status::Unreadable, Reason(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return Refused(WholeFile::Status::NotRegular, QStringLiteral("Not a regular file"));
  }
  const auto tooLarge = [&] {
    return Refused(WholeFile::Status::TooLarge, QStringLiteral("Larger than the %1 bytes allowed").arg(maxBytes));
  };
  if (info.st_size > maxBytes) return tooLarge();
  // Read straight into the buffer, sized for the file as it is; the size can
  // change while reading: read to the end, up to the limit.
  WholeFile file{WholeFile::Status::Ok, std::move(buffer), {}};
  qsizetype size = 0;
  // One byte more than the file's size, so a file that grew shows up in the first read and a file
  // that did not ends with a read of 0. Example: with 10 bytes and a limit of 10, the first read
  // fills 10 of 11 bytes, the next gets 0 and the buffer is cut back to 10. Had the file grown,
  // that next byte would make size 11 and give TooLarge.
  file.bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
  for (;;) {
    // After the check below, size is at most maxBytes, so the cap of maxBytes + 1 always grows the
    // buffer and always leaves room for one byte past the limit.
    if (size == file.bytes.size()) file.bytes.resize(static_cast<qsizetype>(std::min<std::int64_t>(2 * size, maxBytes + 1)));
    const ssize_t got = ReadSome(fd, file.bytes.data() + size, static_cast<std::size_t>(file.bytes.size() - size));
    if (got < 0) {
      return Refused(WholeFile::Status::Unreadable, Reason(errno));
    }
    if (got == 0) {
      file.bytes.truncate(size);
      return file;
    }
    size += got;
    if (size > maxBytes) return tooLarge();
  }
}

bool FileHolds(const QString& path, const QByteArray& bytes) {
  const OpenedFile file(path);
  if (file.fd < 0) return false;
  struct stat info {};
  // A size that differs from bytes.size() settles the answer without reading.
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != bytes.size()) return false;
  char buffer[65536];
  qsizetype compared = 0;
  for (;;) {
    const ssize_t got = ReadSome(file.fd, buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) return compared == bytes.size();
    // More bytes than expected mean the file grew after fstat; fewer are caught when the read of 0
    // comes early.
    if (got > bytes.size() - compared || std::memcmp(buffer, bytes.constData() + compared, got) != 0) return false;
    compared += got;
  }
}

}  // namespace tallyfox
