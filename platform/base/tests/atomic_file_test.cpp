/*
 * Tests WriteFileAtomically and WriteRefusalOf in a temporary folder. A link's target gets the
 * content, a hard-linked file stays one file unless links are refused, and the mode is kept. A
 * failed write leaves no copy, and a copy left by a killed writer goes at the next write. In
 * folders every user may write, a planted name is refused and left as it is. A forked child that
 * exits inside the before-rename hook stands for a killed writer.
 */
#include "platform/base/atomic_file.h"

#include "testsupport/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class AtomicFileTest : public testing::Test {
 protected:
  // Clears the before-rename hook so that a hook set in one test never reaches the next.
  void TearDown() override { SetBeforeRenameHook({}); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Regular and hidden files only, sorted by name, so lists compare in a fixed order; folders and
  // named pipes are not listed.
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  QTemporaryDir dir_;
};

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndItsTargetGetsTheContent) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
  ASSERT_TRUE(WriteFileBytes(Path("real/settings.ini"), "old"));
  // A relative target, resolved from the link's folder, so the link points at real/settings.ini.
  ASSERT_TRUE(QFile::link("real/settings.ini", Path("settings.ini")));
  ASSERT_TRUE(WriteFileAtomically(Path("settings.ini"), "new"));
  EXPECT_TRUE(QFileInfo(Path("settings.ini")).isSymLink());
  EXPECT_EQ(ReadFileBytes(Path("real/settings.ini")), "new");
  // Only the target's name is in real: no temporary copy is left beside the file that got the
  // content.
  EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
}

TEST_F(AtomicFileTest, AHardLinkedFileStaysOneFile) {
  ASSERT_TRUE(WriteFileBytes(Path("project.json"), "the old content"));
  ASSERT_EQ(::link(QFile::encodeName(Path("project.json")).constData(), QFile::encodeName(Path("hard.json")).constData()),
            0);
  // Longer, shorter and empty content, each of which must be seen through the other name.
  for (const char* content : {"longer than the old content", "short", ""}) {
    ASSERT_TRUE(WriteFileAtomically(Path("hard.json"), content));
    EXPECT_EQ(ReadFileBytes(Path("project.json")), content);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("project.json")).constData(), &info), 0);
    // Still two names, and the content shows through project.json: the file was rewritten, not
    // renamed over.
    EXPECT_EQ(info.st_nlink, 2u);
  }
  // No temporary copy is left beside the two names.
  EXPECT_EQ(Entries(), (QStringList{"hard.json", "project.json"}));
}

