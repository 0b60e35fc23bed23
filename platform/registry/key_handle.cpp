/*
 * Implements the KeyHandle operations on top of the hive stores. Each root maps to one or more
 * Locations (a store, a prefix and a skip count). HKEY_CLASSES_ROOT merges Software\Classes of the
 * user's and the machine's stores, the user's first. A one-name path below a root that takes
 * loaded hives goes to that loaded hive. Reads go through VisitKey, which calls a visitor on the
 * key in each location. Writes choose a location (SeenLocation for a key that exists,
 * CreateLocation for a new one) and change it inside HiveStore::Modify, which rereads and saves
 * under the file's lock. A handle keeps only root, path and access, so every call looks the key up
 * again.
 */
#include "platform/registry/key_handle.h"

#include "platform/registry/hive_store.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/loaded_hives.h"
#include "platform/registry/store_locations.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tallyfox::registry {
namespace {

// Where a root key's keys are kept: a store and the path of the root in it;
// `skip` leading parts of a key's path name no key of the store (the name of
// a loaded hive).
struct Location {
  // Shared with HiveStore::ForFile, which keeps one object per file, so two Locations on the same
  // file compare equal by store pointer.
  std::shared_ptr<HiveStore> store;
  // The path in the store of the key that stands for the root, for example Software\Classes for
  // HKEY_CLASSES_ROOT.
  QStringList prefix;
  // 1 for a loaded hive, whose name is the first part of the key path and not a key in its file.
  int skip = 0;
};

// For example, path {Hive1, Foo} in a loaded hive becomes {Foo}, and {.txt} under
// HKEY_CLASSES_ROOT becomes {Software, Classes, .txt}.
QStringList StorePath(const Location& location, const QStringList& path) {
  return location.prefix + path.mid(location.skip);
}

// The locations of the key at `path` below the root.
std::vector<Location> LocationsOf(RootKey root, const QStringList& path) {
  // The loaded hive is tried first, so its name hides a subkey of the same name in the root's own
  // store.
  if (!path.isEmpty() && TakesLoadedHives(root)) {
    if (std::shared_ptr<HiveStore> hive = LoadedHiveAt(root, path.front())) return {{std::move(hive), {}, 1}};
  }
  if (root == RootKey::ClassesRoot) {
    const QStringList classes{QStringLiteral("Software"), QStringLiteral("Classes")};
    // The user's store comes first, so a first-only visit sees the user's copy of a class before
    // the machine's.
    return {{HiveStore::ForFile(*HiveFile(RootKey::CurrentUser)), classes},
            {HiveStore::ForFile(*HiveFile(RootKey::LocalMachine)), classes}};
  }
  const std::optional<QString> file = HiveFile(root);
  // A root without a store file has no locations; Predefined then returns an invalid handle.
  if (!file) return {};
  return {{HiveStore::ForFile(*file), {}}};
}

// True when every desired bit is granted. For example, granted 0b011 grants desired 0b001 but not
// 0b100; desired 0 is always granted.
bool Grants(std::uint32_t granted, std::uint32_t desired) { return (desired & ~granted) == 0; }

using Visitor = std::function<void(const Location&, const KeyNode&)>;

// How a merged view (HKEY_CLASSES_ROOT) treats a damaged store among its
// locations: looks past it, so one damaged file does not hide the other's
// keys, or fails, where not seeing its keys would be wrong (a delete).
enum class DamagedStore { Skip, Fail };

// Visits the key in every location that has it (only the first when
// `firstOnly`); NotFound when none has it. A root key always exists.
Status VisitKey(RootKey root, const QStringList& path, bool firstOnly, const Visitor& visit,
                DamagedStore damaged = DamagedStore::Skip) {
  // Static, so the reference handed to the visitor stays valid after the call.
  static const KeyNode kEmptyRoot;
  bool found = false;
  const std::vector<Location> locations = LocationsOf(root, path);
  for (const Location& location : locations) {
    const KeyNode* hive = nullptr;
    if (const Status status = location.store->Read(hive); status != Status::Ok) {
      // A damaged store is skipped only in Skip mode and only when another location remains. A
      // lone store's damage, and every other error, is returned.
      if (status == Status::Corrupt && damaged == DamagedStore::Skip && locations.size() > 1) continue;
      return status;
    }
    const KeyNode* key = hive->Find(StorePath(location, path));
    if (key == nullptr) continue;
    visit(location, *key);
    found = true;
    if (firstOnly) break;
  }
  // A root key with no copy anywhere (no file yet, or only skipped stores) is visited as empty
  // with a Location whose store is null. Callers test for that null.
  if (!found && path.isEmpty()) {
    visit(Location{}, kEmptyRoot);
    found = true;
  }
  return found ? Status::Ok : Status::NotFound;
}

// Missing parts are created with full access and no rights check; callers use it for prefixes and
// for keys already known to exist.
KeyNode& EnsurePath(KeyNode& node, const QStringList& path) {
  KeyNode* current = &node;
  for (const QString& part : path) {
    KeyNode* next = current->FindSubKey(part);
    if (next == nullptr) {
      current->subkeys.push_back(KeyNode{part, access::kAllAccess, {}, {}});
      next = &current->subkeys.back();
    }
    current = next;
  }
  return *current;
}

// The location whose copy of the key is seen (for a root without a copy the
// last location, the machine's for HKEY_CLASSES_ROOT).
Status SeenLocation(RootKey root, const QStringList& path, Location& seen) {
  Location found;
  // First-only, so the location found is the one whose copy reads see.
  const Status status = VisitKey(root, path, true, [&](const Location& location, const KeyNode&) { found = location; });
  if (status != Status::Ok) return status;
  // A null store means the empty root was visited; the key is then written to the last location.
  if (!found.store) {
    std::vector<Location> locations = LocationsOf(root, path);
    if (locations.empty()) return Status::InvalidHandle;
    found = std::move(locations.back());
  }
  seen = std::move(found);
  return Status::Ok;
}

// How many leading parts of `path` exist in the location.
Status ExistingDepth(const Location& location, const QStringList& path, int& depth) {
  // Counts from the location's prefix and stops at the first missing part. For example, path {A,
  // B, C} in a store that has A\B gives 2; a missing prefix gives 0.
  const KeyNode* hive = nullptr;
  if (const Status status = location.store->Read(hive); status != Status::Ok) return status;
  const KeyNode* node = hive->Find(location.prefix);
  depth = 0;
  while (node != nullptr && depth < path.size()) {
    node = node->FindSubKey(path[depth]);
    if (node != nullptr) ++depth;
  }
  return Status::Ok;
}

Status CreateLocation(RootKey root, const QStringList& path, Location& chosen) {
  std::vector<Location> locations = LocationsOf(root, path);
  if (locations.empty()) return Status::InvalidHandle;
  if (locations.size() == 1) {
    chosen = std::move(locations.front());
    return Status::Ok;
  }
  int userDepth = 0;
  int machineDepth = 0;
  if (const Status status = ExistingDepth(locations[0], path, userDepth); status != Status::Ok) return status;
  if (const Status status = ExistingDepth(locations[1], path, machineDepth); status != Status::Ok) return status;
  // The user's store wins only when at least one part already exists there, at least as deep as in
  // the machine's. For example, 1 against 2 picks the machine's, 0 against 0 the machine's, and 2
  // against 2 the user's.
  chosen = std::move(locations[userDepth > 0 && userDepth >= machineDepth ? 0 : 1]);
  return Status::Ok;
}

// Changes the key at `path` in the location under the store's lock.
Status ModifyKey(const Location& location, const QStringList& path, const std::function<Status(KeyNode&)>& change) {
  // The prefix is created if needed, but the key itself must be found in the reread hive. If it
  // was removed since the lookup, the result is NotFound.
  return location.store->Modify([&](KeyNode& hive) {
    KeyNode* key = EnsurePath(hive, location.prefix).Find(path.mid(location.skip));
    return key == nullptr ? Status::NotFound : change(*key);
  });
}

// The names of the key's subkeys in all its locations, with the hives
// loaded below a root.
Status SubKeyNamesAt(RootKey root, const QStringList& path, QStringList& names) {
  names.clear();
  const auto add = [&names](const QString& name) {
    // Duplicates are dropped case-insensitively, keeping the first spelling, which is the user's
    // under HKEY_CLASSES_ROOT.
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  };
  const Status status = VisitKey(root, path, false, [&](const Location&, const KeyNode& key) {
    for (const KeyNode& subkey : key.subkeys) add(subkey.name);
  });
  // Loaded hives show up only as subkeys of the root itself.
  if (status == Status::Ok && path.isEmpty()) {
    for (const QString& name : LoadedHiveNames(root)) add(name);
  }
  return status;
}

bool IsLoadedHiveRoot(RootKey root, const QStringList& path) {
  return path.size() == 1 && TakesLoadedHives(root) && LoadedHiveAt(root, path.front()) != nullptr;
}

// The key at `path` with its values, rights and subkeys, as they are seen.
Status SnapshotAt(RootKey root, const QStringList& path, KeyNode& tree) {
  // Access and values come from the first copy seen. Subkeys are the union over all locations,
  // each snapshotted by its own lookup, so a subkey can come from the machine's copy while its
  // parent came from the user's.
  Status status = VisitKey(root, path, true, [&](const Location&, const KeyNode& key) {
    tree.access = key.access;
    tree.values = key.values;
  });
  if (status != Status::Ok) return status;
  QStringList names;
  if (status = SubKeyNamesAt(root, path, names); status != Status::Ok) return status;
  tree.subkeys.clear();
  for (const QString& name : names) {
    KeyNode subkey{name, access::kAllAccess, {}, {}};
    if (const Status read = SnapshotAt(root, path + QStringList{name}, subkey); read != Status::Ok) return read;
    tree.subkeys.push_back(std::move(subkey));
  }
  return Status::Ok;
}

// One key of a tree to merge: its path below the root and where it goes.
struct MergedKey {
  QStringList path;
  const KeyNode* node;
  Location location;
};

// The keys of `tree` (at `path`) that take a change, deepest first, each with
// the location that holds it, or the one that Create would put it in. A key
// with neither values nor a place of its own in the tree (the root without
// values, a key on the way to others) is created by the keys below it.
Status PlanMerge(RootKey root, const QStringList& path, const KeyNode& tree, bool isRoot,
                 std::vector<MergedKey>& plan) {
  // Subkeys are planned before their parent, which puts the deepest keys first in the plan.
  for (const KeyNode& subkey : tree.subkeys) {
    if (const Status status = PlanMerge(root, path + QStringList{subkey.name}, subkey, false, plan);
        status != Status::Ok) {
      return status;
    }
  }
  // A key without values is skipped when it is the root or has subkeys, since creating those
  // subkeys creates it. A leaf without values is still planned so that it is created.
  if (tree.values.empty() && (isRoot || !tree.subkeys.empty())) return Status::Ok;
  Location location;
  const Status seen = VisitKey(root, path, true, [&](const Location& found, const KeyNode&) { location = found; });
  // A key that is missing, or an empty root, is put where Create would place it.
  if (seen == Status::NotFound || (seen == Status::Ok && !location.store)) {
    if (const Status status = CreateLocation(root, path, location); status != Status::Ok) return status;
  } else if (seen != Status::Ok) {
    return seen;
  }
  // node points into `tree`, so the plan is valid only while the tree it came from lives.
  plan.push_back(MergedKey{path, &tree, std::move(location)});
  return Status::Ok;
}

// Applies the planned keys that `store` takes to its hive.
Status MergeInto(KeyNode& hive, const HiveStore* store, const std::vector<MergedKey>& plan, std::uint32_t desired) {
  for (const MergedKey& merged : plan) {
    // Entries are matched to this store by pointer; other stores apply theirs in their own Modify.
    if (merged.location.store.get() != store) continue;
    KeyNode* key = &EnsurePath(hive, merged.location.prefix);
    for (const QString& part : merged.path.mid(merged.location.skip)) {
      KeyNode* next = key->FindSubKey(part);
      if (next == nullptr) {
        // A new subkey needs kCreateSubKey on its parent, checked against the access kept in the
        // hive as just reread.
        if (!Grants(key->access, access::kCreateSubKey)) return Status::AccessDenied;
        next = &key->subkeys.emplace_back(KeyNode{part, access::kAllAccess, {}, {}});
      }
      key = next;
    }
    // Only the key at the handle's own root path (empty) is exempt from the desired-rights check.
    if (!merged.path.isEmpty() && !Grants(key->access, desired)) return Status::AccessDenied;
    for (const Value& value : merged.node->values) {
      // A value with a matching name is updated in place and keeps its position; other values are
      // appended.
      if (Value* existing = key->FindValue(value.name)) {
        existing->type = value.type;
        existing->data = value.data;
      } else {
        key->values.push_back(value);
      }
    }
  }
  return Status::Ok;
}

}  // namespace

