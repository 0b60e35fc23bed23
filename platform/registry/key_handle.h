#pragma once
// An open key of the registry store: a root key, a path below it and the
// access rights it was opened with. Every operation works on the store as it
// is at the moment of the call (a key deleted meanwhile gives NotFound).
//
// HKEY_CLASSES_ROOT is a view of HKEY_CURRENT_USER\Software\Classes over
// HKEY_LOCAL_MACHINE\Software\Classes: a key exists when it exists in either,
// its values come from the user's copy when there is one, its subkeys are
// those of both. Values are written to the copy that is seen; new keys go
// below the user's copy when their nearest existing parent has one there,
// else into the machine's.
//
// A hive loaded with LoadHive (hive_files.h) is a key of its own file
// directly below HKEY_USERS or HKEY_LOCAL_MACHINE; it cannot be deleted.
//
// Access is checked as the stores grant it: opening asks for rights the key
// must grant (a key grants all unless its store entry says otherwise), each
// operation needs the matching right in the handle, creating a key needs
// kCreateSubKey granted by its parent, deleting one kDelete granted by it.

#include "platform/registry/registry_types.h"

#include <QStringList>
#include <QStringView>

namespace tallyfox::registry {

struct KeyNode;

// Counts and longest names (in characters) and data (in bytes) of a key.
struct KeyInfo {
  int NumSubKeys = 0;
  int MaxSubKeyLen = 0;
  int NumValues = 0;
  int MaxValueLen = 0;
  int MaxDataLen = 0;
};

namespace access {
constexpr std::uint32_t kWriteDac = 0x40000;
}

class KeyHandle {
 public:
  KeyHandle() = default;
  // A root key with all rights; not valid for roots without a store.
  static KeyHandle Predefined(RootKey root);

  bool IsValid() const { return valid_; }
  RootKey Root() const { return root_; }
  const QStringList& Path() const { return path_; }
  std::uint32_t Access() const { return access_; }

  // Opens or creates (with every missing level) the key `subKey` below this
  // one ("" is this key again) with the rights `desired`.
  Status Open(QStringView subKey, std::uint32_t desired, KeyHandle& result) const;
  Status Create(QStringView subKey, std::uint32_t desired, KeyHandle& result) const;

  Status QueryValue(QStringView name, Value& value) const;
  Status SetValue(QStringView name, std::uint32_t type, const QByteArray& data) const;
  Status DeleteValue(QStringView name) const;
  Status ValueNames(QStringList& names) const;
  Status SubKeyNames(QStringList& names) const;
  Status Info(KeyInfo& info) const;
  // Deletes the subkey with all its subkeys; an empty `subKey` (the key
  // itself, or a whole hive) is refused with InvalidParameter.
  Status DeleteTree(QStringView subKey) const;
  // Sets the rights this key grants to later opens (needs kWriteDac).
  Status SetGrantedAccess(std::uint32_t granted) const;
  // The key's values, rights and subkeys as they are seen (needs query and
  // enumerate rights); the tree's root has no name.
  Status Snapshot(KeyNode& tree) const;
  // Replaces the key's values and subkeys with those of `contents`; the
  // key's own rights stay (needs set-value and create-subkey rights).
  Status ReplaceContents(const KeyNode& contents) const;
  // Creates the keys of `tree` (its root stands for this key) where they are
  // missing and sets the tree's values in them, placed as Create and
  // SetValue place them; every key the tree names must grant `desired`.
  // Each store that takes a change is written once, all of its change or
  // none (needs set-value and create-subkey rights).
  Status Merge(const KeyNode& tree, std::uint32_t desired) const;

 private:
  KeyHandle(RootKey root, QStringList path, std::uint32_t access);

  RootKey root_ = RootKey::CurrentUser;
  QStringList path_;
  std::uint32_t access_ = 0;
  bool valid_ = false;
};

// Copies the values and subkeys of `from` into `to`, recursively.
Status CopyTree(const KeyHandle& from, const KeyHandle& to);

// The store files behind `root` that are damaged (not a store file): their
// keys cannot be read, and they are never replaced.
QStringList DamagedStoreFiles(RootKey root);

}  // namespace tallyfox::registry
