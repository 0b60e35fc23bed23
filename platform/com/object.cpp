/*
 * Keeps the process-wide count that LiveObjects reports.
 */
#include "platform/com/object.h"

namespace tallyfox::com {
namespace {
LONG liveObjects = 0;
}

LONG LiveObjects() { return liveObjects; }

void detail::CountObjects(LONG change) { liveObjects += change; }

}  // namespace tallyfox::com