KeyHandle::KeyHandle(RootKey root, QStringList path, std::uint32_t access)
    : root_(root), path_(std::move(path)), access_(access), valid_(true) {}

KeyHandle KeyHandle::Predefined(RootKey root) {
  // Only roots with at least one location give a valid handle.
  if (LocationsOf(root, {}).empty()) return KeyHandle();
  return KeyHandle(root, {}, access::kAllAccess);
}

Status KeyHandle::Open(QStringView subKey, std::uint32_t desired, KeyHandle& result) const {
  if (!valid_) return Status::InvalidHandle;
  QStringList path = path_ + SplitKeyPath(subKey);
  std::uint32_t granted = access::kAllAccess;
  const Status status =
      VisitKey(root_, path, true, [&](const Location&, const KeyNode& key) { granted = key.access; });
  if (status != Status::Ok) return status;
  // The root key itself grants every request. The handle keeps the desired rights, which later
  // calls check.
  if (!path.isEmpty() && !Grants(granted, desired)) return Status::AccessDenied;
  result = KeyHandle(root_, std::move(path), desired);
  return Status::Ok;
}

Status KeyHandle::Create(QStringView subKey, std::uint32_t desired, KeyHandle& result) const {
  // Any result but NotFound ends here, including Ok, so creating a key that exists just opens it.
  if (const Status status = Open(subKey, desired, result); status != Status::NotFound) return status;
  QStringList path = path_ + SplitKeyPath(subKey);
  Location location;
  if (const Status status = CreateLocation(root_, path, location); status != Status::Ok) return status;
  // Runs on the hive as reread under the lock, so parts created meanwhile by others are reused.
  // Returning AccessDenied keeps Modify from saving any part created on the way.
  const Status status = location.store->Modify([&](KeyNode& hive) {
    KeyNode* key = &EnsurePath(hive, location.prefix);
    for (const QString& part : path.mid(location.skip)) {
      KeyNode* next = key->FindSubKey(part);
      if (next == nullptr) {
        if (!Grants(key->access, access::kCreateSubKey)) return Status::AccessDenied;
        key->subkeys.push_back(KeyNode{part, access::kAllAccess, {}, {}});
        next = &key->subkeys.back();
      }
      key = next;
    }
    // The key reached, whether new or existing, must grant the desired rights.
    return Grants(key->access, desired) ? Status::Ok : Status::AccessDenied;
  });
  if (status != Status::Ok) return status;
  result = KeyHandle(root_, std::move(path), desired);
  return Status::Ok;
}

