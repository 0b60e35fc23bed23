#pragma once
// Why the tablet server could not open an event device, for the error box:
// the system's reason and, when the user lacks the right to read it, what
// gives that right: the installation's udev rule (the user at the seat) or
// the device's group.

#include <QString>

namespace tallyfox::tablet {

// The name of the installation's udev rule.
inline constexpr const char* kTabletRuleName = "70-tallyfox-tablet.rules";

// The user may not read the device (EACCES or EPERM).
bool IsAccessDenied(int error);

// The reason `error` for `device`; for a refused access it adds the rule and
// the device's group: "Permission denied. The udev rule
// 70-tallyfox-tablet.rules ... of the group "input" ...".
QString DeviceOpenReason(const QString& device, int error);

}  // namespace tallyfox::tablet