// Refusing links (a folder other users may write), a symbolic link is
// refused and a name of a hard-linked file is replaced alone: the file's
// other name, which may be another user's plant, keeps the old content.
TEST_F(AtomicFileTest, RefusingLinksNeitherFollowsASymbolicLinkNorRewritesAHardLinkedFile) {
  ASSERT_TRUE(WriteFileBytes(Path("private.ini"), "private"));
  ASSERT_TRUE(QFile::link(Path("private.ini"), Path("planted.ini")));
  const FileWriteResult refused = WriteFileAtomically(Path("planted.ini"), "new", LinkPolicy::Refuse);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.reason, "Is a symbolic link, not a regular file");
  ASSERT_EQ(::link(QFile::encodeName(Path("private.ini")).constData(), QFile::encodeName(Path("hard.ini")).constData()),
            0);
  // With links refused, the hard-linked name gets a new file of its own, so the two names part.
  ASSERT_TRUE(WriteFileAtomically(Path("hard.ini"), "new", LinkPolicy::Refuse));
  EXPECT_EQ(ReadFileBytes(Path("hard.ini")), "new");
  EXPECT_EQ(ReadFileBytes(Path("private.ini")), "private");
  EXPECT_TRUE(QFileInfo(Path("planted.ini")).isSymLink());
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsMode) {
  ASSERT_TRUE(WriteFileBytes(Path("book.json"), "old"));
  ASSERT_EQ(::chmod(QFile::encodeName(Path("book.json")).constData(), 0640), 0);
  // The new file must take over the 0640 set above rather than a default mode.
  ASSERT_TRUE(WriteFileAtomically(Path("book.json"), "new"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("book.json")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, ACopyLeftByAKilledWriterGoesAtTheNextWrite) {
  // The child dies in the hook just before the rename, so its temporary copy stays behind; exit
  // code 3 shows it got that far.
  const pid_t child = ::fork();
  if (child == 0) {
    SetBeforeRenameHook([](const QString&) { ::_exit(3); });
    WriteFileAtomically(Path("settings.ini"), "lost");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 3);
  // A user's own file whose name looks like a copy's; the cleanup must not take it.
  ASSERT_TRUE(WriteFileBytes(Path("settings.ini.tmp-notes"), "a user's file"));
  // The copy the child left and the user's file.
  ASSERT_EQ(Entries().size(), 2);
  ASSERT_TRUE(WriteFileAtomically(Path("settings.ini"), "kept"));
  // The left copy is gone and the user's look-alike stays.
  EXPECT_EQ(Entries(), (QStringList{"settings.ini", "settings.ini.tmp-notes"}));
  EXPECT_EQ(ReadFileBytes(Path("settings.ini")), "kept");
}

TEST_F(AtomicFileTest, AFailureGivesTheSystemsReasonAndLeavesNoCopy) {
  // A folder at the name must give EISDIR; a missing parent folder below gives ENOENT.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("settings.ini"));
  const FileWriteResult inPlaceOfFolder = WriteFileAtomically(Path("settings.ini"), "x");
  EXPECT_FALSE(inPlaceOfFolder);
  EXPECT_EQ(inPlaceOfFolder.reason.toStdString(), qt_error_string(EISDIR).toStdString());
  const FileWriteResult noFolder = WriteFileAtomically(Path("missing/settings.ini"), "x");
  EXPECT_FALSE(noFolder);
  EXPECT_EQ(noFolder.reason.toStdString(), qt_error_string(ENOENT).toStdString());
  // Neither failure leaves a temporary copy.
  EXPECT_TRUE(Entries().isEmpty());
}

// Renaming over a pipe would put a regular file in its place.
TEST_F(AtomicFileTest, ATargetThatIsNotARegularFileIsRefusedAndStays) {
  const QByteArray pipe = QFile::encodeName(Path("settings.ini"));
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  const FileWriteResult result = WriteFileAtomically(Path("settings.ini"), "x");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.reason.toStdString(), "Is a named pipe, not a regular file");
  struct stat info {};
  ASSERT_EQ(::stat(pipe.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // QDir::System is needed to list the pipe; it being the only entry shows no copy was left.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"settings.ini"});
}

// A file its owner made read-only stays, also when root writes it.
TEST_F(AtomicFileTest, AReadOnlyFileIsRefusedAndKept) {
  ASSERT_TRUE(WriteFileBytes(Path("settings.ini"), "old"));
  // Renaming over a read-only file succeeds in a folder its owner may write, so the refusal must
  // come from checking the file itself; WriteRefusalOf gives the same reason without writing.
  ASSERT_EQ(::chmod(QFile::encodeName(Path("settings.ini")).constData(), 0444), 0);
  const FileWriteResult result = WriteFileAtomically(Path("settings.ini"), "new");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.reason.toStdString(), qt_error_string(EACCES).toStdString());
  EXPECT_EQ(WriteRefusalOf(Path("settings.ini")).toStdString(), qt_error_string(EACCES).toStdString());
  EXPECT_EQ(ReadFileBytes(Path("settings.ini")), "old");
}

// A user who is neither root nor the one running the test.
constexpr uid_t kOtherUser = 65534;

// A folder every user may write, as the public documents folder (sticky)
// or a project folder of mode 0777: whatever is at a name there may be
// another user's plant, which is refused and kept as it is, and the file
// it may point at keeps its content.
class SharedFolderWriteTest : public AtomicFileTest, public testing::WithParamInterface<mode_t> {
 protected:
  // Each run makes shared with the parameter's mode, and a file outside it whose content must not
  // change.
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("shared")).constData(), GetParam()), 0);
    ASSERT_TRUE(WriteFileBytes(Path("victim.txt"), "the victim's notes"));
  }
  QString Shared(const QString& name) const { return Path("shared/" + name); }
};

