/*
 * Tests KeyHandle at the level of handles and raw bytes: names that ignore case, the
 * HKEY_CLASSES_ROOT view over the user's and the machine's Software\Classes, Merge of a whole
 * tree, access checks, and how the store files behave under outside changes, a crash before the
 * rename and writers in several processes. CreateKey opens or makes a key with full access. Sz
 * encodes text as UTF-16 code units without a terminator, so value data compare as raw bytes. The
 * last test checks the folders that HiveFile takes from the environment.
 */
#include "platform/registry/key_handle.h"

#include "platform/base/atomic_file.h"
#include "platform/base/file_stamp.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/store_locations.h"
#include "platform/registry/tests/registry_fixture.h"
#include "testsupport/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace tallyfox::registry {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class KeyHandleTest : public RegistryFixture {
 protected:
  // EXPECT keeps the test going if Create fails; the handle returned is then whatever Create left
  // in it.
  static KeyHandle CreateKey(RootKey root, const QString& path) {
    KeyHandle key;
    EXPECT_EQ(KeyHandle::Predefined(root).Create(path, access::kAllAccess, key), Status::Ok) << path.toStdString();
    return key;
  }
  // Two bytes per UTF-16 code unit in host byte order and no terminating zero, so Sz("Job:") is 8
  // bytes.
  static QByteArray Sz(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
};

TEST_F(KeyHandleTest, NamesIgnoreCaseAndKeepIt) {
  const KeyHandle key = CreateKey(RootKey::CurrentUser, "Software\\Quenbridge\\TallyfoxXL");
  // This name differs only in case, so it replaces the first value's data, while the stored name
  // keeps its first spelling.
  ASSERT_EQ(key.SetValue(u"Report Title 1", value_type::kSz, Sz("Project:")), Status::Ok);
  ASSERT_EQ(key.SetValue(u"REPORT TITLE 1", value_type::kSz, Sz("Job:")), Status::Ok);
  ASSERT_EQ(key.SetValue(u"Units", value_type::kDword, QByteArray("\2\0\0\0", 4)), Status::Ok);
  KeyHandle again;
  ASSERT_EQ(KeyHandle::Predefined(RootKey::CurrentUser).Open(u"software\\QUENBRIDGE\\tallyfoxxl", access::kRead, again),
            Status::Ok);
  Value value;
  ASSERT_EQ(again.QueryValue(u"report title 1", value), Status::Ok);
  // A query in any case returns the name as first written.
  EXPECT_EQ(value.name, "Report Title 1");
  EXPECT_EQ(value.data, Sz("Job:"));
  QStringList names;
  ASSERT_EQ(again.ValueNames(names), Status::Ok);
  // The second SetValue made no new name: there are two values, not three.
  EXPECT_EQ(names, QStringList({"Report Title 1", "Units"}));
  CreateKey(RootKey::CurrentUser, "software\\quenbridge\\TallyfoxXL\\buttons");
  CreateKey(RootKey::CurrentUser, "Software\\Quenbridge\\TallyfoxXL\\Cursor");
  ASSERT_EQ(again.SubKeyNames(names), Status::Ok);
  // Each subkey keeps the case it was created with, whatever case the parent path used.
  EXPECT_EQ(names, QStringList({"buttons", "Cursor"}));
  KeyInfo info;
  ASSERT_EQ(again.Info(info), Status::Ok);
  // MaxValueLen 14 is the length of "Report Title 1" in characters; MaxDataLen 8 is Sz("Job:"),
  // longer than Units' 4 bytes, and the replaced "Project:" no longer counts.
  EXPECT_EQ(info.NumSubKeys, 2);
  EXPECT_EQ(info.NumValues, 2);
  EXPECT_EQ(info.MaxValueLen, 14);
  EXPECT_EQ(info.MaxDataLen, 8);
}

