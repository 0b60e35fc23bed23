/*
 * Decides whether the install program runs as root on behalf of another user, and cuts the
 * environment down to the fixed PATH and the machine store's default folder.
 */
#include "control/update/install_program/elevation.h"

#include "platform/registry/store_locations.h"

#include <QFile>
#include <QList>
#include <QString>

#include <cstdlib>
#include <unistd.h>

namespace tallyfox {
namespace {

// The real user of the parent process; -1 when it cannot be read.
long ParentRealUser() {
  QFile status(QStringLiteral("/proc/%1/status").arg(::getppid()));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    // The Uid line lists the real, effective, saved and filesystem ids; the first one is the real
    // id.
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    bool ok = false;
    const long id = ids.front().toLong(&ok);
    return ok ? id : -1;
  }
  return -1;
}

}  // namespace

bool IsElevated() {
  if (::geteuid() != 0) return false;
  if (::getuid() != 0) return true;
  for (const char* mark : {"PKEXEC_UID", "SUDO_UID", "SUDO_USER", "DOAS_USER"}) {
    if (std::getenv(mark) != nullptr) return true;
  }
  // An unreadable parent status gives -1, which also counts as elevated.
  return ParentRealUser() != 0;
}

void IgnoreTheEnvironment() {
  ::clearenv();
  ::setenv("PATH", kFixedPath, 1);
  const QString machine = QString::fromLatin1(registry::kDefaultMachineFolder);
  registry::SetStoreLocations(registry::StoreLocations{machine, machine});
}

}  // namespace tallyfox
