/*
 * Checks the trust rule for files in a shared folder and the reading and writing built on it.
 * UntrustedReason is fed hand-made stat records, each case expecting either an empty reason
 * (trusted) or the exact refusal text. The other tests plant a symbolic link, a hard link or
 * another user's file on disk, and check that ReadSharedFile and WriteSharedFileAtomically refuse
 * it with that same text while the target keeps its bytes. A plain file of the test's own user is
 * written, read, replaced and read again.
 */
#include "platform/base/shared_file.h"

#include "testsupport/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// A user who is neither root nor the one running the test.
constexpr uid_t kOtherUser = 65534;

// A stat record that differs from a plain, singly named file only in type, mode and owners, so
// each case changes just the field it tests.
struct stat Facts(mode_t type, mode_t mode, uid_t uid, gid_t gid) {
  struct stat info {};
  info.st_mode = type | mode;
  info.st_uid = uid;
  info.st_gid = gid;
  info.st_nlink = 1;
  return info;
}

TEST(SharedFileTest, OnlyARegularFileOfRootsOrOursIsTrusted) {
  const uid_t self = ::geteuid();
  struct Case {
    const char* what;
    struct stat info;
    QString reason;
  };
  std::vector<Case> cases = {
      {"ours, any mode", Facts(S_IFREG, 0666, self, 1234), {}},
      {"a link", Facts(S_IFLNK, 0777, self, 0), "Is a symbolic link, not a regular file"},
      {"a pipe", Facts(S_IFIFO, 0644, self, 0), "Not a regular file"},
      {"ours, with a second name",
       [&] {
         // Same as a file of ours except for a link count of 2, the only way these cases reach the
         // hard-link reason.
         struct stat linked = Facts(S_IFREG, 0644, self, 0);
         linked.st_nlink = 2;
         return linked;
       }(),
       "Has 2 names (hard links), not one"},
      {"another user's", Facts(S_IFREG, 0644, kOtherUser, 0), "Is owned by nobody, not by root or by you"},
  };
  // Run as root, a root-owned file is also ours and so is trusted at any mode, which would
  // contradict the 0666 case; these cases only hold for an ordinary user.
  if (self != 0) {
    cases.push_back({"root's", Facts(S_IFREG, 0644, 0, 0), {}});
    cases.push_back({"root's, group root may write", Facts(S_IFREG, 0664, 0, 0), {}});
    cases.push_back(
        {"root's, anyone may write", Facts(S_IFREG, 0666, 0, 0), "Can be changed by other users (mode 0666)"});
    cases.push_back({"root's, shared with a group", Facts(S_IFREG, 0664, 0, 100), {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared as std::string so that a mismatch prints both texts.
    EXPECT_EQ(UntrustedReason(c.info).toStdString(), c.reason.toStdString());
  }
}

TEST(SharedFileTest, APlantedLinkIsNeitherReadNorWrittenThrough) {
  QTemporaryDir dir;
  const QString victim = dir.filePath("victims-own.ini");
  ASSERT_TRUE(WriteFileBytes(victim, "private"));
  const QString shared = dir.filePath("StyleSets.ini");
  // QFile::link makes a symbolic link, so the shared name points at the victim's file.
  ASSERT_TRUE(QFile::link(victim, shared));

  const WholeFile read = ReadSharedFile(shared, 100);
  EXPECT_EQ(read.status, WholeFile::Status::NotRegular);
  EXPECT_EQ(read.reason, "Is a symbolic link, not a regular file");
  const FileWriteResult written = WriteSharedFileAtomically(shared, "styles");
  EXPECT_FALSE(written);
  EXPECT_EQ(written.reason, "Is a symbolic link, not a regular file");
  // Neither call went through the link: the victim keeps its bytes and the link is not replaced by
  // a regular file.
  EXPECT_EQ(ReadFileBytes(victim), "private");
  EXPECT_TRUE(QFileInfo(shared).isSymLink());
}

// A hard link planted in the shared folder to a file of ours: neither read
// nor written through, and the file keeps its content.
TEST(SharedFileTest, APlantedHardLinkIsNeitherReadNorWrittenThrough) {
  QTemporaryDir dir;
  const QString victim = dir.filePath("victims-own.ini");
  ASSERT_TRUE(WriteFileBytes(victim, "private"));
  const QString shared = dir.filePath("StyleSets.ini");
  // A hard link gives the same file a second name, and both names then report a link count of 2.
  ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(shared).constData()), 0);
  const WholeFile read = ReadSharedFile(shared, 100);
  EXPECT_EQ(read.status, WholeFile::Status::NotRegular);
  EXPECT_EQ(read.reason, "Has 2 names (hard links), not one");
  EXPECT_FALSE(WriteSharedFileAtomically(shared, "styles"));
  EXPECT_EQ(ReadFileBytes(victim), "private");
}

TEST(SharedFileTest, AFileOfOursIsReadAndReplacedAndANewOneWritten) {
  QTemporaryDir dir;
  const QString shared = dir.filePath("StyleSets.ini");
  // No file exists yet, so the first write creates it; the second replaces a file the test's user
  // owns.
  ASSERT_TRUE(WriteSharedFileAtomically(shared, "first"));
  EXPECT_EQ(ReadSharedFile(shared, 100).bytes, "first");
  ASSERT_TRUE(WriteSharedFileAtomically(shared, "second"));
  EXPECT_EQ(ReadSharedFile(shared, 100).bytes, "second");
}

TEST(SharedFileTest, AnotherUsersFileIsRefusedAndKept) {
  // Only root can chown a file to another user, so an ordinary run skips.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  QTemporaryDir dir;
  const QString shared = dir.filePath("StyleSets.ini");
  ASSERT_TRUE(WriteFileBytes(shared, "planted"));
  ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kOtherUser, kOtherUser), 0);
  const WholeFile read = ReadSharedFile(shared, 100);
  EXPECT_EQ(read.status, WholeFile::Status::NotRegular);
  EXPECT_EQ(read.reason, "Is owned by nobody, not by root or by you");
  EXPECT_FALSE(WriteSharedFileAtomically(shared, "styles"));
  EXPECT_EQ(ReadFileBytes(shared), "planted");
}

}  // namespace
}  // namespace tallyfox
