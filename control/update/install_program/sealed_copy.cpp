/*
 * Makes the install program's sealed in-memory copy of the installer from standard input; WriteAll
 * is the shared loop that finishes partial writes.
 */
#include "control/update/install_program/sealed_copy.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tallyfox {
namespace {

constexpr std::int64_t kBlock = 64 * 1024;

TSealedCopy Failed(int fd, int error, const QString& reason) {
  if (fd >= 0) ::close(fd);
  return {-1, error, reason};
}

}  // namespace

bool WriteAll(int fd, const char* data, std::int64_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    // A write that returns 0 ends the loop as a failure instead of spinning, and errno is then
    // left as it was.
    if (written <= 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

TSealedCopy CopyInputSealed(std::int64_t size) {
  // Not close-on-exec: a script's interpreter reads it through /proc/self/fd.
  const int fd = ::memfd_create("tallyfox-installer", MFD_ALLOW_SEALING);
  if (fd < 0) return Failed(fd, errno, QStringLiteral("cannot make the installer's copy"));
  char buffer[kBlock];
  for (std::int64_t left = size; left > 0;) {
    // Reading at most what is left keeps any bytes past the announced size unread on standard
    // input.
    const ssize_t got = ::read(STDIN_FILENO, buffer, static_cast<size_t>(std::min(left, kBlock)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed(fd, errno, QStringLiteral("cannot read the installer"));
    if (got == 0) {
      // Error 0 makes the caller refuse rather than fail; with a 4096-byte manifest and input
      // ending after 1000 bytes, the reason says 1000 of 4096.
      return Failed(fd, 0, QStringLiteral("the installer ends after %1 of the manifest's %2 bytes")
                               .arg(size - left)
                               .arg(size));
    }
    if (!WriteAll(fd, buffer, got)) return Failed(fd, errno, QStringLiteral("cannot copy the installer"));
    left -= got;
  }
  // The seals forbid any change of size or content and any further change of the seals; the rewind
  // leaves the copy at offset 0 for its first reader.
  if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 ||
      ::lseek(fd, 0, SEEK_SET) != 0) {
    return Failed(fd, errno, QStringLiteral("cannot seal the installer's copy"));
  }
  return {fd, 0, {}};
}

}  // namespace tallyfox