TEST_P(SharedFolderWriteTest, APlantIsRefusedAndNothingIsWrittenThroughIt) {
  const QByteArray victim = QFile::encodeName(Path("victim.txt"));
  struct Plant {
    const char* what;
    std::function<bool(const QByteArray& name)> plant;
    std::string reason;
  };
  std::vector<Plant> plants = {
      {"a symbolic link", [&](const QByteArray& name) { return ::symlink(victim.constData(), name.constData()) == 0; },
       "Is a symbolic link, not a regular file"},
      {"a named pipe", [](const QByteArray& name) { return ::mkfifo(name.constData(), 0666) == 0; },
       "Is a named pipe, not a regular file"},
      {"a folder", [](const QByteArray& name) { return ::mkdir(name.constData(), 0777) == 0; },
       qt_error_string(EISDIR).toStdString()},
  };
  // Only root can give a file to another user, so that plant is tried only when running as root.
  if (::geteuid() == 0) {
    plants.push_back({"another user's file",
                      [](const QByteArray& name) {
                        return WriteFileBytes(QFile::decodeName(name), "planted") &&
                               ::chown(name.constData(), kOtherUser, kOtherUser) == 0 &&
                               ::chmod(name.constData(), 0666) == 0;
                      },
                      "Is owned by nobody, not by you"});
  }
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.what);
    // One name per plant, as a-symbolic-link.pdf, so that plants never meet.
    const QString name = Shared(QString::fromLatin1(p.what).replace(u' ', u'-') + ".pdf");
    ASSERT_TRUE(p.plant(QFile::encodeName(name)));
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &before), 0);
    // WriteRefusalOf must give, without writing, the same reason the write gives.
    EXPECT_EQ(WriteRefusalOf(name).toStdString(), p.reason);
    const FileWriteResult result = WriteFileAtomically(name, "%PDF-1.4");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason.toStdString(), p.reason);
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &after), 0);
    // Same inode afterwards: the plant was neither replaced nor removed.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(Path("victim.txt")), "the victim's notes");
  }
  // No temporary copy of any write is left in shared, with system and hidden entries listed too.
  EXPECT_EQ(QDir(Path("shared")).entryList({"*.tmp-*"}, QDir::AllEntries | QDir::System | QDir::Hidden),
            QStringList());
}

// A hard link to a file of this user's, put there under the name written:
// the name is replaced and the file keeps its content.
TEST_P(SharedFolderWriteTest, AHardLinkedNameIsReplacedAlone) {
  ASSERT_EQ(::link(QFile::encodeName(Path("victim.txt")).constData(), QFile::encodeName(Shared("job.json")).constData()),
            0);
  // Without LinkPolicy::Refuse as well: in a folder others may write, the name alone gets the new
  // file.
  ASSERT_TRUE(WriteFileAtomically(Shared("job.json"), "the workbook"));
  EXPECT_EQ(ReadFileBytes(Shared("job.json")), "the workbook");
  EXPECT_EQ(ReadFileBytes(Path("victim.txt")), "the victim's notes");
}

TEST_P(SharedFolderWriteTest, AFileOfOursIsWrittenAndReplaced) {
  // The first write creates the file; from then on it is this user's, so nothing refuses the
  // second.
  ASSERT_TRUE(WriteFileAtomically(Shared("print.pdf"), "first"));
  EXPECT_EQ(WriteRefusalOf(Shared("print.pdf")), QString());
  ASSERT_TRUE(WriteFileAtomically(Shared("print.pdf"), "second"));
  EXPECT_EQ(ReadFileBytes(Shared("print.pdf")), "second");
}

// Sticky 01777 and plain 0777 both count as writable by others.
INSTANTIATE_TEST_SUITE_P(StickyAndOpen, SharedFolderWriteTest, testing::Values(01777, 0777));

}  // namespace
}  // namespace tallyfox
