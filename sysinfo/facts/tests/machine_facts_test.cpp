/*
 * Tests MachineFacts against the fixture machine, whose files and libc facts are fixed. Fields are
 * changed one at a time to check the administrator rule, the kernel number split, bitness and the
 * unknown user. One test runs ThisMachine on the real host, so it checks only shapes, not exact
 * values.
 */
#include "sysinfo/facts/machine_facts.h"

#include "sysinfo/facts/system_facts.h"
#include "sysinfo/testing/fixture_machine.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tallyfox::sysinfo {
namespace {

// Every shown fact comes from the fixture, so the texts are exact. The memory figures are kB
// divided by 1024.
TEST(MachineFacts, OfTheFixtureMachine) {
  const testing::FixtureMachine machine;
  const MachineFacts shown = GatherMachineFacts(machine.facts);
  EXPECT_EQ(shown.operatingSystem, QStringLiteral("Debian GNU/Linux 12 (bookworm), Kernel 6.1.0-18-amd64"));
  EXPECT_EQ(shown.kernelName, QStringLiteral("Linux"));
  EXPECT_EQ(shown.kernelMajorVersion, QStringLiteral("6"));
  EXPECT_EQ(shown.kernelMinorVersion, QStringLiteral("1"));
  EXPECT_EQ(shown.kernelRelease, QStringLiteral("6.1.0-18-amd64"));
  EXPECT_EQ(shown.kernelVersion, QStringLiteral("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"));
  EXPECT_TRUE(shown.is64Bit);
  EXPECT_EQ(shown.totalMemory, QStringLiteral("15936 MB"));
  EXPECT_EQ(shown.availableMemory, QStringLiteral("12056 MB"));
  EXPECT_TRUE(shown.administrator);
  EXPECT_EQ(shown.userName, QStringLiteral("pat"));
  EXPECT_EQ(shown.computerName, QStringLiteral("estimating-pc"));
}

TEST(MachineFacts, AdministratorIsRootOrAMemberOfAnAdministratorsGroup) {
  struct Case {
    unsigned uid;
    QStringList groups;
    bool administrator;
  };
  // Uid 0 is administrator whatever its groups. Otherwise only the exact names sudo, wheel or
  // admin count: "Sudo", "sudoers" and "adm" do not.
  const Case cases[] = {
      {0, {QStringLiteral("root")}, true},
      {0, {}, true},
      {1000, {QStringLiteral("users"), QStringLiteral("sudo")}, true},
      {1000, {QStringLiteral("wheel")}, true},
      {1000, {QStringLiteral("admin")}, true},
      {1000, {QStringLiteral("users"), QStringLiteral("adm"), QStringLiteral("Sudo"), QStringLiteral("sudoers")},
       false},
      {1000, {}, false},
  };
  for (const Case& c : cases) {
    SystemFacts facts;
    facts.effectiveUid = c.uid;
    facts.groups = c.groups;
    EXPECT_EQ(IsAdministrator(facts), c.administrator) << c.uid << " " << qPrintable(c.groups.join(u','));
  }
}

TEST(MachineFacts, KernelNumbersBitnessAndUnknownUser) {
  struct Case {
    const char* release;
    const char* major;
    const char* minor;
  };
  // The major number is the leading digits and the minor the digits after the first dot. "6-rc1"
  // gives major 6 and no minor, while a leading "v" or an empty release gives neither.
  const Case releases[] = {{"6.1.0-18-amd64", "6", "1"}, {"5.15", "5", "15"}, {"6", "6", ""},
                           {"6-rc1", "6", ""},           {"v6.1", "", ""},  {"", "", ""}};
  for (const Case& c : releases) {
    testing::FixtureMachine machine;
    machine.facts.kernelRelease = QString::fromLatin1(c.release);
    const MachineFacts shown = GatherMachineFacts(machine.facts);
    EXPECT_EQ(shown.kernelMajorVersion, QString::fromLatin1(c.major)) << c.release;
    EXPECT_EQ(shown.kernelMinorVersion, QString::fromLatin1(c.minor)) << c.release;
  }
  for (const char* machine : {"x86_64", "aarch64", "ppc64le", "riscv64", "s390x", "loongarch64"}) {
    EXPECT_TRUE(Is64BitMachine(QString::fromLatin1(machine))) << machine;
  }
  // 32-bit names, including armv8l (a 32-bit mode on a 64-bit core), and an empty machine name
  // count as not 64 bit.
  for (const char* machine : {"i686", "armv7l", "armv8l", "s390", "mips", ""}) {
    EXPECT_FALSE(Is64BitMachine(QString::fromLatin1(machine))) << machine;
  }
  testing::FixtureMachine machine;
  machine.facts.userName.clear();
  // An empty user name is shown as "Unknown".
  EXPECT_EQ(GatherMachineFacts(machine.facts).userName, QStringLiteral("Unknown"));
}

// Runs against the host, so it holds only on Linux with a readable os-release and a known user.
TEST(MachineFacts, ThisMachineAnswersFromLibcAndItsOwnFiles) {
  const SystemFacts facts = ThisMachine();
  EXPECT_EQ(facts.root, QStringLiteral("/"));
  EXPECT_EQ(facts.kernelName, QStringLiteral("Linux"));
  EXPECT_FALSE(facts.kernelRelease.isEmpty());
  EXPECT_EQ(facts.effectiveUid, geteuid());
  EXPECT_FALSE(facts.userName.isEmpty());
  EXPECT_FALSE(facts.groups.isEmpty());
  EXPECT_FALSE(facts.hostName.isEmpty());
  const MachineFacts shown = GatherMachineFacts(facts);
  EXPECT_NE(shown.operatingSystem, QStringLiteral("Unknown"));
  EXPECT_TRUE(shown.operatingSystem.endsWith(QStringLiteral(", Kernel ") + facts.kernelRelease));
  // chopped(3) drops " MB", leaving the megabyte count to parse.
  EXPECT_GT(shown.totalMemory.chopped(3).toLongLong(), 0);
  EXPECT_TRUE(shown.totalMemory.endsWith(QStringLiteral(" MB")));
}

}  // namespace
}  // namespace tallyfox::sysinfo
