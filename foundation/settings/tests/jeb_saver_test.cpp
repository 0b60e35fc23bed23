/*
 * Tests TJebSaver, which runs its owner's Saving and Restoring handlers with an INI section or
 * registry key open and lets their save and restore calls work on that store. The tests cover its
 * error messages, the enable switch, section naming, several savers and processes sharing one
 * file, keeping other sections byte for byte, closing after a handler throws, INI and registry
 * value types, refused registry writes and the choice of root key. IniSaver and RegistrySaver
 * build savers owned by the fixture's dlgScale component on the fixture's file or key.
 */
#include "foundation/settings/jeb_saver.h"

#include "foundation/settings/tests/settings_fixture.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "testsupport/file_bytes.h"
#include "testsupport/message_of.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyfox {
namespace {

using testing_support::MessageOf;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class JebSaverTest : public SettingsFixture {
 protected:
  // A saver of the owner on the settings file, INI mode.
  std::unique_ptr<TJebSaver> IniSaver(const QString& section) {
    auto saver = std::make_unique<TJebSaver>(&owner_);
    saver->SetIniName(Path("TallyfoxXL.ini"));
    saver->SetIniSection(section);
    return saver;
  }
  std::unique_ptr<TJebSaver> RegistrySaver(const QString& key) {
    auto saver = std::make_unique<TJebSaver>(&owner_);
    saver->SetUseRegistry(true);
    saver->SetRegRootKey(TPosSaverHKEY::_CURRENT_USER);
    saver->SetRegKey(key);
    return saver;
  }
};

TEST_F(JebSaverTest, RaisesItsMessages) {
  TJebSaver saver(&owner_);
  // Error messages start with the owner's object name; outside registry mode the INI name is what
  // is checked.
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { saver.Restore(); }), "dlgScale - INI file not assigned.");
  saver.SetUseRegistry(true);
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { saver.Save(); }), "dlgScale - Registry key not assigned.");
  saver.SetRegKey("Software\\Test");
  ASSERT_TRUE(saver.OpenFiles());
  saver.SetRegKey("");  // tested first, also with the key open
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { saver.OpenFiles(); }), "dlgScale - Registry key not assigned.");
  saver.closeFiles(true);

  // With the store closed and no handler running, each save call raises with the Saving message,
  // and each restore or erase call with the Restoring one.
  const std::function<void()> saves[] = {
      [&] { saver.saveString("k", "v"); }, [&] { saver.saveInteger("k", 1); }, [&] { saver.saveBool("k", true); }};
  for (const auto& call : saves) {
    EXPECT_EQ(MessageOf<ePosSaverException>(call), "Trying to save outside Saving Event");
  }
  const std::function<void()> restores[] = {
      [&] { saver.restoreString("k", ""); }, [&] { saver.restoreInteger("k", 0); },
      [&] { saver.restoreBool("k", false); }, [&] { saver.eraseValue("k"); }, [&] { saver.eraseKey("k"); }};
  for (const auto& call : restores) {
    EXPECT_EQ(MessageOf<ePosSaverException>(call), "Trying to save outside Restoring Event");
  }
}

TEST_F(JebSaverTest, DisabledSaverFiresNoEventAndTouchesNothing) {
  const auto saver = IniSaver("Main");
  int events = 0;
  saver->SetSaving([&](QObject*) { ++events; });
  saver->SetRestoring([&](QObject*) { ++events; });
  // With Enabled false, Restore and Save run neither handler and do not even create the file.
  saver->SetEnabled(false);
  saver->Restore();
  saver->Save();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(QFileInfo::exists(Path("TallyfoxXL.ini")));
}

