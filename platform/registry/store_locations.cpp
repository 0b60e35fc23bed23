/*
 * Works out the folder of each root key's hive file. The user hive goes under the configuration
 * folder and the machine hives share one folder; both are read from the environment at each call
 * unless SetStoreLocations has fixed them. HiveFile joins the chosen folder with a file name for
 * each root key.
 */
#include "platform/registry/store_locations.h"

#include "platform/privilege/privilege.h"

#include <QDir>

#include <utility>

namespace tallyfox::registry {
namespace {

// One slot for the whole process, made at first use: while it is empty the environment decides,
// and SetStoreLocations(std::nullopt) empties it again.
std::optional<StoreLocations>& FixedLocations() {
  static std::optional<StoreLocations> locations;
  return locations;
}

}  // namespace

StoreLocations CurrentStoreLocations() {
  if (FixedLocations()) return *FixedLocations();
  // Root's user hive is its own, whatever configuration folder a user's shell left it.
  const QString config = privilege::FolderVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  return {config + QStringLiteral("/tallyfox/registry"),
          privilege::FolderVariable("TALLYFOX_MACHINE_REGISTRY", QString::fromLatin1(kDefaultMachineFolder))};
}

void SetStoreLocations(std::optional<StoreLocations> locations) { FixedLocations() = std::move(locations); }

// With XDG_CONFIG_HOME=/tmp/c, CurrentUser gives /tmp/c/tallyfox/registry/HKEY_CURRENT_USER.json;
// ClassesRoot, PerformanceData and DynData break out of the switch and get nullopt.
std::optional<QString> HiveFile(RootKey root) {
  const StoreLocations locations = CurrentStoreLocations();
  switch (root) {
    case RootKey::CurrentUser:
      return locations.userFolder + QStringLiteral("/HKEY_CURRENT_USER.json");
    case RootKey::LocalMachine:
      return locations.machineFolder + QStringLiteral("/HKEY_LOCAL_MACHINE.json");
    case RootKey::Users:
      return locations.machineFolder + QStringLiteral("/HKEY_USERS.json");
    case RootKey::CurrentConfig:
      return locations.machineFolder + QStringLiteral("/HKEY_CURRENT_CONFIG.json");
    case RootKey::ClassesRoot:
    case RootKey::PerformanceData:
    case RootKey::DynData:
      break;
  }
  return std::nullopt;
}

}  // namespace tallyfox::registry
