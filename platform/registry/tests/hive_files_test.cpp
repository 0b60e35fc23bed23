/*
 * Tests saving a subtree of keys to a hive file and restoring it into another key, loading a file
 * as a key of its own below HKEY_USERS or HKEY_LOCAL_MACHINE, replacing a whole hive with a file's
 * keys, and connecting to this computer. SetUp fills the user hive with a key holding values of
 * each kind, a subkey and a read-only subkey. Every test then works from that tree. TreeOf and
 * Written turn a key into store-file bytes, so two trees are compared whole.
 */
#include "platform/registry/hive_files.h"
#include "platform/registry/registry.h"

#include "platform/registry/tests/registry_fixture.h"

#include <QFile>
#include <QSysInfo>

#include <array>

namespace tallyfox::registry {
namespace {

class HiveFilesTest : public RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    // HKEY_CURRENT_USER\Software\Quenbridge with values of each kind, a
    // subkey and a subkey that grants reading only.
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Quenbridge", true));
    registry.WriteString("Name", "Tallyfox");
    registry.WriteInteger("Count", 7);
    const std::array<std::byte, 2> bytes{std::byte{1}, std::byte{2}};
    registry.WriteBinaryData("Blob", bytes);
    // A path without a leading backslash is taken below the key now open, so Options lands under
    // Software\Quenbridge; the leading backslash on the next call starts again from the root key.
    ASSERT_TRUE(registry.OpenKey("Options", true));
    registry.WriteExpandString("Path", "%HOME%");
    ASSERT_TRUE(registry.OpenKey("\\Software\\Quenbridge\\Locked", true));
    // Locked grants only reading, and the restore test checks that this grant survives a save and
    // a restore.
    ASSERT_EQ(registry.CurrentKey().SetGrantedAccess(access::kRead), Status::Ok);
  }

  // Paths inside the fixture's folder dir_, so every file a test makes stays there.
  QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // The tree of a key of HKEY_CURRENT_USER as it is seen.
  static KeyNode TreeOf(RootKey root, const QString& key) {
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; a
    // failed open is recorded with the key's path, and the comparison that follows fails as well.
    KeyHandle handle;
    EXPECT_EQ(KeyHandle::Predefined(root).Open(key, access::kRead, handle), Status::Ok) << key.toStdString();
    KeyNode tree;
    EXPECT_EQ(handle.Snapshot(tree), Status::Ok);
    return tree;
  }
  // Serialising both trees with WriteStoreFile lets a test compare them as one byte array.
  static QByteArray Written(const KeyNode& tree) { return WriteStoreFile(tree); }
  // An ASSERT in this void helper returns only from the helper, so the test goes on even after the
  // file fails to open.
  void Write(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

TEST_F(HiveFilesTest, ASavedSubtreeIsRestoredIntoAnotherKey) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("Software", false));
  // Software is open, so "Quenbridge" is taken relative to it.
  ASSERT_TRUE(registry.SaveKey("Quenbridge", File("saved.hive")));
  EXPECT_FALSE(registry.SaveKey("Quenbridge", File("saved.hive")));  // never over a file
  // Saving a key that does not exist fails and leaves no file behind.
  EXPECT_FALSE(registry.SaveKey("Missing", File("missing.hive")));
  EXPECT_FALSE(QFile::exists(File("missing.hive")));
  KeyNode saved;
  ASSERT_EQ(ReadHiveFile(File("saved.hive"), saved), Status::Ok);

  // Copy\Old gets a value before the restore, so the test can see that RestoreKey replaces the
  // key's whole contents instead of merging into them.
  ASSERT_TRUE(registry.OpenKey("\\Software\\Copy\\Old", true));
  registry.WriteString("Stale", "gone after the restore");
  ASSERT_TRUE(registry.RestoreKey("\\Software\\Copy", File("saved.hive")));
  const KeyNode original = TreeOf(RootKey::CurrentUser, "Software\\Quenbridge");
  const KeyNode copy = TreeOf(RootKey::CurrentUser, "Software\\Copy");
  // Equal bytes show that the copy holds the same values and subkeys as the original.
  EXPECT_EQ(Written(copy), Written(original));
  EXPECT_EQ(copy.FindSubKey(u"Locked")->access, access::kRead);
  // Old was under Copy before the restore and is gone afterwards.
  EXPECT_EQ(copy.FindSubKey(u"Old"), nullptr);
  ASSERT_TRUE(registry.OpenKey("\\Software\\Copy\\Options", false));
  EXPECT_EQ(registry.ReadString("Path"), "%HOME%");
}