TEST_F(JebSaverTest, FiresItsEventsWhileTheStoreIsOpen) {
  const auto saver = IniSaver("");
  QObject* sender = nullptr;
  // The handler gets the saver itself as sender, and may call the save methods only while Save
  // runs.
  saver->SetSaving([&](QObject* s) {
    sender = s;
    saver->saveString("Theme Name", "Windows");
    saver->saveInteger("Excel Version", 16);
    saver->saveBool("Use Styles", false);
  });
  // Values are written in call order as key=value lines ending in CR LF, booleans as 0 or 1.
  saver->Save();
  EXPECT_EQ(sender, saver.get());
  // An empty section is the owner's name.
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")),
            QByteArray("[dlgScale]\r\nTheme Name=Windows\r\nExcel Version=16\r\nUse Styles=0\r\n"));
  saver->SetRestoring([&](QObject*) {
    // Key lookup is case-insensitive: "theme name" finds "Theme Name".
    EXPECT_EQ(saver->restoreString("theme name", "x"), "Windows");
    EXPECT_EQ(saver->restoreInteger("Excel Version", 13), 16);
    EXPECT_FALSE(saver->restoreBool("Use Styles", true));
  });
  saver->Restore();
  // Once Restore returns the store is closed again, so saving raises.
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { saver->saveString("k", "v"); }),
            "Trying to save outside Saving Event");
}

TEST_F(JebSaverTest, TwoSaversOnOneFileSeeEachOthersWritesAtOnce) {
  const auto control = IniSaver("Main");
  // Sections match case-insensitively, so "main" writes into the [Main] section that control
  // creates.
  const auto window = IniSaver("main");
  const auto setup = IniSaver("Setup");
  ASSERT_TRUE(control->OpenFiles());
  ASSERT_TRUE(window->OpenFiles());
  ASSERT_TRUE(setup->OpenFiles());
  EXPECT_FALSE(control->OpenFiles());  // already open
  control->saveBool("Only Show Title on New Project", true);
  // A value saved through one saver is read back through another before either closes.
  EXPECT_TRUE(window->restoreBool("Only Show Title on New Project", false));
  window->saveInteger("WindowState", 2);
  setup->saveInteger("Cursor", 1);
  EXPECT_EQ(control->restoreInteger("WindowState", 0), 2);
  EXPECT_EQ(control->restoreInteger("Cursor", -1), -1);  // another section
  control->closeFiles(true);
  window->closeFiles(true);
  setup->closeFiles(true);
  // The file gains only the sections and keys written, in write order, and [Main] keeps the
  // spelling of the first saver to write it.
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")),
            QByteArray("[Main]\r\nOnly Show Title on New Project=1\r\nWindowState=2\r\n[Setup]\r\nCursor=1\r\n"));
}

// Two processes that both read the settings at their start: each one's save
// writes what its owner changed and keeps what the other one changed.
TEST_F(JebSaverTest, ASaveKeepsWhatAnotherProcessChangedAndThisOneDidNot) {
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"),
                             "[Main]\r\nReport Title 1=Project:\r\nFast Comment Selection=1\r\nTop=5\r\n"));
  struct {
    QString title = "Project:";
    bool fast = true;
    std::int32_t top = 0;
  } mine;
  const auto saver = IniSaver("Main");
  saver->SetRestoring([&](QObject*) {
    mine.title = saver->restoreString("Report Title 1", "");
    mine.fast = saver->restoreBool("Fast Comment Selection", false);
    mine.top = saver->restoreInteger("Top", 0);
  });
  saver->SetSaving([&](QObject*) {
    saver->saveString("Report Title 1", mine.title);
    saver->saveBool("Fast Comment Selection", mine.fast);
    saver->saveInteger("Top", mine.top);
  });
  saver->Restore();

  // The child acts as the other process: it saves a new title and Top, leaves Fast Comment
  // Selection unwritten, and finishes before this process saves.
  const pid_t other = ::fork();
  if (other == 0) {
    TJebSaver theirs(&owner_);
    theirs.SetIniName(Path("TallyfoxXL.ini"));
    theirs.SetIniSection("Main");
    theirs.SetSaving([&](QObject*) {
      theirs.saveString("Report Title 1", "Job:A");
      theirs.saveInteger("Top", 7);
    });
    theirs.Save();
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_EQ(status, 0);

  mine.fast = false;  // the only change made in this process
  // This save writes all three values, yet only the changed Fast Comment Selection takes effect;
  // title and Top keep the child's values because they equal what this saver restored.
  saver->Save();
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")),
            QByteArray("[Main]\r\nReport Title 1=Job:A\r\nFast Comment Selection=0\r\nTop=7\r\n"));
  mine.top = 9;  // a change made here after the other's goes in
  // Top now differs from what was restored, so this process's 9 replaces the child's 7.
  saver->Save();
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")),
            QByteArray("[Main]\r\nReport Title 1=Job:A\r\nFast Comment Selection=0\r\nTop=9\r\n"));
}

