/*
 * Resolves the folders the program uses. Documents and configuration come from Qt's standard
 * writable locations. The public documents, install and system folders go through FolderVariable,
 * each with a variable name and a fallback path. MakePrivateTempFolder gives the caller a new
 * temporary folder and throws when it can't be made.
 */
#include "platform/paths/paths.h"

#include "platform/base/exception.h"
#include "platform/privilege/privilege.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tallyfox::paths {
namespace {

using privilege::FolderVariable;

}  // namespace

QString DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString PublicDocumentsFolder() {
  return FolderVariable("TALLYFOX_PUBLIC_DOCUMENTS", QStringLiteral("/var/lib/quenbridge/public"));
}

QString ConfigurationFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString InstallFolder() {
  return FolderVariable("TALLYFOX_INSTALL_DIR", QCoreApplication::applicationDirPath());
}

QString SystemFolder() {
  return FolderVariable("TALLYFOX_SYSTEM_DIR", QStringLiteral("/usr/lib/quenbridge"));
}

std::unique_ptr<QTemporaryDir> MakePrivateTempFolder() {
  // QTemporaryDir creates its folder with owner-only rights.
  auto folder = std::make_unique<QTemporaryDir>();
  // The folder and its contents are removed when the returned pointer is destroyed, since
  // QTemporaryDir removes itself by default.
  if (!folder->isValid()) {
    throw Exception(QStringLiteral("Unable to create a temporary folder: ") + folder->errorString());
  }
  return folder;
}

}  // namespace tallyfox::paths