// Opens look in the user's Software\Classes before the machine's, so Shared resolves to the user's
// copy, and subkey names list the user's keys before those only the machine has, each name once.
TEST_F(KeyHandleTest, ClassesRootMergesUserOverMachine) {
  CreateKey(RootKey::LocalMachine, "Software\\Classes\\Excel.Application\\CurVer")
      .SetValue(u"", value_type::kSz, Sz("Excel.Application.16"));
  CreateKey(RootKey::LocalMachine, "Software\\Classes\\Shared").SetValue(u"", value_type::kSz, Sz("machine"));
  CreateKey(RootKey::CurrentUser, "Software\\Classes\\Shared").SetValue(u"", value_type::kSz, Sz("user"));
  CreateKey(RootKey::CurrentUser, "Software\\Classes\\UserOnly");

  const KeyHandle classes = KeyHandle::Predefined(RootKey::ClassesRoot);
  KeyHandle key;
  Value value;
  // The path is given in other case and found only in the machine's store.
  ASSERT_EQ(classes.Open(u"excel.application\\curver", access::kRead, key), Status::Ok);
  ASSERT_EQ(key.QueryValue(u"", value), Status::Ok);
  EXPECT_EQ(value.data, Sz("Excel.Application.16"));
  ASSERT_EQ(classes.Open(u"Shared", access::kAllAccess, key), Status::Ok);
  ASSERT_EQ(key.QueryValue(u"", value), Status::Ok);
  EXPECT_EQ(value.data, Sz("user"));
  QStringList names;
  ASSERT_EQ(classes.SubKeyNames(names), Status::Ok);
  // Shared is in both stores but appears once.
  EXPECT_EQ(names, QStringList({"Shared", "UserOnly", "Excel.Application"}));

  // Values go to the copy that is seen; new keys below the machine's copy
  // unless their parent is the user's.
  ASSERT_EQ(key.SetValue(u"Written", value_type::kDword, QByteArray(4, '\0')), Status::Ok);
  // The earlier SetValue went through the handle opened on Shared and so reached the user's copy.
  // CLSID exists in neither store, so it is made below the machine's Software\Classes;
  // UserOnly\Child goes to the user's, because UserOnly is only there.
  ASSERT_EQ(classes.Create(u"CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32", access::kAllAccess, key),
            Status::Ok);
  ASSERT_EQ(classes.Create(u"UserOnly\\Child", access::kAllAccess, key), Status::Ok);
  KeyHandle probe;
  const KeyHandle user = KeyHandle::Predefined(RootKey::CurrentUser);
  const KeyHandle machine = KeyHandle::Predefined(RootKey::LocalMachine);
  EXPECT_EQ(user.Open(u"Software\\Classes\\Shared", access::kRead, probe), Status::Ok);
  EXPECT_EQ(probe.QueryValue(u"Written", value), Status::Ok);
  EXPECT_EQ(machine.Open(u"Software\\Classes\\CLSID\\{259EB433-2699-4D2C-A252-901C33020269}", access::kRead, probe),
            Status::Ok);
  EXPECT_EQ(user.Open(u"Software\\Classes\\CLSID", access::kRead, probe), Status::NotFound);
  EXPECT_EQ(user.Open(u"Software\\Classes\\UserOnly\\Child", access::kRead, probe), Status::Ok);

  // DeleteTree through the view, with the name in other case, removes Shared so that neither store
  // still shows it.
  ASSERT_EQ(classes.DeleteTree(u"shared"), Status::Ok);
  EXPECT_EQ(classes.Open(u"Shared", access::kRead, probe), Status::NotFound);
}