// A value the owner left as it was is not replayed over another process's
// change committed between this save's writes and the save's end.
TEST_F(JebSaverTest, AnUnchangedValueIsNotReplayedOverAChangeCommittedDuringTheSave) {
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"), "[Main]\r\nReport Title 1=Project:\r\nTop=5\r\n"));
  const auto saver = IniSaver("Main");
  QString title;
  saver->SetRestoring([&](QObject*) { title = saver->restoreString("Report Title 1", ""); });
  saver->Restore();
  ASSERT_TRUE(saver->OpenFiles());
  saver->SetSaving({});
  // These saves run on a store opened by OpenFiles, outside any handler; the title equals the
  // restored value while Top changes from 5 to 6.
  saver->saveString("Report Title 1", title);
  saver->saveInteger("Top", 6);
  // Another writer replaces the file mid-save: the title becomes Job:B while Top stays 5.
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"), "[Main]\r\nReport Title 1=Job:B\r\nTop=5\r\n"));
  saver->closeFiles(true);
  // On close only Top, which the owner changed, is applied; the unchanged title does not overwrite
  // Job:B.
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")), QByteArray("[Main]\r\nReport Title 1=Job:B\r\nTop=6\r\n"));
}

// Four processes, as four hosts, open Setup (restore), and once all have,
// press OK together, each with one value of its own changed: after each
// round every value is the one its process gave. The rounds are paced by
// pipes, so the check does not depend on how the saves interleave.
TEST_F(JebSaverTest, FourProcessesSavingTogetherLoseNoValue) {
  constexpr int kProcesses = 4;
  constexpr int kRounds = 300;
  const QString keys[kProcesses] = {"Report Title 1", "Report Title 2", "Report Title 3", "Fast Mode"};
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"),
                             "[Setup]\r\nReport Title 1=a\r\nReport Title 2=b\r\nReport Title 3=c\r\nFast Mode=d\r\n"));
  // Round 3 of process 1 gives "3-1", so each value names both its round and its writer.
  const auto valueOf = [](int process, int round) { return QString("%1-%2").arg(round).arg(process); };
  int toParent[2];
  ASSERT_EQ(::pipe(toParent), 0);
  int toChild[kProcesses][2];
  pid_t children[kProcesses];
  // Each child is forked right after its own pipe is made, and all children share toParent for
  // their replies.
  for (int k = 0; k < kProcesses; ++k) {
    ASSERT_EQ(::pipe(toChild[k]), 0);
    children[k] = ::fork();
    ASSERT_GE(children[k], 0);
    if (children[k] != 0) continue;
    // Only the parent writes to the children, so that each sees its pipe end.
    for (int j = 0; j <= k; ++j) ::close(toChild[j][1]);
    const auto await = [&] {
      char go = 0;
      // When the parent closes the write end early, read returns 0 and the child exits with status
      // 2.
      if (::read(toChild[k][0], &go, 1) != 1) ::_exit(2);
    };
    const auto tell = [&] {
      if (::write(toParent[1], "x", 1) != 1) ::_exit(2);
    };
    QObject owner;
    owner.setObjectName("dlgSetup");
    for (int round = 0; round < kRounds; ++round) {
      TJebSaver saver(&owner);  // a new dialog each time Setup opens
      saver.SetIniName(Path("TallyfoxXL.ini"));
      saver.SetIniSection("Setup");
      QString values[kProcesses];
      saver.SetRestoring([&](QObject*) {
        for (int i = 0; i < kProcesses; ++i) values[i] = saver.restoreString(keys[i], "");
      });
      saver.SetSaving([&](QObject*) {
        for (int i = 0; i < kProcesses; ++i) saver.saveString(keys[i], values[i]);
      });
      await();
      saver.Restore();
      tell();
      await();  // every process has opened Setup: OK
      // Only this process's own key changes; the other three are saved back as restored, and the
      // check below expects them not to overwrite the other processes' new values.
      values[k] = valueOf(k, round);
      saver.Save();
      tell();
    }
    ::_exit(0);
  }
  ::close(toParent[1]);
  // Lets every process take its next step and waits until each has.
  const auto release = [&] {
    // One byte goes to each child, then one reply per child is awaited; replies are not told
    // apart, which is enough because each child replies once per step.
    for (int k = 0; k < kProcesses; ++k) ASSERT_EQ(::write(toChild[k][1], "g", 1), 1);
    for (int k = 0; k < kProcesses; ++k) {
      char said = 0;
      ASSERT_EQ(::read(toParent[0], &said, 1), 1);
    }
  };
  QStringList lost;
  // Stops at the first round with a lost value, so the report lists only that round.
  for (int round = 0; round < kRounds && lost.isEmpty(); ++round) {
    release();  // restored
    release();  // saved
    const auto ini = ini::IniFile::Open(Path("TallyfoxXL.ini"));
    for (int k = 0; k < kProcesses; ++k) {
      // A fresh IniFile is opened after each round, so it reads what is on disk.
      const QString stored = ini->ReadString(u"Setup", keys[k], "");
      if (stored != valueOf(k, round)) lost << QString("round %1: %2=%3").arg(round).arg(keys[k], stored);
    }
  }
  // Closing the write ends lets children still waiting after an early stop read end of file and
  // exit, so waitpid does not hang.
  for (int k = 0; k < kProcesses; ++k) ::close(toChild[k][1]);
  for (const pid_t child : children) {
    int status = -1;
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(lost.isEmpty()) << lost.join("; ").toStdString();
}