Status KeyHandle::QueryValue(QStringView name, Value& value) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kQueryValue)) return Status::AccessDenied;
  bool found = false;
  // Only the first copy is searched, so under HKEY_CLASSES_ROOT a value held only by the machine's
  // copy is hidden while the user has a copy of the key.
  const Status status = VisitKey(root_, path_, true, [&](const Location&, const KeyNode& key) {
    if (const Value* item = key.FindValue(name)) {
      value = *item;
      found = true;
    }
  });
  if (status != Status::Ok) return status;
  return found ? Status::Ok : Status::NotFound;
}

Status KeyHandle::SetValue(QStringView name, std::uint32_t type, const QByteArray& data) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kSetValue)) return Status::AccessDenied;
  Location location;
  // Writes go to the copy that reads see, so a following QueryValue finds the new value.
  if (const Status status = SeenLocation(root_, path_, location); status != Status::Ok) return status;
  return ModifyKey(location, path_, [&](KeyNode& key) {
    if (Value* existing = key.FindValue(name)) {
      existing->type = type;
      existing->data = data;
    } else {
      key.values.push_back(Value{name.toString(), type, data});
    }
    return Status::Ok;
  });
}

Status KeyHandle::DeleteValue(QStringView name) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kSetValue)) return Status::AccessDenied;
  Location location;
  if (const Status status = SeenLocation(root_, path_, location); status != Status::Ok) return status;
  return ModifyKey(location, path_, [&](KeyNode& key) {
    const auto found = std::find_if(key.values.begin(), key.values.end(),
                                    [&](const Value& value) { return SameName(value.name, name); });
    if (found == key.values.end()) return Status::NotFound;
    key.values.erase(found);
    return Status::Ok;
  });
}

