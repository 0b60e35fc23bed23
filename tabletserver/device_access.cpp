/*
 * Builds the error text shown when an event device cannot be opened: the system's message for the
 * errno and, only for EACCES or EPERM, a pointer to the udev rule and to the group that owns the
 * device file.
 */
#include "tabletserver/device_access.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>

namespace tallyfox::tablet {
namespace {

// The group of the device file; "" when it cannot be told.
QString DeviceGroup(const QString& device) {
  struct stat info {};
  if (::stat(QFile::encodeName(device).constData(), &info) != 0) return {};
  const group* entry = ::getgrgid(info.st_gid);
  // With no group entry for the owner's gid, the number itself is named, so the group clause is
  // left out only when stat fails.
  return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
}

}  // namespace

bool IsAccessDenied(int error) { return error == EACCES || error == EPERM; }

QString DeviceOpenReason(const QString& device, int error) {
  QString reason = QString::fromLocal8Bit(std::strerror(error));
  if (!IsAccessDenied(error)) return reason;
  reason += QStringLiteral(
                ". The udev rule %1, in /etc/udev/rules.d or /usr/lib/udev/rules.d, gives the user at "
                "the seat access to a tablet")
                .arg(QLatin1String(kTabletRuleName));
  const QString group = DeviceGroup(device);
  if (!group.isEmpty()) reason += QStringLiteral("; a member of the group \"%1\" may read %2").arg(group, device);
  return reason + u'.';
}

}  // namespace tallyfox::tablet