TEST_F(JebSaverTest, WritesOnlyItsOwnSectionAndKeepsTheRestByteForByte) {
  const QByteArray before =
      "; Tallyfox settings\r\n"
      "[Main]\r\n"
      "Use Styles=1\r\n"
      "Theme Name = Windows \r\n"
      "\r\n"
      "['CAD Scale Dialog]\r\n"
      "Top=10\r\n"
      "  ; kept comment\r\n"
      "Left=\"20\"\r\n"
      "\r\n"
      "[Keyboard Shortcuts]\r\n"
      "&Delete Last Point Shortcut=16430\r\n";
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"), before));
  // The section name starts with a quote character and is matched as given.
  const auto saver = IniSaver("'CAD Scale Dialog");
  saver->SetSaving([&](QObject*) {
    saver->saveInteger("Top", 11);
    saver->saveInteger("Width", 300);
  });
  saver->Save();
  QByteArray expected = before;
  // Only the Top value changes, and the new Width goes after the section's last key line, before
  // the blank line; spacing around '=', comments, quotes and other sections stay as they were.
  expected.replace("Top=10", "Top=11").replace("Left=\"20\"\r\n", "Left=\"20\"\r\nWidth=300\r\n");
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")), expected);

  const auto shortcuts = IniSaver("Keyboard Shortcuts");
  shortcuts->SetRestoring([&](QObject*) {
    // A key starting with '&' in a section the saver never wrote is read back as its integer.
    EXPECT_EQ(shortcuts->restoreInteger("&Delete Last Point Shortcut", 0), 16430);
  });
  shortcuts->Restore();
}

