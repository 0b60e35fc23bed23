/*
 * Tests the text readers on their own. ReadOsRelease gets shell-quoted assignments;
 * OperatingSystemText gets fixture machines with one or both os-release files; ReadMemInfo and
 * MegabyteText get meminfo texts with good, odd and broken figures.
 */
#include "sysinfo/facts/meminfo.h"
#include "sysinfo/facts/os_release.h"
#include "sysinfo/testing/fixture_machine.h"

#include <gtest/gtest.h>

namespace tallyfox::sysinfo {
namespace {

TEST(OsRelease, ReadsTheShellQuotingAndSkipsWhatIsNoAssignment) {
  const OsRelease release = ReadOsRelease(
      "# a comment\n"
      "\n"
      "NAME=\"Tally \\\"OS\\\" \\$HOME \\\\ \\n\"\n"
      "ID='it''s \\n raw'\n"
      "VERSION=12\\ \\(slim\\)\n"
      "  VARIANT=\"Work Station\"  \r\n"
      "BUILD_ID=\"open\n"
      "2BAD=x\n"
      "BAD-NAME=x\n"
      "NO_EQUALS\n"
      "CMD=a b\n"
      "SUB=$(rm)\n"
      "EMPTY=\n"
      "ID_LIKE=first\n"
      "ID_LIKE=last");
  EXPECT_EQ(release.value("NAME"), QStringLiteral("Tally \"OS\" $HOME \\ \\n"));
  // Single quotes keep the backslash, and the adjacent quoted parts 'it' and 's' join into "its".
  EXPECT_EQ(release.value("ID"), QStringLiteral("its \\n raw"));
  EXPECT_EQ(release.value("VERSION"), QStringLiteral("12 (slim)"));
  // Blanks around the assignment and the trailing \r are dropped.
  EXPECT_EQ(release.value("VARIANT"), QStringLiteral("Work Station"));
  EXPECT_EQ(release.value("EMPTY"), QString());
  EXPECT_TRUE(release.contains("EMPTY"));
  EXPECT_EQ(release.value("ID_LIKE"), QStringLiteral("last"));
  // The lines skipped are an open quote, a name starting with a digit or holding "-", a line
  // without "=", an unquoted blank and an unquoted $( ).
  for (const char* skipped : {"BUILD_ID", "2BAD", "BAD-NAME", "NO_EQUALS", "CMD", "SUB"}) {
    EXPECT_FALSE(release.contains(QString::fromLatin1(skipped))) << skipped;
  }
}

TEST(OsRelease, NamesTheSystemFromTheFirstFileThatExists) {
  struct Case {
    const char* etc;  // nullptr: no such file
    const char* usrLib;
    const char* expected;
  };
  // The fixture's kernel release is 6.1.0-18-amd64, so each found name ends with ", Kernel
  // 6.1.0-18-amd64".
  const Case cases[] = {
      {testing::kDebianOsRelease, nullptr, "Debian GNU/Linux 12 (bookworm), Kernel 6.1.0-18-amd64"},
      {"PRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\nVARIANT=\"Workstation Edition\"\n", nullptr,
       "Fedora Linux 39 (Workstation Edition), Workstation Edition, Kernel 6.1.0-18-amd64"},
      {"NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n", nullptr,
       "Debian GNU/Linux 12 (bookworm), Kernel 6.1.0-18-amd64"},
      {"NAME=Alpine\n", nullptr, "Alpine, Kernel 6.1.0-18-amd64"},
      {"PRETTY_NAME=\"\"\nNAME=Arch\n", nullptr, "Arch, Kernel 6.1.0-18-amd64"},
      {nullptr, "PRETTY_NAME=\"Ubuntu 22.04.4 LTS\"\n", "Ubuntu 22.04.4 LTS, Kernel 6.1.0-18-amd64"},
      // The fallback is read only when the first file is missing.
      {"ID=debian\n", "PRETTY_NAME=\"Ubuntu 22.04.4 LTS\"\n", "Unknown"},
      {nullptr, nullptr, "Unknown"},
      {"PRETTY_NAME=\"broken\n", nullptr, "Unknown"},
  };
  for (const Case& c : cases) {
    testing::FixtureMachine machine;
    // The fixture has its own etc/os-release; removing it first lets a null entry mean the file is
    // missing.
    machine.Remove(QStringLiteral("etc/os-release"));
    if (c.etc != nullptr) machine.Write(QStringLiteral("etc/os-release"), c.etc);
    if (c.usrLib != nullptr) machine.Write(QStringLiteral("usr/lib/os-release"), c.usrLib);
    EXPECT_EQ(OperatingSystemText(machine.facts), QString::fromUtf8(c.expected)) << (c.etc ? c.etc : c.usrLib ? c.usrLib : "none");
  }
}

TEST(MemInfo, ReadsTotalAndAvailableAndLeavesBrokenFiguresUnknown) {
  struct Case {
    const char* text;
    const char* total;
    const char* available;
  };
  const Case cases[] = {
      {testing::kMemInfo, "15936 MB", "12056 MB"},
      {"MemTotal: 1023 kB\nMemAvailable: 1024 kB\n", "0 MB", "1 MB"},
      {"MemTotal:\t2048\r\n", "2 MB", ""},  // no unit, no available line (old kernels)
      {"MemTotal: lots kB\nMemAvailable: -5 kB\n", "", ""},
      {"MemTotal: 99999999999999999999 kB\n", "", ""},
      {"MemTotal: 18446744073709551615 kB\n", "", ""},
      {"MemTotal: 9999999999999999999 kB\n", "9765624999999999 MB", ""},
      {"MemTotal: 4096 kB\nMemTotal: 8192 kB\n", "4 MB", ""},
      {"MemTotal 4096 kB\nmemavailable: 4096 kB\n", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const MemInfo info = ReadMemInfo(c.text);
    EXPECT_EQ(MegabyteText(info.totalKb), QString::fromLatin1(c.total)) << c.text;
    EXPECT_EQ(MegabyteText(info.availableKb), QString::fromLatin1(c.available)) << c.text;
  }
}

}  // namespace
}  // namespace tallyfox::sysinfo
