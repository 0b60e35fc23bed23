/*
 * Turns the configured back end spec into a tablet context. ConfiguredBackendSpec and
 * ConfiguredRecordPath read each setting from the environment first, then from tabletserver.ini in
 * the user's config folder. CreateBackend splits the spec at its first colon into a back end name
 * and its argument. CreateConfiguredContext hands the chosen back end and the record path to a new
 * TabletContext.
 */
#include "tabletserver/backend_selection.h"

#include "platform/ini/ini_file.h"
#include "platform/paths/paths.h"
#include "tabletserver/backend_evdev.h"
#include "tabletserver/backend_failed.h"
#include "tabletserver/backend_none.h"
#include "tabletserver/backend_replay.h"

#include <QDir>
#include <QStandardPaths>

namespace tallyfox::tablet {
namespace {

QString ConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tallyfox";
}

// The environment variable, else the key of the settings file.
QString Setting(const char* variable, const char* key) {
  // A variable set to an empty string counts as unset, so the settings file is read instead.
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty()) return value;
  return ini::IniFile::Open(ConfigFolder() + "/tabletserver.ini")->ReadString(u"Tablet", QString::fromLatin1(key), {});
}

}  // namespace

std::unique_ptr<TabletBackend> CreateBackend(const QString& spec, const QString& overridesPath) {
  // "replay:/tmp/a:b" gives the name "replay" and the argument "/tmp/a:b". Only the name is
  // trimmed, and a spec without a colon gives an empty argument.
  const QString name = spec.section(':', 0, 0).trimmed();
  const QString argument = spec.section(':', 1);
  if (name == "none") return std::make_unique<NoneBackend>();
  if (name == "evdev") {
    return std::make_unique<EvdevBackend>(EvdevBackend::DeviceOpener(argument), overridesPath, OverridesExamplePath());
  }
  if (name == "replay") {
    try {
      return std::make_unique<ReplayBackend>(ReadReplayScriptFile(argument));
    } catch (const EReplayScriptError& error) {
      return std::make_unique<FailedBackend>(error.Message());
    }
  }
  return std::make_unique<FailedBackend>(QString("Unknown tablet back end \"%1\".").arg(spec));
}

QString ConfiguredBackendSpec() {
  const QString spec = Setting("TALLYFOX_TABLET", "Backend");
  // An empty spec, from either source, falls back to evdev.
  return spec.isEmpty() ? QString("evdev") : spec;
}

QString ConfiguredRecordPath() { return Setting("TALLYFOX_TABLET_RECORD", "Record"); }

QString OverridesPath() { return ConfigFolder() + "/tablet-overrides.ini"; }

QString OverridesExamplePath() {
  return QDir::cleanPath(paths::InstallFolder() + "/" TALLYFOX_BIN_TO_DATA "/tablet-overrides.ini");
}

std::unique_ptr<TabletContext> CreateConfiguredContext() {
  return std::make_unique<TabletContext>(CreateBackend(ConfiguredBackendSpec(), OverridesPath()),
                                         ConfiguredRecordPath());
}

}  // namespace tallyfox::tablet