TEST_F(JebSaverTest, FreesTheStoreWhenAHandlerRaises) {
  const auto saver = IniSaver("Main");
  saver->SetSaving([&](QObject*) {
    saver->saveString("Written", "before the failure");
    throw std::runtime_error("handler failed");
  });
  // The handler's exception passes through Save unchanged, and the store is closed on the way out.
  EXPECT_THROW(saver->Save(), std::runtime_error);
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { saver->saveString("k", "v"); }),
            "Trying to save outside Saving Event");
  EXPECT_TRUE(saver->OpenFiles());  // it was closed
  // The value saved before the throw was kept, not dropped with the failed save.
  EXPECT_EQ(saver->restoreString("Written", ""), "before the failure");
  saver->closeFiles(true);

  const auto registrySaver = RegistrySaver("Software\\Quenbridge\\Test");
  registrySaver->SetRestoring([](QObject*) { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(registrySaver->Restore(), std::runtime_error);
  // The registry Restore path also closes the store, so a restore call afterwards raises.
  EXPECT_EQ(MessageOf<ePosSaverException>([&] { registrySaver->restoreInteger("k", 0); }),
            "Trying to save outside Restoring Event");
}

TEST_F(JebSaverTest, ReadsIniValuesWithTheirDefaults) {
  ASSERT_TRUE(WriteFileBytes(Path("TallyfoxXL.ini"), "[Main]\r\nEmpty=\r\nWord=abc\r\nTrue=5\r\n[Old Dialog]\r\nTop=1\r\n"));
  const auto saver = IniSaver("Main");
  ASSERT_TRUE(saver->OpenFiles());
  // An empty value present in the file gives empty, not the default; a non-numeric value gives the
  // integer default.
  EXPECT_EQ(saver->restoreString("Empty", "def"), "");
  EXPECT_EQ(saver->restoreString("Absent", "def"), "def");
  EXPECT_EQ(saver->restoreInteger("Word", 7), 7);
  EXPECT_EQ(saver->restoreInteger("Absent", 7), 7);
  // The stored 5 reads as true.
  EXPECT_TRUE(saver->restoreBool("True", false));
  EXPECT_TRUE(saver->restoreBool("Absent", true));
  EXPECT_TRUE(saver->eraseKey("old dialog"));  // a section, not a key of "Main"
  saver->eraseValue("Word");
  saver->SetIniSection("Other");  // switches at once
  saver->saveInteger("Moved", 1);
  saver->closeFiles(true);
  // The erased section and key are gone, and Moved lands in the new Other section while the same
  // store stays open.
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")), QByteArray("[Main]\r\nEmpty=\r\nTrue=5\r\n[Other]\r\nMoved=1\r\n"));
}

TEST_F(JebSaverTest, CreatesAMissingFileButNoFolder) {
  const auto saver = IniSaver("Main");
  ASSERT_TRUE(saver->OpenFiles());
  // Opening and closing with no writes creates an empty file in the existing folder.
  saver->closeFiles(true);
  EXPECT_TRUE(QFileInfo::exists(Path("TallyfoxXL.ini")));
  EXPECT_EQ(ReadFileBytes(Path("TallyfoxXL.ini")), QByteArray());

  const QString missing = Path("Quenbridge/Tallyfox XL/TallyfoxXL.ini");
  saver->SetIniName(missing);
  int restored = 0;
  saver->SetRestoring([&](QObject*) { restored = saver->restoreInteger("Default Units", 1); });
  // With the folder missing, Restore still runs the handler, which gets the default.
  saver->Restore();
  EXPECT_EQ(restored, 1);
  saver->SetSaving([&](QObject*) { saver->saveInteger("Default Units", 2); });
  // The failure is told once in the session and stops nothing.
  ui::testing::ScriptedMessageDialogs dialogs;
  // The message is the write error's text followed by the reporter's sentence, shown as a warning
  // with an OK button.
  dialogs.Expect("Unable to write to " + missing + ": " + qt_error_string(ENOENT) +
                     ".\nSettings changed in this session cannot be kept until this is put right.",
                 ui::mrOk)
      .Type(ui::MsgDlgType::Warning);
  saver->Save();
  saver->Save();
  // The second Save fails on the same file, so no second dialog appears.
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_FALSE(QDir(Path("Quenbridge")).exists());
}

TEST_F(JebSaverTest, KeepsRegistryValuesTyped) {
  const auto saver = RegistrySaver("Software\\Quenbridge\\TallyfoxXL");
  saver->SetSaving([&](QObject*) {
    saver->saveString("Theme Name", "Windows");
    saver->saveString("Empty", "");
    saver->saveInteger("Excel Version", 16);
    saver->saveBool("Use Styles", true);
  });
  saver->Save();

  registry::Registry check;
  ASSERT_TRUE(check.OpenKeyReadOnly("Software\\Quenbridge\\TallyfoxXL"));
  // Strings stay string values, and booleans become integers of 1, not text.
  EXPECT_EQ(check.GetDataType("Theme Name"), registry::RegDataType::String);
  EXPECT_EQ(check.GetDataType("Use Styles"), registry::RegDataType::Integer);
  EXPECT_EQ(check.ReadInteger("Use Styles"), 1);

  saver->SetRestoring([&](QObject*) {
    EXPECT_EQ(saver->restoreString("theme name", "x"), "Windows");
    // Unlike INI, an empty registry string gives the default; a value of the wrong type also falls
    // back to it.
    EXPECT_EQ(saver->restoreString("Empty", "def"), "def");
    EXPECT_EQ(saver->restoreString("Empty", ""), "");
    EXPECT_EQ(saver->restoreString("Excel Version", "def"), "def");  // wrong type
    EXPECT_EQ(saver->restoreInteger("Excel Version", 13), 16);
    EXPECT_EQ(saver->restoreInteger("Theme Name", 13), 13);
    EXPECT_EQ(saver->restoreInteger("Absent", 13), 13);
    EXPECT_TRUE(saver->restoreBool("Use Styles", false));
    // eraseValue works inside the Restoring handler and takes effect at once.
    saver->eraseValue("Empty");
    EXPECT_EQ(saver->restoreString("Empty", "gone"), "gone");
  });
  saver->Restore();
}

TEST_F(JebSaverTest, DropsRefusedRegistryWritesAndErasesSubkeys) {
  registry::Registry setup;
  ASSERT_TRUE(setup.OpenKey("Software\\Locked", true));
  setup.WriteInteger("Kept", 4);
  ASSERT_TRUE(setup.OpenKey("Sub", true));
  ASSERT_TRUE(setup.OpenKey("\\Software\\Locked", false));
  // The key is made read-only after Sub is created under it, so the saver's writes and erasures
  // there are refused.
  ASSERT_EQ(setup.CurrentKey().SetGrantedAccess(registry::access::kRead), registry::Status::Ok);
  ASSERT_TRUE(setup.CreateKey("\\Sub"));  // at the root, where a relative "Sub" would land

  const auto saver = RegistrySaver("Software\\Locked");
  saver->SetSaving([&](QObject*) {
    saver->saveInteger("Kept", 5);
    saver->saveString("New", "x");
    // Erasing the subkey is refused and reported as false, without raising inside the handler.
    EXPECT_FALSE(saver->eraseKey("Sub"));
    EXPECT_EQ(saver->restoreInteger("Kept", 0), 0);  // not open for reading either
  });
  saver->Save();
  ASSERT_TRUE(setup.OpenKeyReadOnly("\\Software\\Locked"));
  EXPECT_EQ(setup.ReadInteger("Kept"), 4);
  EXPECT_FALSE(setup.ValueExists("New"));
  // Both Sub keys survive, so eraseKey did not act on a path taken from the root either.
  EXPECT_TRUE(setup.KeyExists("\\Sub"));
  EXPECT_TRUE(setup.KeyExists("\\Software\\Locked\\Sub"));

  const auto open = RegistrySaver("Software\\Open");
  open->SetSaving([&](QObject*) {
    ASSERT_TRUE(setup.CreateKey("\\Software\\Open\\Child"));
    // On a writable key eraseKey removes a subkey created during the handler, matched
    // case-insensitively.
    EXPECT_TRUE(open->eraseKey("child"));
  });
  open->Save();
  EXPECT_FALSE(setup.KeyExists("\\Software\\Open\\Child"));
}

TEST_F(JebSaverTest, UsesTheChosenRootKey) {
  auto saver = RegistrySaver("Tallyfox.Test");
  saver->SetRegRootKey(TPosSaverHKEY::_CLASSES_ROOT);
  saver->SetSaving([&](QObject*) { saver->saveInteger("Value", 1); });
  saver->Save();
  registry::Registry check;
  check.SetRootKey(registry::RootKey::LocalMachine);
  // The classes root is stored under Software\Classes of the local machine root, where a plain
  // Registry reads it.
  EXPECT_TRUE(check.OpenKeyReadOnly("Software\\Classes\\Tallyfox.Test"));
  EXPECT_EQ(check.ReadInteger("Value"), 1);

  saver->SetRegRootKey(TPosSaverHKEY::_DYN_DATA);
  // A root with no store behind it raises a registry exception out of Save, not a saver exception.
  EXPECT_THROW(saver->Save(), registry::ERegistryException);  // no such store
}

}  // namespace
}  // namespace tallyfox
