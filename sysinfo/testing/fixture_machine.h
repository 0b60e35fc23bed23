#pragma once
// A machine for tests: a Debian 12 workstation of the user "pat" (groups
// users and sudo) called "estimating-pc", kernel 6.1.0-18-amd64 on x86_64,
// 16318480 kB of memory of which 12345678 kB are available, its files in a
// temporary root folder.

#include "sysinfo/facts/system_facts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tallyfox::sysinfo::testing {

inline constexpr char kDebianOsRelease[] =
    "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
    "NAME=\"Debian GNU/Linux\"\n"
    "VERSION_ID=\"12\"\n"
    "VERSION=\"12 (bookworm)\"\n"
    "VERSION_CODENAME=bookworm\n"
    "ID=debian\n"
    "HOME_URL=\"https://www.debian.org/\"\n";

inline constexpr char kMemInfo[] =
    "MemTotal:       16318480 kB\n"
    "MemFree:         9123456 kB\n"
    "MemAvailable:   12345678 kB\n"
    "Buffers:          345678 kB\n";

class FixtureMachine {
 public:
  FixtureMachine() {
    Write(QStringLiteral("etc/os-release"), kDebianOsRelease);
    Write(QStringLiteral("proc/meminfo"), kMemInfo);
    facts.root = root_.path();
    facts.kernelName = QStringLiteral("Linux");
    facts.kernelRelease = QStringLiteral("6.1.0-18-amd64");
    facts.kernelVersion = QStringLiteral("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)");
    facts.machine = QStringLiteral("x86_64");
    facts.effectiveUid = 1000;
    facts.userName = QStringLiteral("pat");
    facts.groups = {QStringLiteral("pat"), QStringLiteral("users"), QStringLiteral("sudo")};
    facts.hostName = QStringLiteral("estimating-pc");
  }

  // Writes (or replaces) a file below the root.
  void Write(const QString& relativePath, const QByteArray& bytes) {
    const QString path = root_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  void Remove(const QString& relativePath) { QFile::remove(root_.filePath(relativePath)); }

  QString Root() const { return root_.path(); }

  SystemFacts facts;

 private:
  QTemporaryDir root_;
};

}  // namespace tallyfox::sysinfo::testing