Status KeyHandle::ValueNames(QStringList& names) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kQueryValue)) return Status::AccessDenied;
  names.clear();
  // Value names come from the seen copy only, unlike subkey names, which are merged over every
  // location.
  return VisitKey(root_, path_, true, [&](const Location&, const KeyNode& key) {
    for (const Value& value : key.values) names << value.name;
  });
}

Status KeyHandle::SubKeyNames(QStringList& names) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kEnumerateSubKeys)) return Status::AccessDenied;
  return SubKeyNamesAt(root_, path_, names);
}

// Only kQueryValue is required, although subkey names are read too. Subkey counts come from the
// merged names; value counts come from the first copy.
Status KeyHandle::Info(KeyInfo& info) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kQueryValue)) return Status::AccessDenied;
  QStringList subkeys;
  QStringList valueNames;
  info = KeyInfo();
  Status status = SubKeyNamesAt(root_, path_, subkeys);
  if (status != Status::Ok) return status;
  status = VisitKey(root_, path_, true, [&](const Location&, const KeyNode& key) {
    info.NumValues = static_cast<int>(key.values.size());
    for (const Value& value : key.values) {
      info.MaxValueLen = std::max(info.MaxValueLen, static_cast<int>(value.name.size()));
      info.MaxDataLen = std::max(info.MaxDataLen, static_cast<int>(value.data.size()));
    }
  });
  info.NumSubKeys = static_cast<int>(subkeys.size());
  for (const QString& name : subkeys) info.MaxSubKeyLen = std::max(info.MaxSubKeyLen, static_cast<int>(name.size()));
  return status;
}

