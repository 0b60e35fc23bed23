/*
 * Checks MigrateRegistrySettings against the fixture's registry. It covers which values of the old
 * key and its subkeys reach the settings file, that a migration killed part way is redone whole at
 * the next start, and the message when a file stands where a folder must be. It also checks the
 * empty file written without an old key, and that an existing file is left as it is.
 */
#include "control/settings/settings_file.h"

#include "platform/base/atomic_file.h"

#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstddef>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyfox {
namespace {

// An old settings key with values of every type and two subkeys.
class RegistryMigrationTest : public registry::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    // The file lies under a docs folder of the fixture's directory, so each migration must create
    // its folders first.
    iniName = dir_.filePath("docs/Quenbridge/Tallyfox XL/TallyfoxXL.ini");
  }

  // One value of each type. The strings, the expandable string, the integer and the bool reach the
  // file. The binary data, the two-line string, the unnamed default and the float do not.
  void WriteOldKey() {
    registry::Registry old;
    ASSERT_TRUE(old.OpenKey("Software\\Quenbridge\\TallyfoxXL", true));
    old.WriteString("Report Title 1", "Job:");
    old.WriteExpandString("Style File", "%PUBLIC%\\Styles.ini");
    old.WriteInteger("Default Units", 2);
    old.WriteBool("Use Styles", false);
    const std::array<std::byte, 2> bytes{std::byte{1}, std::byte{2}};
    old.WriteBinaryData("Window", bytes);
    old.WriteString("Notes", "two\r\nlines");
    old.WriteString("", "the default value");
    // A name without a leading backslash opens below the current key; the later one with a
    // backslash starts again from the root.
    ASSERT_TRUE(old.OpenKey("Setup", true));
    old.WriteInteger("Page", 3);
    ASSERT_TRUE(old.OpenKey("\\Software\\Quenbridge\\TallyfoxXL\\Drawing Manager", true));
    old.WriteString("Width", "640");
    old.WriteFloat("Zoom", 1.5);
  }

  QString iniName;
};

TEST_F(RegistryMigrationTest, StringsAndIntegersMoveIntoMainAndSubkeysBecomeSections) {
  WriteOldKey();
  MigrateRegistrySettings(iniName);
  const auto ini = ini::IniFile::Open(iniName);
  EXPECT_EQ(ini->ReadSections(), QStringList({"Main", "Setup", "Drawing Manager"}));
  EXPECT_EQ(ini->ReadSection(u"Main"), QStringList({"Report Title 1", "Style File", "Default Units", "Use Styles"}));
  EXPECT_EQ(ini->ReadString(u"Main", u"Report Title 1", "-"), "Job:");
  EXPECT_EQ(ini->ReadString(u"Main", u"Style File", "-"), "%PUBLIC%\\Styles.ini");
  EXPECT_EQ(ini->ReadInteger(u"Main", u"Default Units", 0), 2);
  EXPECT_FALSE(ini->ReadBool(u"Main", u"Use Styles", true));
  EXPECT_EQ(ini->ReadSection(u"Setup"), QStringList({"Page"}));
  EXPECT_EQ(ini->ReadInteger(u"Setup", u"Page", 0), 3);
  EXPECT_EQ(ini->ReadSection(u"Drawing Manager"), QStringList({"Width"}));
}

// A start killed at any write of the migration: the next start (which
// migrates when the file is missing) ends with every value, in one write.
TEST_F(RegistryMigrationTest, AMigrationKilledAtAnyWriteIsDoneWholeAtTheNextStart) {
  WriteOldKey();
  const auto start = [&] {
    if (!QFile::exists(iniName)) MigrateRegistrySettings(iniName);
  };
  // killedAt counts calls of the before-rename hook, and the child exits with 9 at that call,
  // before the rename.
  for (int killedAt = 1; killedAt <= 3; ++killedAt) {
    QDir(QFileInfo(iniName).absolutePath()).removeRecursively();
    // The kill happens in a forked child, so this process survives it and runs the next start
    // itself.
    const pid_t child = ::fork();
    if (child == 0) {
      int writes = 0;
      SetBeforeRenameHook([&](const QString&) {
        if (++writes == killedAt) ::_exit(9);
      });
      start();
      ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const bool killed = WEXITSTATUS(status) == 9;  // else it was done in fewer writes
    int writes = 0;
    SetBeforeRenameHook([&](const QString&) { ++writes; });
    start();
    SetBeforeRenameHook({});
    const auto ini = ini::IniFile::Open(iniName);
    EXPECT_EQ(ini->ReadSection(u"Main"), QStringList({"Report Title 1", "Style File", "Default Units", "Use Styles"}))
        << "killed at write " << killedAt;
    EXPECT_EQ(ini->ReadSection(u"Drawing Manager"), QStringList({"Width"})) << "killed at write " << killedAt;
    // The next start renames once after a kill, and not at all when the child finished and left
    // the file.
    EXPECT_EQ(writes, killed ? 1 : 0);
    // A finished child wrote fewer times than killedAt, so higher values would test nothing more.
    if (!killed) break;
  }
}

TEST_F(RegistryMigrationTest, AFileInPlaceOfTheFolderIsNamed) {
  // The ini's folder is made a plain file, so creating the folders fails and the error names that
  // file.
  const QString folder = QFileInfo(iniName).absolutePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
  QFile plain(folder);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  try {
    MigrateRegistrySettings(iniName);
    ADD_FAILURE() << "the migration did not fail";
  } catch (const ini::EIniWriteError& error) {
    EXPECT_EQ(error.Message().toStdString(),
              QStringLiteral("Unable to write to %1: \"%2\" is a file, not a folder").arg(iniName, folder).toStdString());
  }
}

TEST_F(RegistryMigrationTest, WithoutTheOldKeyTheFileIsCreatedEmpty) {
  MigrateRegistrySettings(iniName);
  ASSERT_TRUE(QFile::exists(iniName));
  // The file exists, though empty, so a later start does not migrate.
  EXPECT_EQ(QFile(iniName).size(), 0);
  EXPECT_EQ(ini::IniFile::Open(iniName)->ReadInteger(u"Main", u"Default Units", 1), 1);
}

TEST_F(RegistryMigrationTest, AnExistingFileIsNeverOverwritten) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(iniName).absolutePath()));
  ini::IniFile::Open(iniName)->WriteString(u"Main", u"Theme Name", u"Dark");
  WriteOldKey();
  MigrateRegistrySettings(iniName);
  EXPECT_EQ(ini::IniFile::Open(iniName)->ReadSection(u"Main"), QStringList({"Theme Name"}));
}

}  // namespace
}  // namespace tallyfox
