#include "platform/privilege/privilege.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfox::privilege {
namespace {

QString& Staging() {
  static QString root;
  return root;
}

QString Absolute(const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

QString UserName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// The first file or folder of `path` and the folders above it that another
// user owns or can write; empty when there is none (or a part is missing,
// so that nothing can be loaded from it). A symbolic link counts by its
// folder, which alone decides who can replace it.
QString FirstForeign(const QString& path) {
  for (QString at = path;; at = QFileInfo(at).path()) {
    struct stat status {};
    if (::lstat(QFile::encodeName(at).constData(), &status) != 0) return {};
    if (!S_ISLNK(status.st_mode)) {
      if (status.st_uid != 0) {
        return QStringLiteral("\"%1\" belongs to the user %2").arg(at, UserName(status.st_uid));
      }
      const bool shared = (status.st_mode & S_IWOTH) != 0 || ((status.st_mode & S_IWGRP) != 0 && status.st_gid != 0);
      if (shared && !(S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0)) {
        return QStringLiteral("\"%1\" can be written by other users").arg(at);
      }
    }
    if (at == u"/") return {};
  }
}

}  // namespace

bool RunsAsRoot() { return ::geteuid() == 0; }

QString StartProgram(int& argc, char** argv) {
  if (RunsAsRoot()) ::setenv("PATH", kFixedPath, 1);
  if (argc < 2 || std::strcmp(argv[1], "--root") != 0) return {};
  if (argc < 3) return QStringLiteral("--root needs a folder");
  const QString folder = Absolute(QFile::decodeName(argv[2]));
  for (int i = 1; i + 2 <= argc; ++i) argv[i] = argv[i + 2];
  argc -= 2;
  if (!QFileInfo(folder).isDir()) return QStringLiteral("--root %1: no such folder").arg(folder);
  if (const QString foreign = UntrustedBecause(folder); !foreign.isEmpty()) {
    return QStringLiteral("--root %1: %2").arg(folder, foreign);
  }
  SetStagingRoot(folder);
  return {};
}

void SetStagingRoot(const QString& folder) { Staging() = folder.isEmpty() ? QString() : Absolute(folder); }

QString StagingRoot() { return Staging(); }

QString FolderVariable(const char* variable, const QString& fixed) {
  const QString value = qEnvironmentVariable(variable);
  if (value.isEmpty()) return QDir::cleanPath(fixed);
  if (!RunsAsRoot()) return QDir::cleanPath(value);
  const QString folder = Absolute(value);
  const QString& staging = Staging();
  const bool staged = !staging.isEmpty() && (folder == staging || folder.startsWith(staging == u"/" ? staging : staging + u'/'));
  return staged ? folder : QDir::cleanPath(fixed);
}

QString UntrustedBecause(const QString& path) {
  if (!RunsAsRoot()) return {};
  const QString given = Absolute(path);
  if (QString foreign = FirstForeign(given); !foreign.isEmpty()) return foreign;
  // The file the links lead to, and the folders above it.
  const QString target = QFileInfo(given).canonicalFilePath();
  return target.isEmpty() || target == given ? QString() : FirstForeign(target);
}

}  // namespace tallyfox::privilege