Status KeyHandle::DeleteTree(QStringView subKey) const {
  if (!valid_) return Status::InvalidHandle;
  const QStringList parts = SplitKeyPath(subKey);
  if (parts.isEmpty()) return Status::InvalidParameter;
  const QStringList path = path_ + parts;
  // A loaded hive's root is removed with UnloadHive, never by deleting it.
  if (IsLoadedHiveRoot(root_, path)) return Status::AccessDenied;  // unloaded, not deleted
  std::vector<Location> holders;
  bool deletable = true;
  // Every copy is visited, and a damaged store fails the call, so no copy of the key is left
  // behind unseen.
  const Status status = VisitKey(
      root_, path, false,
      [&](const Location& location, const KeyNode& key) {
        holders.push_back(location);
        // Every copy must grant kDelete before any copy is removed.
        deletable = deletable && Grants(key.access, access::kDelete);
      },
      DamagedStore::Fail);
  if (status != Status::Ok) return status;
  if (!deletable) return Status::AccessDenied;
  const QStringList parentPath = path.mid(0, path.size() - 1);
  // Each holder's copy is removed from its parent in that store's own Modify, matching the last
  // name by SameName.
  for (const Location& location : holders) {
    const Status deleted = ModifyKey(location, parentPath, [&](KeyNode& parent) {
      const auto found = std::find_if(parent.subkeys.begin(), parent.subkeys.end(),
                                      [&](const KeyNode& key) { return SameName(key.name, path.back()); });
      if (found == parent.subkeys.end()) return Status::NotFound;
      parent.subkeys.erase(found);
      return Status::Ok;
    });
    if (deleted != Status::Ok) return deleted;
  }
  return Status::Ok;
}

