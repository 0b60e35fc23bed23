// Installs a web update with the rights it was started with: checks the
// signed manifest with the publisher key of the machine store (not the
// caller's) against the version of its own installation, reads exactly the
// manifest's size of installer from standard input into a sealed memory
// file, checks those bytes and only then runs them: a program or script
// directly from that very descriptor, a Debian package with apt
// (package_install.h). No path the caller could swap is ever opened, and
// nothing is left behind.
//
//   tallyfox-install-update [--root DIR] --name BASE64 --manifest BASE64 --signature BASE64 < installer
//
// Standard output carries the verdict for the caller (install_verdict.h) and
// is closed once a program installer runs, or once a package is installed;
// the installer's and the package tool's own output goes to standard error.
// Run by root, the program ignores its environment: fixed folders, the
// machine store's fixed place, a fixed PATH; only a staging root given with
// --root (as a test's) keeps it (platform/privilege/privilege.h).
//
// Exit status: the installer's, or 0 when a package was installed; 2 for
// wrong arguments, 3 when the installer is refused, 4 when it cannot be
// copied, started or installed.
#include "control/update/install_program/package_install.h"
#include "control/update/install_program/sealed_copy.h"
#include "control/update/install_verdict.h"
#include "control/update/installer_signature.h"
#include "control/update/update_answer.h"
#include "foundation/net/update_settings.h"
#include "foundation/version/get_ver.h"
#include "platform/base/exception.h"
#include "platform/privilege/privilege.h"
#include "platform/registry/store_locations.h"
#include "platform/version/version_record.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// This program's version record (cmake/TallyfoxVersion.cmake): the version
// of the installation it belongs to.
extern const char tallyfox_version_record[];

namespace {

using namespace tallyfox;

constexpr int kUsage = 2;
constexpr int kRefused = 3;
constexpr int kFailed = 4;

// Tells the caller, and the log on standard error; false when the caller is gone.
bool Report(const QByteArray& line) {
  const QByteArray logged = "tallyfox-install-update: " + line;
  (void)WriteAll(STDERR_FILENO, logged.constData(), logged.size());
  return WriteAll(STDOUT_FILENO, line.constData(), line.size());
}

int Refuse(const TInstallerCheck& check) {
  Report(RefusalLine(check.Result, check.Reason));
  return kRefused;
}

int Fail(int status, int error, const QString& reason) {
  Report(FailureLine(error, reason));
  return status;
}

// Root trusts nothing its caller set: the environment goes but for the fixed
// PATH, and the machine store is the one at its own place.
void IgnoreTheEnvironment() {
  ::clearenv();
  ::setenv("PATH", privilege::kFixedPath, 1);
  const QString machine = QString::fromLatin1(registry::kDefaultMachineFolder);
  registry::SetStoreLocations(registry::StoreLocations{machine, machine});
}

// The packed product version of this program's own installation; 0 when the
// record says none.
std::uint32_t InstalledVersion() {
  const auto record = version::VersionRecord::Parse(QByteArray(tallyfox_version_record));
  if (!record || record->Translations().empty()) return 0;
  const auto text = record->String(record->Translations().front().Key(), QStringLiteral("ProductVersion"));
  return text ? TJebGetVersionInfo::StringToVersion(*text) : 0;
}

// Runs the verified program installer from its descriptor and waits for
// it: its exit status, or kFailed when it cannot be started (reported).
int RunAndWait(int installer) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Fail(kFailed, errno, QStringLiteral("cannot start the installer"));
  const pid_t child = ::fork();
  if (child < 0) return Fail(kFailed, errno, QStringLiteral("cannot start the installer"));
  if (child == 0) {
    ::close(report[0]);
    ::signal(SIGPIPE, SIG_DFL);
    const int nothing = ::open("/dev/null", O_RDONLY);
    // The verdict channel is the caller's alone.
    if (nothing >= 0 && ::dup2(nothing, STDIN_FILENO) >= 0 && ::dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) {
      char* const argv[] = {const_cast<char*>("installer"), nullptr};
      ::fexecve(installer, argv, environ);
    }
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(kFailed);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  ::close(installer);
  if (got == static_cast<ssize_t>(sizeof error)) {
    Fail(kFailed, error, QStringLiteral("cannot start the installer: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
  }
  // The installer runs: the verdict is complete.
  const int nothing = ::open("/dev/null", O_WRONLY);
  if (nothing >= 0) ::dup2(nothing, STDOUT_FILENO);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof error)) return kFailed;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // A caller that has gone shows as a failed write, not as a signal.
  ::signal(SIGPIPE, SIG_IGN);
  if (const QString refused = privilege::StartProgram(argc, argv); !refused.isEmpty()) {
    return Fail(kUsage, EINVAL, refused);
  }
  if (privilege::RunsAsRoot() && privilege::StagingRoot().isEmpty()) IgnoreTheEnvironment();
  QByteArray name;
  QByteArray manifest;
  QByteArray signature;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray option = argv[i];
    const QByteArray value = argv[i + 1];
    if (option == "--name") name = QByteArray::fromBase64(value);
    else if (option == "--manifest") manifest = QByteArray::fromBase64(value);
    else if (option == "--signature") signature = QByteArray::fromBase64(value);
    else return Fail(kUsage, EINVAL, QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argv[i])));
  }
  if (argc % 2 != 1 || !IsPlainFileName(name)) {
    return Fail(kUsage, EINVAL, QStringLiteral("usage: tallyfox-install-update --name BASE64 --manifest BASE64 "
                                               "--signature BASE64 < installer"));
  }
  try {
    const TUpdateSettings settings = TUpdateSettings::Read();
    const TInstallerOffer offer{name, 0, InstalledVersion(), settings.ReinstallSameVersion};
    const TInstallerCheck checked = VerifyManifest(manifest, signature, settings.PublisherKey, offer);
    if (checked.Result != 0) return Refuse(checked);
    const TSealedCopy copy = CopyInputSealed(checked.Manifest.Size);
    if (copy.Error != 0) return Fail(kFailed, copy.Error, copy.Reason);
    if (copy.Descriptor < 0) return Refuse({kSignatureMismatch, copy.Reason, {}});
    const TInstallerCheck bytes = CheckInstallerBytes(copy.Descriptor, checked.Manifest);
    if (bytes.Result != 0) return Refuse(bytes);
    if (::lseek(copy.Descriptor, 0, SEEK_SET) != 0) return Fail(kFailed, errno, QStringLiteral("cannot rewind the installer"));
    // A caller that no longer listens gets no install.
    if (!Report(StartingLine())) return kFailed;
    if (checked.Manifest.Kind == TInstallerKind::DebianPackage) {
      const TPackageInstall package = InstallPackage(copy.Descriptor, checked.Manifest);
      ::close(copy.Descriptor);
      Report(package.Verdict);
      return package.Status;
    }
    return RunAndWait(copy.Descriptor);
  } catch (const Exception& error) {
    return Fail(kFailed, EIO, error.Message());
  }
}
