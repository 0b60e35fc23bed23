#include "model/styles/style_file_place.h"

#include <QDir>
#include <QFileInfo>

#include "platform/paths/paths.h"

namespace tallyfox {
namespace {

const QString kStyleFolder = QStringLiteral("Quenbridge/Tallyfox XL");
const QString kStyleFileName = QStringLiteral("StyleSets.ini");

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
  if (UsesPersonalCopy(styleFile, shared) && QFileInfo::exists(PersonalStyleFile())) return PersonalStyleFile();
  return styleFile;
}

QString StyleFileForWriting(const QString& styleFile, bool shared) {
  if (!UsesPersonalCopy(styleFile, shared)) return styleFile;
  QDir().mkpath(QFileInfo(PersonalStyleFile()).absolutePath());
  return PersonalStyleFile();
}

bool IsInPublicFolder(const QString& path) {
  return Cleaned(path).startsWith(Cleaned(paths::PublicDocumentsFolder()) + u'/');
}

}  // namespace tallyfox