Status KeyHandle::SetGrantedAccess(std::uint32_t granted) const {
  if (!valid_) return Status::InvalidHandle;
  // The rights of a root key cannot be changed.
  if (!Grants(access_, access::kWriteDac) || path_.isEmpty()) return Status::AccessDenied;
  Location location;
  if (const Status status = SeenLocation(root_, path_, location); status != Status::Ok) return status;
  return ModifyKey(location, path_, [&](KeyNode& key) {
    key.access = granted;
    return Status::Ok;
  });
}

Status KeyHandle::Snapshot(KeyNode& tree) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kQueryValue | access::kEnumerateSubKeys)) return Status::AccessDenied;
  // Reset first, so the snapshot's name and fields do not carry over from the caller's tree.
  tree = KeyNode{};
  return SnapshotAt(root_, path_, tree);
}

Status KeyHandle::ReplaceContents(const KeyNode& contents) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kSetValue | access::kCreateSubKey)) return Status::AccessDenied;
  Location location;
  if (const Status status = SeenLocation(root_, path_, location); status != Status::Ok) return status;
  // Values and subkeys are replaced; the key's own name and access are kept.
  return ModifyKey(location, path_, [&](KeyNode& key) {
    key.values = contents.values;
    key.subkeys = contents.subkeys;
    return Status::Ok;
  });
}

Status KeyHandle::Merge(const KeyNode& tree, std::uint32_t desired) const {
  if (!valid_) return Status::InvalidHandle;
  if (!Grants(access_, access::kSetValue | access::kCreateSubKey)) return Status::AccessDenied;
  std::vector<MergedKey> plan;
  if (const Status status = PlanMerge(root_, path_, tree, true, plan); status != Status::Ok) return status;
  std::vector<const HiveStore*> written;
  for (const MergedKey& merged : plan) {
    HiveStore* store = merged.location.store.get();
    // Each store is modified once, applying all of its planned keys in one locked save. Stores are
    // handled in the order their first entry appears in the plan.
    if (std::find(written.begin(), written.end(), store) != written.end()) continue;
    written.push_back(store);
    const Status status = store->Modify([&](KeyNode& hive) { return MergeInto(hive, store, plan, desired); });
    if (status != Status::Ok) return status;
  }
  return Status::Ok;
}

// Copies through the public handle calls, so each value and each created key is saved on its own.
// `to` needs kSetValue and the right to create subkeys; source subkeys are opened with kRead.
Status CopyTree(const KeyHandle& from, const KeyHandle& to) {
  QStringList names;
  if (const Status status = from.ValueNames(names); status != Status::Ok) return status;
  for (const QString& name : names) {
    Value value;
    if (const Status status = from.QueryValue(name, value); status != Status::Ok) return status;
    if (const Status status = to.SetValue(name, value.type, value.data); status != Status::Ok) return status;
  }
  if (const Status status = from.SubKeyNames(names); status != Status::Ok) return status;
  for (const QString& name : names) {
    KeyHandle source;
    KeyHandle target;
    if (const Status status = from.Open(name, access::kRead, source); status != Status::Ok) return status;
    if (const Status status = to.Create(name, access::kAllAccess, target); status != Status::Ok) return status;
    if (const Status status = CopyTree(source, target); status != Status::Ok) return status;
  }
  return Status::Ok;
}

// Lists only the stores behind the root key itself, not loaded hives. A store that fails with any
// status other than Corrupt is not listed.
QStringList DamagedStoreFiles(RootKey root) {
  QStringList damaged;
  for (const Location& location : LocationsOf(root, {})) {
    const KeyNode* hive = nullptr;
    if (location.store->Read(hive) == Status::Corrupt) damaged.append(location.store->FileName());
  }
  return damaged;
}

}  // namespace tallyfox::registry
