/*
 * Gathers this machine's facts into SystemFacts and reads files below its root. ThisMachine fills
 * the kernel names from uname, the user and group names from the reentrant passwd and group
 * lookups, and the host name. ReadFile reads a file in pieces up to a fixed cap.
 */
#include "sysinfo/facts/system_facts.h"

#include <QDir>
#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace tallyfox::sysinfo {
namespace {

// The cap on what ReadFile returns: 1 MiB, 1048576 bytes.
constexpr qint64 kMaxFactFile = 1 << 20;

// Buffer size for the reentrant passwd and group calls.
std::size_t EntryBufferSize(int name) {
  const long size = sysconf(name);
  // sysconf gives -1 when the limit is indeterminate, and 16384 bytes is then the first try.
  return size > 0 ? static_cast<std::size_t>(size) : 16384;
}

// The name field of the passwd or group entry of `id`, read with the
// reentrant `lookup` (getpwuid_r, getgrgid_r); empty when there is none.
template <typename Entry, typename Id>
QString EntryName(Id id, int bufferSizeName, int (*lookup)(Id, Entry*, char*, std::size_t, Entry**),
                  char* Entry::*name) {
  std::vector<char> buffer(EntryBufferSize(bufferSizeName));
  Entry entry{};
  Entry* found = nullptr;
  while (lookup(id, &entry, buffer.data(), buffer.size(), &found) == ERANGE) buffer.resize(buffer.size() * 2);
  return found != nullptr ? QString::fromLocal8Bit(found->*name) : QString();
}

QString UserName(uid_t uid) { return EntryName<passwd>(uid, _SC_GETPW_R_SIZE_MAX, getpwuid_r, &passwd::pw_name); }

QString GroupName(gid_t gid) { return EntryName<group>(gid, _SC_GETGR_R_SIZE_MAX, getgrgid_r, &group::gr_name); }

QStringList GroupNames() {
  // The first getgroups call only counts the groups. The extra slot keeps data() valid when that
  // count is zero, and a failed second call (-1) leaves the list empty.
  std::vector<gid_t> ids(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)) + 1);
  const int count = getgroups(static_cast<int>(ids.size() - 1), ids.data());
  ids.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  // getgroups need not list the effective group, so it is added. A name already listed is skipped,
  // so duplicates show once.
  ids.push_back(getegid());
  QStringList names;
  for (const gid_t id : ids) {
    const QString name = GroupName(id);
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  return names;
}

QString HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte is held back so the name stays terminated even when it is truncated.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return QString::fromLocal8Bit(name);
}

}  // namespace

std::optional<QByteArray> SystemFacts::ReadFile(const QString& relativePath) const {
  QFile file(QDir(root).filePath(relativePath));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Files under /proc report no size: read to the end.
  QByteArray bytes;
  while (bytes.size() < kMaxFactFile) {
    const QByteArray piece = file.read(kMaxFactFile - bytes.size());
    // An empty piece ends the read at end of file or on an error. A 1.5 MiB file yields its first
    // 1048576 bytes; an empty file yields an empty array, not nullopt.
    if (piece.isEmpty()) break;
    bytes += piece;
  }
  return bytes;
}

SystemFacts ThisMachine() {
  SystemFacts facts;
  utsname names{};
  if (uname(&names) == 0) {
    facts.kernelName = QString::fromLocal8Bit(names.sysname);
    facts.kernelRelease = QString::fromLocal8Bit(names.release);
    facts.kernelVersion = QString::fromLocal8Bit(names.version);
    facts.machine = QString::fromLocal8Bit(names.machine);
  }
  facts.effectiveUid = geteuid();
  facts.userName = UserName(geteuid());
  facts.groups = GroupNames();
  facts.hostName = HostName();
  return facts;
}

}  // namespace tallyfox::sysinfo
