/*
 * Exercises IniFile against real files in a fresh temporary folder for each test. It covers one
 * shared object per path, reads that follow outside changes, write-through edits, rejected
 * entries, and replacement of the file through a rename that a test hook can interrupt. It also
 * covers batches committed in one write, conditional writes, and two forked processes writing at
 * once. The fixture clears the before-rename hook after every test, so a throwing or exiting hook
 * never reaches the next one.
 */
#include "platform/ini/ini_file.h"

#include "platform/base/atomic_file.h"
#include "testsupport/file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/wait.h>

#include <unistd.h>

#include <gtest/gtest.h>

namespace tallyfox::ini {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class IniFileTest : public testing::Test {
 protected:
  // Resetting here also covers a test that fails between setting a hook and clearing it, so later
  // tests write normally.
  void TearDown() override { SetBeforeRenameHook({}); }

  QString Path(const QString& name) const { return dir_.filePath(name); }


  // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(IniFileTest, OneObjectPerFileSeesEveryWriteAtOnce) {
  const auto first = IniFile::Open(Path("settings.ini"));
  // The path goes through "." and a "sub/.." that does not exist, yet Open hands back the same
  // object, so paths that are equal once "." and ".." are removed share one instance.
  const auto second = IniFile::Open(dir_.path() + "/./sub/../settings.ini");
  EXPECT_EQ(first, second);
  first->WriteString(u"Main", u"Use Styles", u"1");
  second->WriteInteger(u"Setup", u"Cursor", 3);
  // Section and key names match ignoring case, and a write made through `first` is visible through
  // `second`.
  EXPECT_EQ(second->ReadString(u"main", u"use styles", "-"), "1");
  // Names keep the case they were written with, sections are appended in write order, and a new
  // file gets CRLF line ends.
  EXPECT_EQ(ReadFileBytes(Path("settings.ini")), QByteArray("[Main]\r\nUse Styles=1\r\n[Setup]\r\nCursor=3\r\n"));
}

TEST_F(IniFileTest, ReadsNumbersAndTellsAbsentFromEmpty) {
  // " 12 " parses as 12 despite the spaces, while "1x" is not a number and falls back to the
  // default 5.
  ASSERT_TRUE(WriteFileBytes(Path("a.ini"), "[S]\r\nn= 12 \r\nbad=1x\r\nt=2\r\nf=0\r\nempty=\r\n"));
  const auto ini = IniFile::Open(Path("a.ini"));
  EXPECT_EQ(ini->ReadInteger(u"S", u"n", 5), 12);
  EXPECT_EQ(ini->ReadInteger(u"S", u"bad", 5), 5);
  EXPECT_EQ(ini->ReadInteger(u"S", u"absent", 5), 5);
  EXPECT_TRUE(ini->ReadBool(u"S", u"t", false));
  EXPECT_FALSE(ini->ReadBool(u"S", u"f", true));
  EXPECT_TRUE(ini->ReadBool(u"S", u"absent", true));
  // An empty value counts as present: it reads as "" rather than the default, and ValueExists is
  // true. Only a missing key yields the default.
  EXPECT_EQ(ini->ReadString(u"S", u"empty", "def"), "");
  EXPECT_EQ(ini->ReadString(u"S", u"absent", "def"), "def");
  EXPECT_TRUE(ini->ValueExists(u"S", u"EMPTY"));
  // Keys come back in file order; the section is found ignoring case, but ReadSections reports the
  // spelling in the file.
  EXPECT_EQ(ini->ReadSection(u"s"), QStringList({"n", "bad", "t", "f", "empty"}));
  EXPECT_EQ(ini->ReadSections(), QStringList({"S"}));
}

// Each read sees the file as it is now, so an outside write shows up without reopening.
TEST_F(IniFileTest, SeesAnotherWritersChange) {
  const auto ini = IniFile::Open(Path("b.ini"));
  EXPECT_EQ(ini->ReadString(u"S", u"k", "none"), "none");
  ASSERT_TRUE(WriteFileBytes(Path("b.ini"), "[S]\nk=outside\n"));
  EXPECT_EQ(ini->ReadString(u"S", u"k", "none"), "outside");
  ini->WriteString(u"S", u"j", u"inside");
  // The outside writer's LF line ends are kept, and the new key is appended to the end of its
  // section.
  EXPECT_EQ(ReadFileBytes(Path("b.ini")), QByteArray("[S]\nk=outside\nj=inside\n"));
}

// Deleting "X" removes "x", and erasing "b" removes section B with all its lines; the remaining
// lines keep their bytes.
TEST_F(IniFileTest, EraseSectionAndDeleteKeyWriteThrough) {
  ASSERT_TRUE(WriteFileBytes(Path("c.ini"), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
  const auto ini = IniFile::Open(Path("c.ini"));
  ini->DeleteKey(u"A", u"X");
  ini->EraseSection(u"b");
  EXPECT_EQ(ReadFileBytes(Path("c.ini")), QByteArray("[A]\r\ny=2\r\n"));
}

// Reading from a missing folder gives defaults. Writing throws EIniWriteError with the path and
// the system's ENOENT text, and the folder is not created.
TEST_F(IniFileTest, MissingFolderIsNotCreatedAndWriteFails) {
  const QString path = Path("missing/settings.ini");
  const auto ini = IniFile::Open(path);
  EXPECT_EQ(ini->ReadString(u"Main", u"k", "def"), "def");
  try {
    ini->WriteString(u"Main", u"k", u"v");
    FAIL() << "no error";
  } catch (const EIniWriteError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path + ": " + qt_error_string(ENOENT));
    EXPECT_EQ(e.FileName(), path);
  }
  EXPECT_FALSE(QDir(Path("missing")).exists());
}

// A line break in a value, '=' in a key or ']' in a section name would read back differently.
// WriteString refuses each one with EIniFileException and leaves the file as it was.
TEST_F(IniFileTest, RefusesEntriesThatWouldNotReadBack) {
  ASSERT_TRUE(WriteFileBytes(Path("d.ini"), "[S]\r\nk=old\r\n"));
  const auto ini = IniFile::Open(Path("d.ini"));
  try {
    ini->WriteString(u"S", u"k", u"two\r\nlines");
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Line breaks cannot be stored in " + Path("d.ini") + " (section \"S\", key \"k\")");
  }
  EXPECT_THROW(ini->WriteString(u"S", u"a=b", u"v"), EIniFileException);
  EXPECT_THROW(ini->WriteString(u"S]", u"k", u"v"), EIniFileException);
  EXPECT_EQ(ReadFileBytes(Path("d.ini")), QByteArray("[S]\r\nk=old\r\n"));
}

// The hook runs after the new contents are prepared and before they replace the file. Throwing
// there leaves both the file and what the object reads at the old value.
TEST_F(IniFileTest, FailedWriteLeavesFileAndObjectUnchanged) {
  ASSERT_TRUE(WriteFileBytes(Path("e.ini"), "[S]\r\nk=old\r\n"));
  const auto ini = IniFile::Open(Path("e.ini"));
  SetBeforeRenameHook([](const QString&) { throw std::runtime_error("interrupted"); });
  EXPECT_THROW(ini->WriteString(u"S", u"k", u"new"), std::runtime_error);
  SetBeforeRenameHook({});
  EXPECT_EQ(ReadFileBytes(Path("e.ini")), QByteArray("[S]\r\nk=old\r\n"));
  EXPECT_EQ(ini->ReadString(u"S", u"k", ""), "old");
  // Only the file and its lock file remain, so the prepared copy is removed when the write fails.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"e.ini", "e.ini.lock"}));
}

// The nested BeginBatch only adds a level, so the inner CommitBatch writes nothing. Reads show
// pending changes on top of the file. The outer commit writes once, applying the changes to the
// file as it is at that moment.
TEST_F(IniFileTest, ABatchIsReadAtOnceAndWrittenOnceOnTheFileAsItIsThen) {
  ASSERT_TRUE(WriteFileBytes(Path("g.ini"), "[S]\r\nk=old\r\ngone=1\r\n"));
  int writes = 0;
  SetBeforeRenameHook([&writes](const QString&) { ++writes; });
  const auto ini = IniFile::Open(Path("g.ini"));
  ini->BeginBatch();
  ini->WriteString(u"S", u"k", u"new");
  ini->BeginBatch();  // a saver opened inside another's event
  ini->WriteInteger(u"T", u"n", 7);
  ini->DeleteKey(u"S", u"gone");
  ini->CommitBatch();
  // Open returns the same shared object, so this read sees the pending "new" although the file
  // still holds "old".
  EXPECT_EQ(IniFile::Open(Path("g.ini"))->ReadString(u"S", u"k", ""), "new");
  EXPECT_EQ(ini->ReadInteger(u"T", u"n", 0), 7);
  EXPECT_FALSE(ini->ValueExists(u"S", u"gone"));
  // The hook counts renames; none has happened yet, so nothing reached the file.
  EXPECT_EQ(writes, 0);
  // Another process changes the file meanwhile: its change is kept.
  ASSERT_TRUE(WriteFileBytes(Path("g.ini"), "[S]\r\nk=old\r\ngone=1\r\nother=2\r\n"));
  // The pending "new" still covers the file's "old", while the outside key "other" shows through.
  EXPECT_EQ(ini->ReadString(u"S", u"k", ""), "new");
  EXPECT_EQ(ini->ReadString(u"S", u"other", ""), "2");
  ini->CommitBatch();
  EXPECT_EQ(writes, 1);
  // The outside "other=2" survives the commit, "gone" is removed, and section T is appended.
  EXPECT_EQ(ReadFileBytes(Path("g.ini")), QByteArray("[S]\r\nk=new\r\nother=2\r\n[T]\r\nn=7\r\n"));
  ini->WriteString(u"S", u"k", u"after");  // outside a batch, at once
  EXPECT_EQ(writes, 2);
}

// The condition is checked on the file as the commit finds it, so a value
// another process wrote after the batch was made stays.
TEST_F(IniFileTest, AConditionalWriteIsDecidedOnTheFileAsTheCommitFindsIt) {
  ASSERT_TRUE(WriteFileBytes(Path("c.ini"), "[S]\r\nkept=seen\r\ntaken=seen\r\n"));
  const auto ini = IniFile::Open(Path("c.ini"));
  ini->BeginBatch();
  ini->WriteStringIfHolds(u"S", u"kept", u"mine", QString("seen"));
  ini->WriteStringIfHolds(u"S", u"taken", u"mine", QString("seen"));
  // With std::nullopt as the condition, the value is written only where the key is absent.
  ini->WriteStringIfHolds(u"S", u"absent", u"mine", std::nullopt);
  // The condition expects "seen" but the key is absent, so this entry is never written.
  ini->WriteStringIfHolds(u"S", u"missing", u"mine", QString("seen"));
  // During the batch, a read shows the conditional value because the file still holds "seen".
  EXPECT_EQ(ini->ReadString(u"S", u"kept", ""), "mine");
  // Another process writes between the batch and its commit.
  ASSERT_TRUE(WriteFileBytes(Path("c.ini"), "[S]\r\nkept=theirs\r\ntaken=seen\r\n"));
  // The condition is checked again on this read: "kept" no longer holds "seen", so the outside
  // value shows.
  EXPECT_EQ(ini->ReadString(u"S", u"kept", ""), "theirs");
  ini->CommitBatch();
  // "taken" still held "seen" at commit and became "mine", "absent" was added, and "missing" was
  // skipped.
  EXPECT_EQ(ReadFileBytes(Path("c.ini")), QByteArray("[S]\r\nkept=theirs\r\ntaken=mine\r\nabsent=mine\r\n"));
  // Conditional writes refuse line breaks just as WriteString does.
  EXPECT_THROW(ini->WriteStringIfHolds(u"S", u"k", u"two\nlines", std::nullopt), EIniFileException);
}

// A commit that fails throws once and drops the batch's pending changes. Reads then show the file
// again, and the next write goes straight to the file instead of into a batch that is still open.
TEST_F(IniFileTest, ABatchThatCannotBeWrittenRaisesOnceAndIsDropped) {
  ASSERT_TRUE(WriteFileBytes(Path("h.ini"), "[S]\r\nk=old\r\n"));
  const auto ini = IniFile::Open(Path("h.ini"));
  ini->BeginBatch();
  ini->WriteString(u"S", u"k", u"new");
  ini->WriteString(u"S", u"j", u"also");
  SetBeforeRenameHook([](const QString& path) { throw EIniWriteError(path, "No space left on device"); });
  EXPECT_THROW(ini->CommitBatch(), EIniWriteError);
  SetBeforeRenameHook({});
  EXPECT_EQ(ReadFileBytes(Path("h.ini")), QByteArray("[S]\r\nk=old\r\n"));
  EXPECT_EQ(ini->ReadString(u"S", u"k", ""), "old");
  // The batch is gone, so this writes at once and "j=also" never appears.
  ini->WriteString(u"S", u"k", u"next");
  EXPECT_EQ(ReadFileBytes(Path("h.ini")), QByteArray("[S]\r\nk=next\r\n"));
}

// EXPECT_EXIT runs the block in a child process. _exit inside the hook ends that process in the
// middle of the write without running destructors.
TEST_F(IniFileTest, CrashBeforeRenameLeavesOldFileIntact) {
  ASSERT_TRUE(WriteFileBytes(Path("f.ini"), "[S]\r\nk=old\r\n"));
  EXPECT_EXIT(
      {
        SetBeforeRenameHook([](const QString&) { ::_exit(3); });
        IniFile::Open(Path("f.ini"))->WriteString(u"S", u"k", u"new");
      },
      testing::ExitedWithCode(3), "");
  // The parent still sees the old bytes, because the replacement never happened.
  EXPECT_EQ(ReadFileBytes(Path("f.ini")), QByteArray("[S]\r\nk=old\r\n"));
  EXPECT_EQ(IniFile::Open(Path("f.ini"))->ReadString(u"S", u"k", ""), "old");
}

// A folder at the file's path reads as if no file were there. A write throws "Not a regular file"
// and leaves the folder in place.
TEST_F(IniFileTest, AFolderInTheFilesPlaceReadsAsDefaultsAndIsNeverReplaced) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("g.ini"));
  const auto ini = IniFile::Open(Path("g.ini"));
  EXPECT_EQ(ini->ReadString(u"S", u"k", "def"), "def");
  try {
    ini->WriteString(u"S", u"k", u"v");
    FAIL() << "no error";
  } catch (const EIniWriteError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + Path("g.ini") + ": Not a regular file");
  }
  EXPECT_TRUE(QFileInfo(Path("g.ini")).isDir());
}

