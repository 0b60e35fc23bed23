/*
 * Decides whether users other than the effective one may write a folder, from its owner, its mode
 * bits and its group. A group counts as this user's private one only when it bears the user's name
 * and lists no one else.
 */
#include "platform/base/folder_access.h"

#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tallyfox {
namespace {

// The group of this user's own name that lists no other member: on Debian
// every user's private group, which a folder may let write (umask 002).
bool IsOwnPrivateGroup(gid_t gid, uid_t self) {
  std::vector<char> buffer(16384);
  group entry {};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return false;
  const QString name = QString::fromLocal8Bit(found->gr_name);
  if (name != UserName(self)) return false;
  for (char** member = found->gr_mem; *member != nullptr; ++member) {
    // An empty member list, or one naming only this user, still passes.
    if (QString::fromLocal8Bit(*member) != name) return false;
  }
  return true;
}

}  // namespace

QString UserName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return QString::fromLocal8Bit(found->pw_name);
  }
  return QStringLiteral("user %1").arg(uid);
}

bool OthersMayWrite(const struct stat& folder) {
  const uid_t self = ::geteuid();
  // Owned by neither this user nor root: its owner may write it whatever the mode says.
  if (folder.st_uid != self && folder.st_uid != 0) return true;
  if ((folder.st_mode & S_IWOTH) != 0) return true;
  return (folder.st_mode & S_IWGRP) != 0 && folder.st_gid != 0 && !IsOwnPrivateGroup(folder.st_gid, self);
}

bool OthersMayWriteFolderOf(const QString& path) {
  struct stat folder {};
  const QByteArray name = QFile::encodeName(QFileInfo(path).absolutePath());
  // A folder that stat cannot read counts as writable by others, so callers take the stricter
  // path.
  return ::stat(name.constData(), &folder) != 0 || OthersMayWrite(folder);
}

}  // namespace tallyfox
