/*
 * Maps result codes to the text for the error box and appends any back-end detail after one space.
 */
#include "tabletserver/tablet_errors.h"

namespace tallyfox::tablet {

QString TabletResultText(std::int32_t code, const QString& detail) {
  QString text;
  switch (code) {
    // Success returns at once, so detail is never added to it.
    case kTabletOk: return "No error.";
    case kNoDriver: text = "No tablet driver is loaded."; break;
    case kNoDevice: text = "No tablet device was found."; break;
    case kDeviceOpenFailed: text = "The tablet device could not be opened."; break;
    case kNotATablet:
      text = "The device is not a tablet: it has no absolute X and Y axes with tablet tool or digitizer keys.";
      break;
    case kNoResolution:
      text = "The tablet reports no resolution; add one for it to the tablet override file.";
      break;
    case kOverrideFileError: text = "The tablet override file has an error."; break;
    case kBackendError: text = "The tablet back end could not be set up."; break;
    // A code not listed, such as a back end's own, shows its number; for example, -42 gives
    // "Tablet error -42.".
    default: text = QString("Tablet error %1.").arg(code); break;
  }
  return detail.isEmpty() ? text : text + ' ' + detail;
}

}  // namespace tallyfox::tablet