// Two forked children each write 200 keys of their own, one write at a time. Afterwards every key
// from both must be present with its value, so writes from separate processes do not drop each
// other's keys.
TEST_F(IniFileTest, WritersInTwoProcessesLoseNoKey) {
  constexpr int kKeys = 200;
  ASSERT_TRUE(WriteFileBytes(Path("h.ini"), "[Main]\r\n"));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    // fork returns 0 in the child, which writes its keys and leaves with _exit.
    if (writers[w] == 0) {
      const auto ini = IniFile::Open(Path("h.ini"));
      // Each WriteInteger outside a batch writes the whole file, so the two processes' writes
      // interleave.
      for (int k = 0; k < kKeys; ++k) ini->WriteInteger(u"Main", QStringLiteral("w%1k%2").arg(w).arg(k), k);
      ::_exit(0);
    }
  }
  for (const pid_t writer : writers) {
    int status = -1;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // A status of 0 means the child ran to its own _exit(0) instead of ending abnormally.
    ASSERT_EQ(status, 0);
  }
  const auto ini = IniFile::Open(Path("h.ini"));
  // Exactly 400 keys, 2 × 200, must be in the section, with none duplicated or lost.
  EXPECT_EQ(ini->ReadSection(u"Main").size(), 2 * kKeys);
  for (int w = 0; w < 2; ++w) {
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(ini->ReadInteger(u"Main", QStringLiteral("w%1k%2").arg(w).arg(k), -1), k);
  }
}

}  // namespace
}  // namespace tallyfox::ini