// A class's keys below HKEY_CLASSES_ROOT, as a registration merges them.
KeyNode ClassKeys(const QByteArray& path) {
  // The root has no name: CLSID\{...}\InprocServer32 holds the given server path and a threading
  // model, and the ProgID key's CLSID subkey names the class.
  KeyNode root;
  KeyNode& clsid = root.subkeys.emplace_back(KeyNode{"CLSID", access::kAllAccess, {}, {}});
  KeyNode& cls = clsid.subkeys.emplace_back(KeyNode{"{259EB433-2699-4D2C-A252-901C33020269}", access::kAllAccess, {}, {}});
  cls.values.push_back(Value{"", value_type::kSz, "Tallyfox"});
  KeyNode& server = cls.subkeys.emplace_back(KeyNode{"InprocServer32", access::kAllAccess, {}, {}});
  server.values.push_back(Value{"", value_type::kSz, path});
  server.values.push_back(Value{"ThreadingModel", value_type::kSz, "Apartment"});
  KeyNode& progId = root.subkeys.emplace_back(KeyNode{"Tallyfox.Control", access::kAllAccess, {}, {}});
  progId.subkeys.push_back(KeyNode{"CLSID", access::kAllAccess, {{"", value_type::kSz, "{259EB433}"}}, {}});
  return root;
}

// Each case first resets both stores to empty trees, then counts the atomic renames with the
// before-rename hook, which is how many store files Merge wrote. With no CLSID anywhere, both
// parts go to the machine's store: one write. With the user's CLSID present, the class goes there,
// and the ProgID, which exists only in the machine's store, stays there: two writes.
TEST_F(KeyHandleTest, MergeWritesEachStoreOnceWhereCreateWouldPutTheKeys) {
  struct Case {
    const char* what;
    bool userHasClsid;
    int writes;
  };
  for (const Case& c : {Case{"nothing yet: all in the machine's store", false, 1},
                        Case{"the user's CLSID takes the class, the machine the ProgID", true, 2}}) {
    SCOPED_TRACE(c.what);
    for (const RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
      // The store folder may not exist yet, so it is made before the empty store is written.
      const QString file = *HiveFile(root);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
      ASSERT_TRUE(WriteFileAtomically(file, WriteStoreFile(KeyNode{})));
    }
    if (c.userHasClsid) CreateKey(RootKey::CurrentUser, "Software\\Classes\\CLSID");
    // The ProgID already exists in the machine's store, with a default value that the merged tree
    // does not set.
    CreateKey(RootKey::LocalMachine, "Software\\Classes\\Tallyfox.Control").SetValue(u"", value_type::kSz, "Old");

    int writes = 0;
    // The hook captures writes by reference and runs just before each rename; it is cleared at
    // once, so later writes neither count nor touch a variable that has gone out of scope.
    SetBeforeRenameHook([&writes](const QString&) { ++writes; });
    const Status merged = KeyHandle::Predefined(RootKey::ClassesRoot).Merge(ClassKeys("/lib/a.so"), access::kAllAccess);
    SetBeforeRenameHook(nullptr);
    ASSERT_EQ(merged, Status::Ok);
    EXPECT_EQ(writes, c.writes);

    const KeyHandle classStore = KeyHandle::Predefined(c.userHasClsid ? RootKey::CurrentUser : RootKey::LocalMachine);
    KeyHandle key;
    Value value;
    ASSERT_EQ(classStore.Open(u"Software\\Classes\\CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32",
                              access::kRead, key),
              Status::Ok);
    // A query in lower case finds ThreadingModel, written as the tree spells it.
    ASSERT_EQ(key.QueryValue(u"threadingmodel", value), Status::Ok);
    EXPECT_EQ(value.data, "Apartment");
    ASSERT_EQ(key.QueryValue(u"", value), Status::Ok);
    EXPECT_EQ(value.data, "/lib/a.so");
    ASSERT_EQ(KeyHandle::Predefined(RootKey::LocalMachine).Open(u"Software\\Classes\\Tallyfox.Control", access::kRead, key),
              Status::Ok);
    QStringList names;
    ASSERT_EQ(key.SubKeyNames(names), Status::Ok);
    EXPECT_EQ(names, QStringList{"CLSID"});
    ASSERT_EQ(key.QueryValue(u"", value), Status::Ok);
    EXPECT_EQ(value.data, "Old");  // a value the tree does not name stays

    // Merged again, values are replaced, not added.
    ASSERT_EQ(KeyHandle::Predefined(RootKey::ClassesRoot).Merge(ClassKeys("/lib/b.so"), access::kAllAccess), Status::Ok);
    ASSERT_EQ(classStore.Open(u"Software\\Classes\\CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32",
                              access::kRead, key),
              Status::Ok);
    // After the second merge there are still two value names, with the server path replaced.
    ASSERT_EQ(key.ValueNames(names), Status::Ok);
    EXPECT_EQ(names, QStringList({"", "ThreadingModel"}));
    ASSERT_EQ(key.QueryValue(u"", value), Status::Ok);
    EXPECT_EQ(value.data, "/lib/b.so");
  }
}

