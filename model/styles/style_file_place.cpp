/*
 * Chooses the style-set file to read and to write. The shared default lives in the public
 * documents folder. When a set that is not shared names that default, reads use the user's own
 * copy in their documents folder once it exists. Writes always go to that copy, creating its
 * folder first. SharedStyleFileRefusal explains why a file in the public folder cannot be written.
 * For a regular file owned by root, it also says who may change it.
 */
#include "model/styles/style_file_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/atomic_file.h"
#include "platform/paths/paths.h"

#include <grp.h>
#include <sys/stat.h>

namespace tallyfox {
namespace {

const QString kStyleFolder = QStringLiteral("Quenbridge/Tallyfox XL");
const QString kStyleFileName = QStringLiteral("StyleSets.ini");

// Both paths are made absolute and cleaned so that different spellings of one path compare equal;
// links are not resolved.
QString Cleaned(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool UsesPersonalCopy(const QString& styleFile, bool shared) {
  return !shared && !styleFile.isEmpty() && Cleaned(styleFile) == Cleaned(DefaultStyleFile());
}

}  // namespace

QString DefaultStyleFile() {
  return QDir(paths::PublicDocumentsFolder()).filePath(kStyleFolder + u'/' + kStyleFileName);
}

QString PersonalStyleFile() { return QDir(paths::DocumentsFolder()).filePath(kStyleFolder + u'/' + kStyleFileName); }

QString StyleFileToRead(const QString& styleFile, bool shared) {
  // Until the personal copy exists, the shared default itself is read.
  if (UsesPersonalCopy(styleFile, shared) && QFileInfo::exists(PersonalStyleFile())) return PersonalStyleFile();
  return styleFile;
}

QString StyleFileForWriting(const QString& styleFile, bool shared) {
  if (!UsesPersonalCopy(styleFile, shared)) return styleFile;
  // The result of mkpath is not checked here; a failure shows up when the file is written.
  QDir().mkpath(QFileInfo(PersonalStyleFile()).absolutePath());
  return PersonalStyleFile();
}

bool IsInPublicFolder(const QString& path) {
  // The trailing slash keeps out a sibling folder whose name merely starts the same way, and the
  // public folder itself.
  return Cleaned(path).startsWith(Cleaned(paths::PublicDocumentsFolder()) + u'/');
}

QString SharedStyleFileRefusal(const QString& path) {
  if (!IsInPublicFolder(path)) return {};
  const QString refusal = WriteRefusalOf(path, LinkPolicy::Refuse);
  struct stat file {};
  // lstat does not follow a link. The added advice is given only for a refused path that is a
  // regular file owned by root.
  if (refusal.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode) ||
      file.st_uid != 0) {
    return refusal;
  }
  // A group is named only when it may write the file and is not gid 0.
  const group* sharing = (file.st_mode & S_IWGRP) != 0 && file.st_gid != 0 ? ::getgrgid(file.st_gid) : nullptr;
  if (sharing == nullptr) {
    return refusal + QStringLiteral(". The shared style set is the administrator's; an administrator lets a group "
                                    "of users change it by giving it and its lock file to that group");
  }
  const QString name = QString::fromLocal8Bit(sharing->gr_name);
  return refusal + QStringLiteral(". Only the members of the group \"%1\" may change the shared style set; an "
                                  "administrator adds a user to it with: adduser USER %1")
                       .arg(name);
}

}  // namespace tallyfox
