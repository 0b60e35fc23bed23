/*
 * Tests the privilege rules. Cases that only apply to root skip for an ordinary user. The fixture
 * saves and restores the staging root and clears the test variable, so a case cannot leak into the
 * next. Make creates an empty file, and any missing folders, in a temporary folder. Root's cases
 * hand files and folders to uid 65534 and expect the message to name the first part that another
 * user owns or can write.
 */
#include "platform/privilege/privilege.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tallyfox::privilege {
namespace {

// Used as the other user; the tests expect getpwuid to name it "nobody".
constexpr uid_t kNobody = 65534;

class Privilege : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = StagingRoot(); }
  void TearDown() override {
    SetStagingRoot(saved_);
    qunsetenv("TALLYFOX_PRIVILEGE_TEST");
  }
  // Opening for writing creates the file empty. The QFile closes it when it goes out of scope.
  QString Make(const QString& name) {
    const QString path = temp_.filePath(name);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  QString saved_;
  QTemporaryDir temp_;
};

TEST_F(Privilege, RootTakesAFolderVariableOnlyInsideTheStagingRoot) {
  if (!RunsAsRoot()) GTEST_SKIP() << "root's rule";
  const QString stage = temp_.filePath("stage");
  // Each case gives a staging root, a variable value and the expected result. "/../elsewhere"
  // shows the value is cleaned before comparing. "-other" shows a match needs a "/" after the
  // root. An empty value counts as unset.
  struct Case {
    QString staging;
    QString value;
    QString expected;
  } cases[] = {
      {{}, stage + "/machine", "/fixed"},                      // no option: never
      {stage, stage + "/machine/", stage + "/machine"},        // below the root
      {stage, stage, stage},                                   // the root itself
      {stage, stage + "/../elsewhere", "/fixed"},              // out again
      {stage, stage + "-other/machine", "/fixed"},             // a name that only begins alike
      {stage, "/home/someone/store", "/fixed"},
      {stage, {}, "/fixed"},                                   // unset
  };
  // "/fixed/" is passed with a trailing slash to show that the fixed folder is cleaned too, to
  // "/fixed".
  for (const Case& c : cases) {
    SetStagingRoot(c.staging);
    qputenv("TALLYFOX_PRIVILEGE_TEST", c.value.toLocal8Bit());
    EXPECT_EQ(FolderVariable("TALLYFOX_PRIVILEGE_TEST", "/fixed/"), c.expected) << c.value.toStdString();
  }
}

TEST_F(Privilege, AnOrdinaryUserTakesTheFolderVariable) {
  // Root tries it as the user nobody: the rule goes by the effective user.
  const bool root = RunsAsRoot();
  // The effective uid decides RunsAsRoot. The saved uid stays 0, which lets seteuid(0) below
  // restore root before any assertion can end the test as nobody.
  if (root) ASSERT_EQ(::seteuid(kNobody), 0);
  qputenv("TALLYFOX_PRIVILEGE_TEST", "/home/someone/store/");
  const QString taken = FolderVariable("TALLYFOX_PRIVILEGE_TEST", "/fixed");
  if (root) ASSERT_EQ(::seteuid(0), 0);
  // The trailing slash of the value is cleaned away.
  EXPECT_EQ(taken, "/home/someone/store");
}