// Tallyfox.Control grants only reading in the machine's store, so the merge is refused as a whole.
TEST_F(KeyHandleTest, AMergeThatIsRefusedChangesNothing) {
  CreateKey(RootKey::LocalMachine, "Software\\Classes\\Tallyfox.Control").SetGrantedAccess(access::kRead);
  const QString machine = *HiveFile(RootKey::LocalMachine);
  const QByteArray before = ReadFileBytes(machine);
  EXPECT_EQ(KeyHandle::Predefined(RootKey::ClassesRoot).Merge(ClassKeys("/lib/a.so"), access::kAllAccess),
            Status::AccessDenied);
  // The machine's file is unchanged byte for byte, so no part of the tree, CLSID included, was
  // written before the refusal.
  EXPECT_EQ(ReadFileBytes(machine), before);
  KeyHandle reader;
  ASSERT_EQ(KeyHandle::Predefined(RootKey::ClassesRoot).Open(u"", access::kRead, reader), Status::Ok);
  // A handle opened for reading cannot merge either, whatever access is asked for the merged keys.
  EXPECT_EQ(reader.Merge(ClassKeys("/lib/a.so"), access::kAllAccess), Status::AccessDenied);
}

TEST_F(KeyHandleTest, AccessIsCheckedAsTheKeyGrantsIt) {
  // The key grants only read and set-value, so asking for all access through Open or Create fails,
  // as do creating a subkey below it and deleting it.
  const KeyHandle parameters = CreateKey(RootKey::LocalMachine, "SYSTEM\\Parameters");
  ASSERT_EQ(parameters.SetGrantedAccess(access::kRead | access::kSetValue), Status::Ok);
  const KeyHandle machine = KeyHandle::Predefined(RootKey::LocalMachine);
  KeyHandle key;
  EXPECT_EQ(machine.Open(u"system\\parameters", access::kAllAccess, key), Status::AccessDenied);
  EXPECT_EQ(machine.Create(u"system\\parameters", access::kAllAccess, key), Status::AccessDenied);
  EXPECT_EQ(machine.Create(u"system\\parameters\\Sub", access::kAllAccess, key), Status::AccessDenied);
  EXPECT_EQ(machine.DeleteTree(u"System\\Parameters"), Status::AccessDenied);
  // Asking for no more than the key grants succeeds, and the handle then holds only what was asked
  // for.
  ASSERT_EQ(machine.Open(u"system\\parameters", access::kQueryValue | access::kSetValue, key), Status::Ok);
  EXPECT_EQ(key.SetValue(u"IRPStackSize", value_type::kDword, QByteArray("\x0f\0\0\0", 4)), Status::Ok);
  QStringList names;
  EXPECT_EQ(key.SubKeyNames(names), Status::AccessDenied);  // not asked for at the open
  KeyHandle reader;
  ASSERT_EQ(machine.Open(u"system\\parameters", access::kRead, reader), Status::Ok);
  // A read-only handle can neither set a value nor change the key's granted access.
  EXPECT_EQ(reader.SetValue(u"IRPStackSize", value_type::kDword, QByteArray(4, '\0')), Status::AccessDenied);
  EXPECT_EQ(reader.SetGrantedAccess(access::kAllAccess), Status::AccessDenied);
}

