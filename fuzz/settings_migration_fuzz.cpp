// The settings migration from the registry takes any old settings key: the
// user's registry store of any bytes gives a settings file in which every
// string and 32-bit integer of the key and its subkeys that a settings file
// can hold reads back as it was, or a clear error and no file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "control/settings/settings_file.h"
#include "platform/base/exception.h"
#include "platform/ini/ini_document.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_locations.h"

namespace {

using namespace tallyfox;

const QTemporaryDir& Folder() {
  static const QTemporaryDir folder;
  static const bool located = [] {
    registry::SetStoreLocations(registry::StoreLocations{folder.filePath("user"), folder.filePath("machine")});
    return QDir().mkpath(folder.filePath("user"));
  }();
  (void)located;
  return folder;
}

bool Storable(const QString& section, const QString& name, const QString& value) {
  return ini::IniDocument::IsStorableSection(section) && ini::IniDocument::IsStorableKey(name) &&
         ini::IniDocument::IsStorableValue(value);
}

// Every storable string and integer of the registry's current key is in
// the section with its text.
void CheckSection(registry::Registry& key, const ini::IniDocument& settings, const QString& section) {
  for (const QString& name : key.GetValueNames()) {
    QString value;
    switch (key.GetDataType(name)) {
      case registry::RegDataType::String:
      case registry::RegDataType::ExpandString:
        value = key.ReadString(name);
        break;
      case registry::RegDataType::Integer:
        value = QString::number(key.ReadInteger(name));
        break;
      default:
        continue;
    }
    if (Storable(section, name, value) && settings.Value(section, name) != value) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QTemporaryDir& folder = Folder();
  // A new file each time, so that the store reads it again.
  QSaveFile store(folder.filePath("user/HKEY_CURRENT_USER.json"));
  if (!store.open(QIODevice::WriteOnly)) std::abort();
  store.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  if (!store.commit()) std::abort();
  const QString iniName = folder.filePath("docs/TallyfoxXL.ini");
  QFile::remove(iniName);

  try {
    MigrateRegistrySettings(iniName);
  } catch (const Exception&) {
    if (QFile::exists(iniName)) std::abort();
    return 0;
  }
  QFile file(iniName);
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  const ini::IniDocument settings = ini::IniDocument::Parse(file.readAll());

  const QString key = kOldSettingsKey.toString();
  registry::Registry old;
  old.SetRootKey(registry::RootKey::CurrentUser);
  if (!old.OpenKeyReadOnly(key)) {
    if (!settings.SectionNames().isEmpty()) std::abort();
    return 0;
  }
  CheckSection(old, settings, QStringLiteral("Main"));
  for (const QString& subkey : old.GetKeyNames()) {
    registry::Registry values;
    values.SetRootKey(registry::RootKey::CurrentUser);
    if (values.OpenKeyReadOnly(key + u'\\' + subkey)) CheckSection(values, settings, subkey);
  }
  return 0;
}
