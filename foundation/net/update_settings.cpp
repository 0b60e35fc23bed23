/*
 * Reads the update server settings from the machine hive's key without creating it. A missing key
 * yields default, empty settings with no server. Addresses and login become Windows-1252 bytes,
 * the publisher key UTF-8 bytes, and the contact stays text.
 */
#include "foundation/net/update_settings.h"

#include "platform/registry/registry.h"
#include "platform/text/windows_1252.h"

namespace tallyfox {

TUpdateSettings TUpdateSettings::Read() {
  TUpdateSettings settings;
  registry::Registry store;
  store.SetRootKey(registry::RootKey::LocalMachine);
  if (!store.OpenKeyReadOnly(QString::fromLatin1(kUpdateSettingsKey))) return settings;
  const auto bytes = [&store](const char* name) {
    return text::ToWindows1252(store.ReadString(QString::fromLatin1(name)));
  };
  settings.Host = bytes("Host");
  settings.MajorLocation = bytes("Major Location");
  settings.UserName = bytes("User Name");
  settings.Password = bytes("Password");
  settings.PublisherKey = store.ReadString(QStringLiteral("Publisher Key")).toUtf8();
  settings.Contact = store.ReadString(QStringLiteral("Contact"));
  const QString reinstall = QStringLiteral("Reinstall Same Version");
  // True only for a value stored as an integer that reads true; a string value leaves it false.
  settings.ReinstallSameVersion =
      store.GetDataType(reinstall) == registry::RegDataType::Integer && store.ReadBool(reinstall);
  return settings;
}

}  // namespace tallyfox