// DeleteTree refuses an empty path, a lone backslash and two backslashes with InvalidParameter, on
// a root key and on a subkey alike, and Software\Keep is still there afterwards.
TEST_F(KeyHandleTest, RefusesToDeleteAKeyThroughAnEmptyPath) {
  const KeyHandle key = CreateKey(RootKey::CurrentUser, "Software\\Keep");
  const KeyHandle user = KeyHandle::Predefined(RootKey::CurrentUser);
  for (const QString& path : {QString(), QString("\\"), QString("\\\\")}) {
    EXPECT_EQ(user.DeleteTree(path), Status::InvalidParameter);
    EXPECT_EQ(key.DeleteTree(path), Status::InvalidParameter);
  }
  KeyHandle probe;
  EXPECT_EQ(user.Open(u"Software\\Keep", access::kRead, probe), Status::Ok);
  // PerformanceData has no store file, and its predefined handle is not valid.
  EXPECT_EQ(KeyHandle::Predefined(RootKey::PerformanceData).IsValid(), false);
}

// A file written behind the handles' back is what the next open sees: Other appears, and
// Software\A, created earlier, is gone.
TEST_F(KeyHandleTest, SeesAnotherProcessesChangeAndKeepsACorruptStore) {
  const KeyHandle key = CreateKey(RootKey::CurrentUser, "Software\\A");
  const QString file = *HiveFile(RootKey::CurrentUser);
  KeyNode root;
  root.subkeys.push_back(KeyNode{"Other", access::kAllAccess, {}, {}});
  ASSERT_TRUE(WriteFileAtomically(file, WriteStoreFile(root)));
  const KeyHandle user = KeyHandle::Predefined(RootKey::CurrentUser);
  KeyHandle probe;
  EXPECT_EQ(user.Open(u"Other", access::kRead, probe), Status::Ok);
  EXPECT_EQ(user.Open(u"Software\\A", access::kRead, probe), Status::NotFound);

  // A store that fails to parse makes opens and creates report Corrupt, and no write replaces the
  // file.
  ASSERT_TRUE(WriteFileBytes(file, "{ not a store"));
  EXPECT_EQ(user.Open(u"Other", access::kRead, probe), Status::Corrupt);
  EXPECT_EQ(user.Create(u"New", access::kAllAccess, probe), Status::Corrupt);
  EXPECT_EQ(ReadFileBytes(file), QByteArray("{ not a store"));
}