TEST_F(Privilege, RootLoadsOnlyFilesNoOtherUserOwnsOrCanReplace) {
  if (!RunsAsRoot()) GTEST_SKIP() << "root's rule";
  const QString own = Make("own/lib.so");
  EXPECT_EQ(UntrustedBecause(own), "");

  const QString foreignFile = Make("file/lib.so");
  // Here the file itself is foreign, so the message names the file.
  ASSERT_EQ(::chown(QFile::encodeName(foreignFile).constData(), kNobody, kNobody), 0);
  EXPECT_EQ(UntrustedBecause(foreignFile), QStringLiteral("\"%1\" belongs to the user nobody").arg(foreignFile));

  // Root's file in a folder of another user's, who can swap it.
  const QString inForeignFolder = Make("folder/lib.so");
  // The file is still root's, but its folder now belongs to nobody. The walk upward therefore
  // names the folder.
  ASSERT_EQ(::chown(QFile::encodeName(temp_.filePath("folder")).constData(), kNobody, kNobody), 0);
  EXPECT_EQ(UntrustedBecause(inForeignFolder),
            QStringLiteral("\"%1\" belongs to the user nobody").arg(temp_.filePath("folder")));

  const QString inOpenFolder = Make("open/lib.so");
  // 0x7777 is Qt's read, write and execute for owner, user, group and other: a folder everyone can
  // write, without the sticky bit.
  QFile::setPermissions(temp_.filePath("open"), QFile::Permissions(0x7777));
  EXPECT_EQ(UntrustedBecause(inOpenFolder), QStringLiteral("\"%1\" can be written by other users").arg(temp_.filePath("open")));
  const QString writable = Make("writable.so");
  // 0x6666 gives everyone read and write on the file itself, so the file is named.
  QFile::setPermissions(writable, QFile::Permissions(0x6666));
  EXPECT_EQ(UntrustedBecause(writable), QStringLiteral("\"%1\" can be written by other users").arg(writable));

  // A sticky open folder (as /tmp) keeps root's entry root's.
  const QString sticky = temp_.filePath("sticky");
  ASSERT_TRUE(QDir().mkdir(sticky));
  // 01777 is world-writable with the sticky bit, which FirstForeign accepts for a folder.
  ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
  EXPECT_EQ(UntrustedBecause(Make("sticky/lib.so")), "");

  // A link of root's to another user's file counts by its target.
  const QString link = temp_.filePath("own/link.so");
  // The link and its folder are root's and pass the first walk. The second walk, over the
  // canonical target, finds the file that belongs to nobody.
  ASSERT_TRUE(QFile::link(foreignFile, link));
  EXPECT_EQ(UntrustedBecause(link), QStringLiteral("\"%1\" belongs to the user nobody").arg(foreignFile));
}

// StartProgram removes "--root DIR" even when DIR is refused, and reports the absolute folder in
// its messages.
TEST_F(Privilege, AProgramsLeadingRootOptionNamesTheStagingRoot) {
  const QByteArray stage = QFile::encodeName(temp_.path());
  char program[] = "program";
  char option[] = "--root";
  char script[] = "--script";
  char minus[] = "-";
  {
    QByteArray folder = stage;
    // The array ends in nullptr and the shift copies that terminator too. With argc 5, argv[3]
    // becomes the old argv[5], which is null.
    char* argv[] = {program, option, folder.data(), script, minus, nullptr};
    int argc = 5;
    EXPECT_EQ(StartProgram(argc, argv), "");
    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "--script");
    EXPECT_STREQ(argv[2], "-");
    EXPECT_EQ(argv[3], nullptr);
    EXPECT_EQ(StagingRoot(), temp_.path());
    if (RunsAsRoot()) {
      EXPECT_EQ(qgetenv("PATH"), kFixedPath);
    }
  }
  {
    // The absolute path of the missing folder appears in the message.
    QByteArray missing = stage + "/missing";
    char* argv[] = {program, option, missing.data(), nullptr};
    int argc = 3;
    EXPECT_EQ(StartProgram(argc, argv), QStringLiteral("--root %1/missing: no such folder").arg(temp_.path()));
  }
  // When the staging root itself belongs to nobody, the folder is named twice: once as the
  // option's value and once as the foreign part.
  if (RunsAsRoot()) {
    ASSERT_EQ(::chown(stage.constData(), kNobody, kNobody), 0);
    QByteArray folder = stage;
    char* argv[] = {program, option, folder.data(), nullptr};
    int argc = 3;
    EXPECT_EQ(StartProgram(argc, argv),
              QStringLiteral("--root %1: \"%1\" belongs to the user nobody").arg(temp_.path()));
  }
}

}  // namespace
}  // namespace tallyfox::privilege
