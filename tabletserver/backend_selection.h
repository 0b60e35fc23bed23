#pragma once
// Which back end the tablet server uses: the environment variable
// TALLYFOX_TABLET, else the key "Backend" of section "Tablet" in the server's
// settings file ($XDG_CONFIG_HOME/tallyfox/tabletserver.ini), else "evdev":
//
//   evdev                      the first tablet under /dev/input
//   evdev:/dev/input/eventN    that device
//   replay:FILE                the replay script FILE
//   none                       no tablet driver
//
// TALLYFOX_TABLET_RECORD (else the key "Record") names a file to record the
// session to as a replay script. The per-device override file is
// tablet-overrides.ini beside the settings file.

#include "tabletserver/tablet_backend.h"
#include "tabletserver/tablet_context.h"

#include <QString>

#include <memory>

namespace tallyfox::tablet {

// A spec that cannot be used (unknown name, replay script with an error)
// gives a back end whose open fails with the reason.
std::unique_ptr<TabletBackend> CreateBackend(const QString& spec, const QString& overridesPath);

QString ConfiguredBackendSpec();
QString ConfiguredRecordPath();
QString OverridesPath();
// The installation's example of the override file, in its data folder.
QString OverridesExamplePath();

std::unique_ptr<TabletContext> CreateConfiguredContext();

}  // namespace tallyfox::tablet