// The data of Sz("1") is stored as 3100, so the other writer's edit makes it Sz("2") without
// changing the file's size, and its time is set back so that FileStamp::Of reads the same stamp.
// SetValue must still read the file again, or the "2" would be lost.
TEST_F(KeyHandleTest, AChangeStartsFromTheFileOnDiskThoughItsStampRepeats) {
  const KeyHandle key = CreateKey(RootKey::CurrentUser, "Software\\A");
  ASSERT_EQ(key.SetValue(u"Count", value_type::kSz, Sz("1")), Status::Ok);
  const QString file = *HiveFile(RootKey::CurrentUser);
  const QByteArray before = ReadFileBytes(file);
  const FileStamp stamp = FileStamp::Of(file);
  // Another writer's change of the same size, in place, its time set back.
  QByteArray after = before;
  // Same length before and after, so the file's size does not reveal the change.
  after.replace("\"data\": \"3100\"", "\"data\": \"3200\"");
  ASSERT_NE(after, before);
  QFile inPlace(file);
  ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
  ASSERT_EQ(inPlace.write(after), after.size());
  inPlace.close();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
  // The access time is kept; the modification time is the stamp's nanoseconds split into seconds
  // and remainder, e.g. 1500000000123 ns gives 1500 s and 123 ns.
  const timespec times[2] = {info.st_atim, {static_cast<time_t>(stamp.modifiedNs / 1000000000),
                                            static_cast<long>(stamp.modifiedNs % 1000000000)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
  ASSERT_EQ(FileStamp::Of(file), stamp);

  // This write starts from the edited file, not a cached copy, so Count reads 2 and Other is there
  // too.
  ASSERT_EQ(key.SetValue(u"Other", value_type::kSz, Sz("x")), Status::Ok);
  Value value;
  ASSERT_EQ(key.QueryValue(u"Count", value), Status::Ok);
  EXPECT_EQ(value.data, Sz("2"));
  ASSERT_EQ(key.QueryValue(u"Other", value), Status::Ok);
}

// EXPECT_EXIT runs the block in a child process, where the hook exits just before the new store is
// renamed into place.
TEST_F(KeyHandleTest, CrashBeforeRenameLeavesOldStoreIntact) {
  CreateKey(RootKey::CurrentUser, "Software\\Before");
  const QString file = *HiveFile(RootKey::CurrentUser);
  const QByteArray before = ReadFileBytes(file);
  EXPECT_EXIT(
      {
        SetBeforeRenameHook([](const QString&) { ::_exit(3); });
        CreateKey(RootKey::CurrentUser, "Software\\After");
      },
      testing::ExitedWithCode(3), "");
  // The parent sees the old bytes, and Software\After was never stored.
  EXPECT_EQ(ReadFileBytes(file), before);
  KeyHandle probe;
  EXPECT_EQ(KeyHandle::Predefined(RootKey::CurrentUser).Open(u"Software\\After", access::kRead, probe),
            Status::NotFound);
}

// Three forked children each create ten keys with one value apiece in the same user store; any
// lost update would leave fewer than 30 names.
TEST_F(KeyHandleTest, WritersInSeveralProcessesLoseNoUpdate) {
  constexpr int kProcesses = 3;
  constexpr int kKeysEach = 10;
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status instead of gtest assertions, which the parent
    // would not see; the parent checks each status.
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < kKeysEach; ++i) {
        KeyHandle key;
        ok = ok && KeyHandle::Predefined(RootKey::CurrentUser)
                           .Create(QStringLiteral("Software\\Concurrent\\%1-%2").arg(process).arg(i),
                                   access::kAllAccess, key) == Status::Ok;
        ok = ok && key.SetValue(u"Writer", value_type::kDword, QByteArray(4, static_cast<char>(process))) == Status::Ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  KeyHandle concurrent;
  ASSERT_EQ(KeyHandle::Predefined(RootKey::CurrentUser).Open(u"Software\\Concurrent", access::kRead, concurrent),
            Status::Ok);
  QStringList names;
  ASSERT_EQ(concurrent.SubKeyNames(names), Status::Ok);
  // 3 processes times 10 keys each gives 30 subkeys.
  EXPECT_EQ(names.size(), kProcesses * kKeysEach);
}

// The folders are read at each HiveFile call, so setting the variables changes the very next
// result.
TEST(StoreLocations, ComeFromTheEnvironment) {
  qputenv("XDG_CONFIG_HOME", "/tmp/config-home");
  qputenv("TALLYFOX_MACHINE_REGISTRY", "/tmp/machine-registry");
  EXPECT_EQ(HiveFile(RootKey::CurrentUser), QString("/tmp/config-home/tallyfox/registry/HKEY_CURRENT_USER.json"));
  EXPECT_EQ(HiveFile(RootKey::LocalMachine), QString("/tmp/machine-registry/HKEY_LOCAL_MACHINE.json"));
  EXPECT_EQ(HiveFile(RootKey::Users), QString("/tmp/machine-registry/HKEY_USERS.json"));
  EXPECT_EQ(HiveFile(RootKey::CurrentConfig), QString("/tmp/machine-registry/HKEY_CURRENT_CONFIG.json"));
  EXPECT_FALSE(HiveFile(RootKey::ClassesRoot));
  // With the variable unset, the machine hives fall back to kDefaultMachineFolder.
  qunsetenv("TALLYFOX_MACHINE_REGISTRY");
  EXPECT_EQ(HiveFile(RootKey::LocalMachine), QString("/var/lib/quenbridge/registry/HKEY_LOCAL_MACHINE.json"));
  // Unset at the end, so later tests in the process do not inherit the folder.
  qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tallyfox::registry
