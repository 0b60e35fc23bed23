// The hive operations and the connection of the registry class.
#include "platform/registry/hive_files.h"
#include "platform/registry/registry.h"

#include <QSysInfo>

namespace tallyfox::registry {
namespace {

QString WithoutLeadingBackslash(const QString& key) { return key.startsWith(u'\\') ? key.mid(1) : key; }

// Any number of leading backslashes is stripped: "\\PC1" becomes "PC1". The name is compared
// case-insensitively with "localhost", the full host name and its first label, so host "pc1.lan"
// also matches "PC1".
bool NamesThisComputer(const QString& uncName) {
  QString name = uncName;
  while (name.startsWith(u'\\')) name.remove(0, 1);
  if (name.isEmpty() || name == u"." || name.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
  const QString host = QSysInfo::machineHostName();
  return name.compare(host, Qt::CaseInsensitive) == 0 ||
         name.compare(host.section(u'.', 0, 0), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Same path rules as the rest of Registry: a leading backslash means below the root, otherwise
// relative to the current key when one is open.
Status Registry::OpenByPath(const QString& key, std::uint32_t access, KeyHandle& opened) const {
  return BaseKey(!key.startsWith(u'\\')).Open(WithoutLeadingBackslash(key), access, opened);
}

bool Registry::SaveKey(const QString& key, const QString& fileName) {
  KeyHandle opened;
  return OpenByPath(key, access_, opened) == Status::Ok && SaveKeyToFile(opened, fileName) == Status::Ok;
}

bool Registry::RestoreKey(const QString& key, const QString& fileName) {
  KeyHandle opened;
  return OpenByPath(key, access_, opened) == Status::Ok && RestoreKeyFromFile(opened, fileName) == Status::Ok;
}

bool Registry::LoadKey(const QString& key, const QString& fileName) {
  // The current key plays no part here: the hive is named directly below rootKey_, and "\Name" and
  // "Name" name the same hive.
  return LoadHive(rootKey_, WithoutLeadingBackslash(key), fileName) == Status::Ok;
}

bool Registry::UnLoadKey(const QString& key) {
  return UnloadHive(rootKey_, WithoutLeadingBackslash(key)) == Status::Ok;
}

bool Registry::ReplaceKey(const QString& key, const QString& fileName, const QString& backUpFileName) {
  KeyHandle opened;
  return OpenByPath(key, access_, opened) == Status::Ok &&
         ReplaceHive(opened, fileName, backUpFileName) == Status::Ok;
}

bool Registry::RegistryConnect(const QString& uncName) {
  if (!NamesThisComputer(uncName)) return false;  // Status::BadNetPath
  // The root stays as it is; the call succeeds when its predefined handle is valid.
  return KeyHandle::Predefined(rootKey_).IsValid();
}

}  // namespace tallyfox::registry
