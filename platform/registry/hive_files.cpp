/*
 * Moves hives between files and keys: reads a hive file under size and type checks, saves a key's
 * snapshot, restores a file into a key, loads or unloads a file as a named hive below a root, and
 * replaces a whole hive after backing it up. Every path that takes a file from outside goes
 * through ReadHiveFile before anything changes. LoadHive and ReplaceHive consult the root stores
 * (HiveFile) and the table of loaded hives: the first so that one file never serves as two hives,
 * the second to find the store behind a hive's root key.
 */
#include "platform/registry/hive_files.h"

#include "platform/base/atomic_file.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/loaded_hives.h"
#include "platform/registry/store_locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace tallyfox::registry {
namespace {

QString CleanPath(const QString& fileName) { return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()); }

// A dangling symbolic link counts as present, so a save or backup refuses it as it would a file.
bool Exists(const QString& fileName) {
  const QFileInfo info(fileName);
  return info.exists() || info.isSymLink();
}

// Whether the file is a store of the registry already.
bool InUseAsHive(const QString& fileName) {
  // Compares cleaned absolute paths, so "a/../hive" and "hive" name the same file. Files loaded as
  // hives are checked as well.
  const QString path = CleanPath(fileName);
  for (const RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users, RootKey::CurrentConfig}) {
    if (CleanPath(*HiveFile(root)) == path) return true;
  }
  return IsLoadedHiveFile(fileName);
}

// The store of the hive whose root `key` is, or null.
std::shared_ptr<HiveStore> HiveRootedAt(const KeyHandle& key) {
  // An empty path is a root key; its hive is the root's store file, or null for a root that has
  // none.
  if (key.Path().isEmpty()) {
    const std::optional<QString> file = HiveFile(key.Root());
    return file ? HiveStore::ForFile(*file) : nullptr;
  }
  // Any other key is a hive's root only when it is a single name below a root that takes loaded
  // hives and that name is loaded.
  if (key.Path().size() == 1 && TakesLoadedHives(key.Root())) return LoadedHiveAt(key.Root(), key.Path().front());
  return nullptr;
}

}  // namespace

Status ReadHiveFile(const QString& fileName, KeyNode& root) {
  const QFileInfo info(fileName);
  if (!info.exists()) return Status::NotFound;
  // A device or a pipe could be read without end.
  if (!info.isFile() || info.size() > kMaxHiveFileSize) return Status::Corrupt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return Status::IoFailed;
  // One byte more than it had tells a file that grew meanwhile.
  const QByteArray bytes = file.read(info.size() + 1);
  if (bytes.size() > info.size()) return Status::Corrupt;
  std::optional<KeyNode> read = ReadStoreFile(bytes);
  if (!read) return Status::Corrupt;
  root = std::move(*read);
  return Status::Ok;
}

Status SaveKeyToFile(const KeyHandle& key, const QString& fileName) {
  // Checked before the snapshot, so a file already there is never overwritten.
  if (Exists(fileName)) return Status::AlreadyExists;
  KeyNode tree;
  if (const Status status = key.Snapshot(tree); status != Status::Ok) return status;
  return WriteFileAtomically(fileName, WriteStoreFile(tree)) ? Status::Ok : Status::IoFailed;
}

Status RestoreKeyFromFile(const KeyHandle& key, const QString& fileName) {
  if (!key.IsValid()) return Status::InvalidHandle;
  KeyNode tree;
  if (const Status status = ReadHiveFile(fileName, tree); status != Status::Ok) return status;
  return key.ReplaceContents(tree);
}

Status LoadHive(RootKey root, QStringView name, const QString& fileName) {
  if (!TakesLoadedHives(root) || name.isEmpty() || name.contains(u'\\')) return Status::InvalidParameter;
  KeyHandle existing;
  // Desired access 0 is always granted, so this only tests whether the subkey exists.
  const Status found = KeyHandle::Predefined(root).Open(name, 0, existing);
  if (found == Status::Ok) return Status::AlreadyExists;
  if (found != Status::NotFound) return found;
  if (InUseAsHive(fileName)) return Status::SharingViolation;
  KeyNode tree;
  // The tree is read only to check the file. A missing file passes and becomes an empty hive.
  if (const Status status = ReadHiveFile(fileName, tree); status != Status::Ok && status != Status::NotFound) {
    return status;
  }
  AddLoadedHive(root, name.toString(), HiveStore::ForFile(fileName));
  return Status::Ok;
}

Status UnloadHive(RootKey root, QStringView name) {
  return TakesLoadedHives(root) && RemoveLoadedHive(root, name) ? Status::Ok : Status::InvalidParameter;
}

Status ReplaceHive(const KeyHandle& key, const QString& newFile, const QString& backupFile) {
  if (!key.IsValid()) return Status::InvalidHandle;
  // Both rights are required; either one alone is refused.
  if ((key.Access() & (access::kSetValue | access::kCreateSubKey)) != (access::kSetValue | access::kCreateSubKey)) {
    return Status::AccessDenied;
  }
  const std::shared_ptr<HiveStore> hive = HiveRootedAt(key);
  if (!hive) return Status::InvalidParameter;
  // The backup name is checked before the new file is read, so a refused call reads nothing.
  if (Exists(backupFile)) return Status::AlreadyExists;
  KeyNode replacement;
  if (const Status status = ReadHiveFile(newFile, replacement); status != Status::Ok) return status;
  // Inside Modify, the backup is written from the keys as just reread under the lock. If that
  // write fails, IoFailed stops Modify from saving, and the hive keeps its keys.
  return hive->Modify([&](KeyNode& root) {
    if (!WriteFileAtomically(backupFile, WriteStoreFile(root))) return Status::IoFailed;
    root = replacement;
    return Status::Ok;
  });
}

}  // namespace tallyfox::registry