TEST_F(HiveFilesTest, FilesThatAreNoHiveAreRefusedAndChangeNothing) {
  // Each candidate is refused by both RestoreKey and LoadKey: plain text, one byte over
  // kMaxHiveFileSize, a missing file, /dev/zero and a folder.
  Write(File("text.hive"), "not a hive");
  Write(File("big.hive"), QByteArray(kMaxHiveFileSize + 1, ' '));
  const QByteArray before = Written(TreeOf(RootKey::CurrentUser, "Software\\Quenbridge"));
  Registry registry;
  for (const QString& file : {File("text.hive"), File("big.hive"), File("none.hive"), QString("/dev/zero"), dir_.path()}) {
    EXPECT_FALSE(registry.RestoreKey("Software\\Quenbridge", file)) << file.toStdString();
    registry.SetRootKey(RootKey::Users);
    // LoadKey accepts a missing file as an empty hive (see the next test), so the missing file is
    // swapped for the text file here.
    EXPECT_FALSE(registry.LoadKey("Loaded", file == File("none.hive") ? File("text.hive") : file))
        << file.toStdString();
    registry.SetRootKey(RootKey::CurrentUser);
  }
  // After every refusal, the restored key is byte for byte what it was.
  EXPECT_EQ(Written(TreeOf(RootKey::CurrentUser, "Software\\Quenbridge")), before);
  KeyNode tree;
  // /dev/zero exists but holds no store, so it reads as Corrupt, while a missing file reads as
  // NotFound.
  EXPECT_EQ(ReadHiveFile("/dev/zero", tree), Status::Corrupt);
  EXPECT_EQ(ReadHiveFile(File("none.hive"), tree), Status::NotFound);
}

TEST_F(HiveFilesTest, ALoadedHiveIsAKeyOfItsOwnFileUntilItIsUnloaded) {
  Registry user;
  ASSERT_TRUE(user.SaveKey("\\Software\\Quenbridge", File("loaded.hive")));
  Registry users;
  users.SetRootKey(RootKey::Users);
  // A leading backslash in the name is accepted; the next call, with the same name in other case,
  // shows that names ignore case.
  ASSERT_TRUE(users.LoadKey("\\Tallyfox Hive", File("loaded.hive")));
  EXPECT_FALSE(users.LoadKey("tallyfox hive", File("other.hive")));  // the name is taken
  EXPECT_FALSE(users.LoadKey("Second", File("loaded.hive")));        // the file is in use
  // A root key's own store file cannot be loaded as a hive either.
  EXPECT_FALSE(users.LoadKey("Own", *HiveFile(RootKey::LocalMachine)));
  // The name must be a single key right below the root key.
  EXPECT_FALSE(users.LoadKey("A\\B", File("other.hive")));
  EXPECT_FALSE(user.LoadKey("Loaded", File("other.hive")));  // only below HKEY_USERS and HKEY_LOCAL_MACHINE

  // An empty path opens the root key itself, HKEY_USERS here, and its only subkey is the loaded
  // hive.
  EXPECT_TRUE(users.OpenKey("", false));
  EXPECT_EQ(users.GetKeyNames(), QStringList{"Tallyfox Hive"});
  ASSERT_TRUE(users.OpenKey("Tallyfox Hive\\Options", false));
  EXPECT_EQ(users.ReadString("Path"), "%HOME%");
  // Keys and values made inside the hive go to loaded.hive, as the read of that file below shows.
  ASSERT_TRUE(users.OpenKey("\\Tallyfox Hive\\New", true));
  users.WriteString("Added", "in the hive's file");
  // The root of a loaded hive cannot be deleted as a key; only UnLoadKey removes it.
  EXPECT_FALSE(users.DeleteKey("\\Tallyfox Hive"));

  KeyNode file;
  ASSERT_EQ(ReadHiveFile(File("loaded.hive"), file), Status::Ok);
  ASSERT_NE(file.Find({"New"}), nullptr);
  EXPECT_NE(file.Find({"New"})->FindValue(u"Added"), nullptr);
  KeyNode usersHive;
  ASSERT_EQ(ReadHiveFile(*HiveFile(RootKey::Users), usersHive), Status::NotFound);  // nothing written there

  // Unloading removes the key but keeps the file, and a second unload finds nothing to remove.
  ASSERT_TRUE(users.UnLoadKey("Tallyfox Hive"));
  EXPECT_FALSE(users.UnLoadKey("Tallyfox Hive"));
  EXPECT_FALSE(users.KeyExists("\\Tallyfox Hive"));
  EXPECT_TRUE(QFile::exists(File("loaded.hive")));

  // A missing file is an empty hive, written at its first change.
  Registry machine;
  machine.SetRootKey(RootKey::LocalMachine);
  // HKEY_LOCAL_MACHINE also takes loaded hives; the file is not made when the hive is loaded.
  ASSERT_TRUE(machine.LoadKey("Fresh", File("fresh.hive")));
  EXPECT_FALSE(QFile::exists(File("fresh.hive")));
  // The first change creates the hive's file.
  ASSERT_TRUE(machine.OpenKey("Fresh\\Key", true));
  EXPECT_TRUE(QFile::exists(File("fresh.hive")));
  EXPECT_TRUE(machine.UnLoadKey("Fresh"));
}

