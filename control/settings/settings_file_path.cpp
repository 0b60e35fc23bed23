/*
 * Picks the settings file's path: a network documents folder through its mapped drive, an absolute
 * one cleaned, anything else the configuration folder with a message naming both.
 */
#include "control/settings/settings_file.h"

#include <QDir>

namespace tallyfox {

TSettingsFileLocation SettingsFilePath(const QString& documents, const QString& configuration,
                                       const TMapNetworkFolder& mapNetworkFolder) {
  const QString tail = kSettingsFileTail.toString();
  if (documents.startsWith(u"\\\\")) {
    const QString drive = mapNetworkFolder(documents);
    // A mapped "Z:" gives "Z:/Quenbridge/Tallyfox XL/TallyfoxXL.ini"; an empty drive falls through
    // to the fallback.
    if (!drive.isEmpty()) return {drive + tail, {}};
  } else if (QDir::isAbsolutePath(documents)) {
    return {QDir::cleanPath(documents) + tail, {}};
  }
  const QString fallback = QDir::cleanPath(configuration) + tail;
  return {fallback, QStringLiteral("The documents folder \"%1\" cannot be used. The settings are kept in \"%2\".")
                        .arg(documents, fallback)};
}

}  // namespace tallyfox
