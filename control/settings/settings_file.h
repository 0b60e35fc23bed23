#pragma once
// Where the control keeps its settings file, and the one-time move of the
// settings of earlier versions from the registry into it.

#include "platform/registry/registry_types.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace tallyfox {

inline constexpr QStringView kSettingsFileTail = u"/Quenbridge/Tallyfox XL/TallyfoxXL.ini";
inline constexpr QStringView kOldSettingsKey = u"software\\quenbridge\\TallyfoxXL";

struct TSettingsFileLocation {
  QString Path;
  // Why the settings are not in the documents folder; empty when they are.
  QString Message;
};

// Gives a network folder's drive ("Z:"), or an empty text when none could be
// mapped (the mapper has then told the user).
using TMapNetworkFolder = std::function<QString(const QString& folder)>;

// The documents folder followed by kSettingsFileTail; a network documents
// folder (one that begins with two backslashes) through its mapped drive.
// When the documents folder cannot be used (empty, not absolute, or a
// network folder no drive could be mapped to), the configuration folder
// instead, with a message saying so.
TSettingsFileLocation SettingsFilePath(const QString& documents, const QString& configuration,
                                       const TMapNetworkFolder& mapNetworkFolder);

// Creates the settings file, with every missing folder, holding the values
// of the old settings key: the key's own in section "Main", each subkey's in
// a section named like the subkey. The file is written once, whole, so an
// interrupted migration leaves no file and runs again at the next start. Strings, expandable
// strings (not expanded) and 32-bit integers are copied; other types, and
// names or texts a settings file cannot hold (line breaks, the key's unnamed
// default value), are left behind. Without the old key the file stays empty.
// A file that exists already is left as it is. Raises
// ini::EIniFileException when the file cannot be created or written.
void MigrateRegistrySettings(const QString& iniFileName,
                             registry::RootKey root = registry::RootKey::CurrentUser,
                             const QString& key = kOldSettingsKey.toString());

}  // namespace tallyfox
