#pragma once
// The hives loaded into the registry (LoadKey): each is a store file of its
// own (key_tree.h) that stands as a key directly below HKEY_USERS or
// HKEY_LOCAL_MACHINE for this process until it is unloaded. Keys below it
// are read from and written to that file.

#include "platform/registry/hive_store.h"
#include "platform/registry/registry_types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace tallyfox::registry {

// Only these roots take loaded hives.
bool TakesLoadedHives(RootKey root);

// The hive loaded as root\name (names without regard to case), or null.
std::shared_ptr<HiveStore> LoadedHiveAt(RootKey root, QStringView name);
// The names of the hives loaded below the root, in the order they were loaded.
QStringList LoadedHiveNames(RootKey root);
// Whether the file is the store of a loaded hive.
bool IsLoadedHiveFile(const QString& fileName);

void AddLoadedHive(RootKey root, const QString& name, std::shared_ptr<HiveStore> store);
// False when no hive is loaded under that name.
bool RemoveLoadedHive(RootKey root, QStringView name);

}  // namespace tallyfox::registry
