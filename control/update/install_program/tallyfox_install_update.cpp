// Installs a web update with the rights it was started with: copies the
// installer from standard input into a new private folder of its own, checks
// the copy against its signed manifest with the publisher key of the machine
// store (not the caller's: pkexec has cleared the environment), and only then
// runs it, and removes the folder when the installer has ended. What the
// caller checked is thus what runs: nothing the user owns is read by path.
//
//   tallyfox-install-update --name BASE64 --version PACKED --manifest BASE64 --signature BASE64 < installer
//
// Exit status: the installer's; 2 for wrong arguments, 3 when the installer
// is refused, 4 when it cannot be copied or started.
#include "control/update/installer_signature.h"
#include "control/update/update_answer.h"
#include "foundation/net/update_settings.h"
#include "platform/base/exception.h"
#include "platform/paths/paths.h"
#include "platform/text/windows_1252.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tallyfox;

constexpr int kUsage = 2;
constexpr int kRefused = 3;
constexpr int kFailed = 4;

int Fail(int status, const char* what, const char* reason = nullptr) {
  std::fprintf(stderr, "tallyfox-install-update: %s%s%s\n", what, reason != nullptr ? ": " : "",
               reason != nullptr ? reason : "");
  return status;
}

bool WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Copies standard input into a new file `path` that only its owner can use.
bool CopyInput(const QByteArray& path) {
  const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
  if (out < 0) return false;
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!WriteAll(out, buffer, got)) {
      ok = false;
      break;
    }
  }
  return ::close(out) == 0 && ok;
}

// Runs the program and waits for it; its exit status, or kFailed.
int RunAndWait(const QByteArray& program) {
  const pid_t child = ::fork();
  if (child < 0) return Fail(kFailed, "cannot start the installer", std::strerror(errno));
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
    ::execl(program.constData(), program.constData(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "tallyfox-install-update: cannot start the installer: %s\n", std::strerror(errno));
    ::_exit(kFailed);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  QByteArray name;
  QByteArray manifest;
  QByteArray signature;
  bool versionOk = false;
  std::uint32_t version = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray option = argv[i];
    const QByteArray value = argv[i + 1];
    if (option == "--name") name = QByteArray::fromBase64(value);
    else if (option == "--manifest") manifest = QByteArray::fromBase64(value);
    else if (option == "--signature") signature = QByteArray::fromBase64(value);
    else if (option == "--version") version = value.toUInt(&versionOk);
    else return Fail(kUsage, "unknown option", argv[i]);
  }
  if (argc % 2 != 1 || !IsPlainFileName(name) || !versionOk) {
    return Fail(kUsage, "usage: tallyfox-install-update --name BASE64 --version PACKED --manifest BASE64 "
                        "--signature BASE64 < installer");
  }
  try {
    const auto folder = paths::MakePrivateTempFolder();
    const QByteArray copy = folder->filePath(text::FromWindows1252(name)).toLocal8Bit();
    if (!CopyInput(copy)) return Fail(kFailed, "cannot copy the installer", std::strerror(errno));
    const int installer = ::open(copy.constData(), O_RDONLY | O_CLOEXEC);
    if (installer < 0) return Fail(kFailed, "cannot read the installer's copy", std::strerror(errno));
    const int verified = VerifyInstaller(installer, manifest, signature, TUpdateSettings::Read().PublisherKey,
                                         {name, version});
    ::close(installer);
    if (verified != 0) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(verified));
      return Fail(kRefused, "the installer does not pass the publisher's signature check", code);
    }
    return RunAndWait(copy);
  } catch (const Exception& error) {
    return Fail(kFailed, error.Message().toLocal8Bit().constData());
  }
}