TEST_F(HiveFilesTest, ReplaceKeyPutsAFilesKeysInPlaceOfAWholeHive) {
  Registry user;
  ASSERT_TRUE(user.SaveKey("\\Software\\Quenbridge\\Options", File("options.hive")));
  ASSERT_TRUE(user.SaveKey("\\Software\\Quenbridge", File("all.hive")));
  Registry users;
  users.SetRootKey(RootKey::Users);
  ASSERT_TRUE(users.LoadKey("Hive", File("all.hive")));
  // The loaded hive's bytes before the replace, to check against the backup.
  const QByteArray before = Written(TreeOf(RootKey::Users, "Hive"));

  EXPECT_FALSE(users.ReplaceKey("Hive\\Options", File("options.hive"), File("backup.hive")));  // not a hive's root
  // A missing replacement file is refused.
  EXPECT_FALSE(users.ReplaceKey("Hive", File("missing.hive"), File("backup.hive")));
  // On success, the hive's former contents go to backup.hive, which must not exist yet.
  ASSERT_TRUE(users.ReplaceKey("Hive", File("options.hive"), File("backup.hive")));
  EXPECT_FALSE(users.ReplaceKey("Hive", File("options.hive"), File("backup.hive")));  // never over a backup

  ASSERT_TRUE(users.OpenKey("\\Hive", false));
  // The hive's root now holds what Options held: the Path value and no subkeys.
  EXPECT_EQ(users.ReadString("Path"), "%HOME%");
  EXPECT_TRUE(users.GetKeyNames().isEmpty());
  KeyNode backup;
  ASSERT_EQ(ReadHiveFile(File("backup.hive"), backup), Status::Ok);
  // The backup is byte for byte the hive as it was before the replace.
  EXPECT_EQ(Written(backup), before);

  // A root key's own hive.
  ASSERT_TRUE(user.OpenKey("\\", false));
  // With the user's root key open, an empty path replaces HKEY_CURRENT_USER's own store; restoring
  // its backup then brings Software back with all its keys.
  ASSERT_TRUE(user.ReplaceKey("", File("options.hive"), File("user-backup.hive")));
  EXPECT_FALSE(user.KeyExists("\\Software"));
  ASSERT_TRUE(user.RestoreKey("\\", File("user-backup.hive")));
  EXPECT_TRUE(user.KeyExists("\\Software\\Quenbridge\\Locked"));
  EXPECT_TRUE(users.UnLoadKey("Hive"));
}

// An empty name, this computer's host name with or without leading backslashes or in upper case,
// and localhost all connect and leave HKEY_CURRENT_USER as the root key.
TEST_F(HiveFilesTest, RegistryConnectReachesThisComputerOnly) {
  const QString host = QSysInfo::machineHostName();
  for (const QString& name : {QString(), QString("\\\\") + host, host.toUpper(), QString("\\\\localhost")}) {
    Registry registry;
    EXPECT_TRUE(registry.RegistryConnect(name)) << name.toStdString();
    EXPECT_EQ(registry.RootKey(), RootKey::CurrentUser);
    ASSERT_TRUE(registry.OpenKey("Software\\Quenbridge", false));
    EXPECT_EQ(registry.ReadString("Name"), "Tallyfox");
  }
  Registry registry;
  registry.SetRootKey(RootKey::LocalMachine);
  // An unknown computer is refused, and the root key that was set before stays.
  EXPECT_FALSE(registry.RegistryConnect("\\\\no-such-computer.invalid"));
  EXPECT_EQ(registry.RootKey(), RootKey::LocalMachine);
}

}  // namespace
}  // namespace tallyfox::registry
