#pragma once
// Where the hive files live. User hive (HKEY_CURRENT_USER):
// "$XDG_CONFIG_HOME/tallyfox/registry" ("~/.config/tallyfox/registry" when
// the variable is unset). Machine hives (HKEY_LOCAL_MACHINE, HKEY_USERS,
// HKEY_CURRENT_CONFIG): the folder that $TALLYFOX_MACHINE_REGISTRY names,
// "/var/lib/quenbridge/registry" when unset (root takes either variable only
// inside its staging root, platform/privilege/privilege.h, and reads no store
// file that another user owns or can replace). The variables are read at each
// use, so tests point them at folders of their own; a program that takes the
// folders from its settings sets them with SetStoreLocations.

#include "platform/registry/registry_types.h"

#include <QString>

#include <optional>

namespace tallyfox::registry {

// The machine hives' folder when $TALLYFOX_MACHINE_REGISTRY does not say.
inline constexpr char kDefaultMachineFolder[] = "/var/lib/quenbridge/registry";

struct StoreLocations {
  QString userFolder;
  QString machineFolder;
};

StoreLocations CurrentStoreLocations();
// Fixed folders instead of the environment's; nothing returns to them.
void SetStoreLocations(std::optional<StoreLocations> locations);

// The store file of a root key that has one: HKEY_CLASSES_ROOT (a view of
// two other hives), HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA have none.
std::optional<QString> HiveFile(RootKey root);

}  // namespace tallyfox::registry
