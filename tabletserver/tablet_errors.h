#pragma once
// The tablet server's result codes: 0 for success, a negative code for each
// failure, each with a text for the error box.

#include <QString>

#include <cstdint>

namespace tallyfox::tablet {

enum TabletResult : std::int32_t {
  kTabletOk = 0,
  kNoDriver = -1,          // the none back end: no tablet driver loaded
  kNoDevice = -2,          // no tablet device found
  kDeviceOpenFailed = -3,  // the device file could not be opened (errno kept)
  kNotATablet = -4,        // no absolute X and Y with tool or digitizer keys
  kNoResolution = -5,      // neither the kernel nor an override gives a resolution
  kOverrideFileError = -6, // the per-device override file cannot be read
  kBackendError = -7,      // the back end could not be set up (replay script, selection)
};

// The text for a code; `detail` adds what the back end knows (the errno
// text of a failed open, the error in a file).
QString TabletResultText(std::int32_t code, const QString& detail);

}  // namespace tallyfox::tablet
