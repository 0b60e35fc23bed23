#include "control/settings/settings_file.h"

#include "platform/base/atomic_file.h"
#include "platform/base/file_lock.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>

namespace tallyfox {
namespace {

using registry::RegDataType;

bool Storable(const QString& section, const QString& name, const QString& value) {
  return ini::IniDocument::IsStorableSection(section) && ini::IniDocument::IsStorableKey(name) &&
         ini::IniDocument::IsStorableValue(value);
}

// Copies the strings and 32-bit integers of the registry's current key.
void CopyValues(registry::Registry& source, ini::IniDocument& target, const QString& section) {
  for (const QString& name : source.GetValueNames()) {
    std::optional<QString> value;
    switch (source.GetDataType(name)) {
      case RegDataType::String:
      case RegDataType::ExpandString:
        value = source.ReadString(name);
        break;
      case RegDataType::Integer:
        value = QString::number(source.ReadInteger(name));
        break;
      default:
        break;
    }
    if (value && Storable(section, name, *value)) target.SetValue(section, name, *value);
  }
}

// The settings file with every value of the old key.
ini::IniDocument OldSettings(registry::RootKey root, const QString& key) {
  ini::IniDocument settings;
  registry::Registry old;
  old.SetRootKey(root);
  if (!old.OpenKeyReadOnly(key)) return settings;
  CopyValues(old, settings, QStringLiteral("Main"));
  for (const QString& subkey : old.GetKeyNames()) {
    registry::Registry values;
    values.SetRootKey(root);
    if (values.OpenKeyReadOnly(key + u'\\' + subkey)) CopyValues(values, settings, subkey);
  }
  return settings;
}

// Why the folder cannot be made: a file where one of its folders should be,
// or else the system's refusal.
QString FolderFailure(const QString& folder) {
  for (QFileInfo part(folder); !part.isRoot() && part.absoluteFilePath() != part.absolutePath();
       part = QFileInfo(part.absolutePath())) {
    if (part.exists() && !part.isDir()) return QStringLiteral("\"%1\" is a file, not a folder").arg(part.absoluteFilePath());
  }
  return QStringLiteral("the folder \"%1\" cannot be created").arg(folder);
}

}  // namespace

// The file appears in one atomic write holding every value, so its existence
// marks a finished migration: one cut short leaves no file, and the next
// start migrates again from the beginning.
void MigrateRegistrySettings(const QString& iniFileName, registry::RootKey root, const QString& key) {
  const QString folder = QFileInfo(iniFileName).absolutePath();
  if (!QDir().mkpath(folder)) throw ini::EIniWriteError(iniFileName, FolderFailure(folder));
  const ini::IniDocument settings = OldSettings(root, key);
  // Of two processes starting at once, the first migrates; the second finds
  // the file and leaves it.
  const CompanionFileLock lock(WriteTargetOf(iniFileName));
  if (!lock.Held()) throw ini::EIniWriteError(iniFileName, lock.Refusal());
  if (QFileInfo::exists(iniFileName)) return;
  if (const FileWriteResult written = WriteFileAtomically(iniFileName, settings.Bytes()); !written) {
    throw ini::EIniWriteError(iniFileName, written.reason);
  }
}

}  // namespace tallyfox
