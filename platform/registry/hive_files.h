#pragma once
// Hive files: a key's subtree kept in a file of the store's own format
// (key_tree.h), the root of the file standing for the key itself. SaveKey
// writes one, RestoreKey copies one into a key, LoadHive makes one a key of
// its own below HKEY_USERS or HKEY_LOCAL_MACHINE (changes then go to the
// file), ReplaceHive puts one's content in place of a whole hive's.
//
// A hive file is outside input: it must be a regular file of at most
// kMaxHiveFileSize bytes that reads as a store, or it is refused with
// Status::Corrupt (IoFailed when it cannot be read) and nothing changes.

#include "platform/registry/key_handle.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/registry_types.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace tallyfox::registry {

constexpr std::int64_t kMaxHiveFileSize = 64 * 1024 * 1024;

// Reads a hive file; NotFound when it does not exist.
Status ReadHiveFile(const QString& fileName, KeyNode& root);

// Writes the key's subtree to a new file: AlreadyExists when the file is
// there already.
Status SaveKeyToFile(const KeyHandle& key, const QString& fileName);
// Replaces the key's values and subkeys with those of the file.
Status RestoreKeyFromFile(const KeyHandle& key, const QString& fileName);

// Makes the file the key root\name (one key name, not yet a subkey of the
// root): InvalidParameter for another root or name, AlreadyExists when the
// root has that subkey, SharingViolation when the file is a hive already. A
// missing file is an empty hive, written at its first change.
Status LoadHive(RootKey root, QStringView name, const QString& fileName);
// Removes the loaded hive root\name; its file stays as it is.
Status UnloadHive(RootKey root, QStringView name);

// With `key` the root of a hive (a root key that has a store file, or a
// loaded hive): copies the hive's file to `backupFile` (which must not
// exist), then gives the hive the keys of `newFile`; both take effect at
// once.
Status ReplaceHive(const KeyHandle& key, const QString& newFile, const QString& backupFile);

}  // namespace tallyfox::registry
