#include "sysinfo/facts/machine_facts.h"

#include "sysinfo/facts/meminfo.h"
#include "sysinfo/facts/os_release.h"
#include "sysinfo/facts/system_facts.h"

#include <QStringList>

#include <tuple>
#include <utility>

namespace tallyfox::sysinfo {
namespace {

// The first two runs of digits of a release "6.1.0-18-amd64" that stand at
// its start and after the first "."; empty where there is none.
std::pair<QString, QString> MajorMinor(const QString& release) {
  const auto digits = [&release](qsizetype from) {
    qsizetype end = from;
    while (end < release.size() && release[end].isDigit() && release[end].unicode() < 128) ++end;
    return release.sliced(from, end - from);
  };
  const QString major = digits(0);
  if (major.isEmpty() || major.size() >= release.size() || release[major.size()] != u'.') return {major, {}};
  return {major, digits(major.size() + 1)};
}

}  // namespace

bool IsAdministrator(const SystemFacts& facts) {
  if (facts.effectiveUid == 0) return true;
  for (const char* group : {"sudo", "wheel", "admin"}) {
    if (facts.groups.contains(QString::fromLatin1(group))) return true;
  }
  return false;
}

bool Is64BitMachine(const QString& machine) {
  // x86_64, aarch64, ppc64(le), riscv64, mips64, sparc64, loongarch64, ia64,
  // and the two whose names do not say so.
  return machine.contains(QStringLiteral("64")) || machine == u"s390x" || machine == u"alpha";
}

MachineFacts GatherMachineFacts(const SystemFacts& facts) {
  MachineFacts shown;
  shown.operatingSystem = OperatingSystemText(facts);
  shown.kernelName = facts.kernelName;
  std::tie(shown.kernelMajorVersion, shown.kernelMinorVersion) = MajorMinor(facts.kernelRelease);
  shown.kernelRelease = facts.kernelRelease;
  shown.kernelVersion = facts.kernelVersion;
  shown.is64Bit = Is64BitMachine(facts.machine);
  const MemInfo memory = ReadMemInfo(facts.ReadFile(QStringLiteral("proc/meminfo")).value_or(QByteArray()));
  shown.totalMemory = MegabyteText(memory.totalKb);
  shown.availableMemory = MegabyteText(memory.availableKb);
  shown.administrator = IsAdministrator(facts);
  shown.userName = facts.userName.isEmpty() ? QStringLiteral("Unknown") : facts.userName;
  shown.computerName = facts.hostName;
  return shown;
}

}  // namespace tallyfox::sysinfo
