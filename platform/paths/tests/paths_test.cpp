/*
 * Checks the folder functions against their environment settings. The public documents and system
 * folders fall back to fixed machine folders when unset, and drop the trailing slash of a folder
 * the setting names. The user folders are absolute. A private temporary folder is owner-only and
 * gone once its object is destroyed.
 */
#include "platform/paths/paths.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace tallyfox::paths {
namespace {

class PublicDocumentsTest : public testing::Test {
 protected:
  // Clears the setting after each test so that a folder set here does not leak into later tests
  // that read it.
  void TearDown() override { qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS"); }
};

TEST_F(PublicDocumentsTest, MachineDefaultUnlessTheSettingNamesAFolder) {
  qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS");
  EXPECT_EQ(PublicDocumentsFolder(), "/var/lib/quenbridge/public");
  // The trailing separator is given on purpose: "/tmp/public-docs/" must come back as
  // "/tmp/public-docs".
  qputenv("TALLYFOX_PUBLIC_DOCUMENTS", "/tmp/public-docs/");
  EXPECT_EQ(PublicDocumentsFolder(), "/tmp/public-docs");
}

TEST(PathsTest, SystemFolderIsTheMachineLibraryFolderUnlessTheSettingNamesOne) {
  qunsetenv("TALLYFOX_SYSTEM_DIR");
  EXPECT_EQ(SystemFolder(), "/usr/lib/quenbridge");
  qputenv("TALLYFOX_SYSTEM_DIR", "/tmp/system/");
  EXPECT_EQ(SystemFolder(), "/tmp/system");
  // This test has no fixture, so it unsets the setting itself.
  qunsetenv("TALLYFOX_SYSTEM_DIR");
}

TEST(PathsTest, UserFoldersAreAbsolute) {
  EXPECT_TRUE(QFileInfo(DocumentsFolder()).isAbsolute());
  EXPECT_TRUE(QFileInfo(ConfigurationFolder()).isAbsolute());
  EXPECT_TRUE(QFileInfo(InstallFolder()).isAbsolute());
}

TEST(PathsTest, PrivateTempFolderIsOwnerOnlyAndRemovedWithItsObject) {
  QString path;
  {
    const auto folder = MakePrivateTempFolder();
    path = folder->path();
    const QFileInfo info(path);
    ASSERT_TRUE(info.isDir());
    // Masking with every group and other bit must leave nothing, so only owner bits may be set.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(info.permissions() & QFile::WriteOwner);
  }
  // Leaving the scope destroys the QTemporaryDir through its unique_ptr, which must remove the
  // folder.
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace tallyfox::paths
