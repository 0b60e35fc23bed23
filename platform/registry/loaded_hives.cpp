/*
 * Keeps one process-wide list of loaded hives, each a root, a name and a shared store, in the
 * order they were added. Lookups and removal match the root exactly and the name through SameName.
 * AddLoadedHive appends without a check, so if the same root and name are added twice,
 * LoadedHiveAt returns the earlier entry and RemoveLoadedHive drops both. File checks compare
 * absolute, cleaned paths.
 */
#include "platform/registry/loaded_hives.h"

#include "platform/registry/key_tree.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace tallyfox::registry {
namespace {

struct LoadedHive {
  RootKey root;
  QString name;
  std::shared_ptr<HiveStore> store;
};

// A function-local static is built on first use, so the list exists whenever any function here
// runs, whatever the order of static initialization.
std::vector<LoadedHive>& Loaded() {
  static std::vector<LoadedHive> hives;
  return hives;
}

// Making the path absolute and then cleaning it lets "hives/../a.dat" and the absolute path of the
// same file compare equal; the comparison is exact and case-sensitive.
QString CleanPath(const QString& fileName) { return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()); }

}  // namespace

bool TakesLoadedHives(RootKey root) { return root == RootKey::Users || root == RootKey::LocalMachine; }

std::shared_ptr<HiveStore> LoadedHiveAt(RootKey root, QStringView name) {
  for (const LoadedHive& hive : Loaded()) {
    if (hive.root == root && SameName(hive.name, name)) return hive.store;
  }
  return nullptr;
}

QStringList LoadedHiveNames(RootKey root) {
  QStringList names;
  for (const LoadedHive& hive : Loaded()) {
    if (hive.root == root) names << hive.name;
  }
  return names;
}

bool IsLoadedHiveFile(const QString& fileName) {
  const QString path = CleanPath(fileName);
  return std::any_of(Loaded().begin(), Loaded().end(),
                     [&](const LoadedHive& hive) { return CleanPath(hive.store->FileName()) == path; });
}

void AddLoadedHive(RootKey root, const QString& name, std::shared_ptr<HiveStore> store) {
  Loaded().push_back(LoadedHive{root, name, std::move(store)});
}

bool RemoveLoadedHive(RootKey root, QStringView name) {
  return std::erase_if(Loaded(), [&](const LoadedHive& hive) { return hive.root == root && SameName(hive.name, name); }) >
         0;
}

}  // namespace tallyfox::registry
