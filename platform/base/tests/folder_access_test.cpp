#include "platform/base/folder_access.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// A user who is neither root nor the one running the test.
constexpr uid_t kOtherUser = 65534;

TEST(FolderAccessTest, AFolderIsOthersWhenItsModeOrOwnerLetsAnotherUserWrite) {
  QTemporaryDir dir;
  struct Case {
    mode_t mode;
    bool othersMayWrite;
  };
  const Case cases[] = {{0700, false}, {0755, false}, {0777, true}, {01777, true}, {0703, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.mode), 0);
    EXPECT_EQ(OthersMayWriteFolderOf(dir.filePath("file")), c.othersMayWrite);
  }
}

TEST(FolderAccessTest, AFolderOfAnotherUserOrAGroupOfOthersIsOthers) {
  struct stat folder {};
  folder.st_mode = S_IFDIR | 0755;
  folder.st_uid = kOtherUser;
  EXPECT_TRUE(OthersMayWrite(folder));
  folder.st_uid = ::geteuid();
  EXPECT_FALSE(OthersMayWrite(folder));
  // Group root's is the administrator's; "nogroup" stands for a group of others.
  folder.st_mode = S_IFDIR | 0775;
  folder.st_gid = 0;
  EXPECT_FALSE(OthersMayWrite(folder));
  folder.st_gid = 65534;
  EXPECT_TRUE(OthersMayWrite(folder));
}

TEST(FolderAccessTest, AMissingFolderCountsAsOthers) {
  EXPECT_TRUE(OthersMayWriteFolderOf(QStringLiteral("/nonexistent-folder-of-no-one/file")));
}

}  // namespace
}  // namespace tallyfox
