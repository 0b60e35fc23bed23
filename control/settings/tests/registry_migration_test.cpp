#include "control/settings/settings_file.h"

#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstddef>

namespace tallyfox {
namespace {

// An old settings key with values of every type and two subkeys.
class RegistryMigrationTest : public registry::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    iniName = dir_.filePath("docs/Quenbridge/Tallyfox XL/TallyfoxXL.ini");
  }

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

TEST_F(RegistryMigrationTest, WithoutTheOldKeyTheFileIsCreatedEmpty) {
  MigrateRegistrySettings(iniName);
  ASSERT_TRUE(QFile::exists(iniName));
  EXPECT_EQ(QFile(iniName).size(), 0);
  EXPECT_EQ(ini::IniFile::Open(iniName)->ReadInteger(u"Main", u"Default Units", 1), 1);
}

TEST_F(RegistryMigrationTest, AnExistingFileIsNeverOverwritten) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(iniName).absolutePath()));
  ini::IniFile::Open(iniName)->WriteString(u"Main", u"Theme Name", u"Dark");
  WriteOldKey();
  EXPECT_THROW(MigrateRegistrySettings(iniName), ini::EIniFileException);
  EXPECT_EQ(ini::IniFile::Open(iniName)->ReadSection(u"Main"), QStringList({"Theme Name"}));
}

}  // namespace
}  // namespace tallyfox
