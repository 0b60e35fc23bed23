#include "host/addin/control_settings.h"

#include "control/settings/settings_file.h"
#include "platform/ini/ini_file.h"
#include "platform/paths/paths.h"

#include <QString>

namespace tallyfox::host {

bool ControlShowsAllTakeoffs() {
  // The host maps no network folder: where the control needs one mapped,
  // it keeps its settings beside the host's configuration instead.
  const TSettingsFileLocation settings =
      SettingsFilePath(paths::DocumentsFolder(), paths::ConfigurationFolder(), [](const QString&) { return QString(); });
  return ini::IniFile::Open(settings.Path)->ReadBool(u"Main", u"Show All Takeoffs", true);
}

}  // namespace tallyfox::host
