#include "control/settings/settings_file.h"

#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallyfox {
namespace {

using registry::RegDataType;

bool Storable(const QString& section, const QString& name, const QString& value) {
  return ini::IniDocument::IsStorableSection(section) && ini::IniDocument::IsStorableKey(name) &&
         ini::IniDocument::IsStorableValue(value);
}

// Copies the strings and 32-bit integers of the registry's current key.
void CopyValues(registry::Registry& source, ini::IniFile& target, const QString& section) {
  for (const QString& name : source.GetValueNames()) {
    switch (source.GetDataType(name)) {
      case RegDataType::String:
      case RegDataType::ExpandString: {
        const QString value = source.ReadString(name);
        if (Storable(section, name, value)) target.WriteString(section, name, value);
        break;
      }
      case RegDataType::Integer:
        if (Storable(section, name, QString())) target.WriteInteger(section, name, source.ReadInteger(name));
        break;
      default:
        break;
    }
  }
}

void CreateEmptyFile(const QString& fileName) {
  QFile file(fileName);
  if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    throw ini::EIniWriteError(fileName, file.errorString());
  }
}

}  // namespace

void MigrateRegistrySettings(const QString& iniFileName, registry::RootKey root, const QString& key) {
  CreateEmptyFile(iniFileName);
  registry::Registry old;
  old.SetRootKey(root);
  if (!old.OpenKeyReadOnly(key)) return;
  const std::shared_ptr<ini::IniFile> settings = ini::IniFile::Open(iniFileName);
  CopyValues(old, *settings, QStringLiteral("Main"));
  for (const QString& subkey : old.GetKeyNames()) {
    registry::Registry values;
    values.SetRootKey(root);
    if (values.OpenKeyReadOnly(key + u'\\' + subkey)) CopyValues(values, *settings, subkey);
  }
}

}  // namespace tallyfox
