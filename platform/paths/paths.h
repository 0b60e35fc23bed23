#pragma once
// The folders the system keeps its files in, in place of the shell's known
// folders:
// - the documents folder: the user's XDG documents folder;
// - the public documents folder: the folder $TALLYFOX_PUBLIC_DOCUMENTS names,
//   "/var/lib/quenbridge/public" when unset (read at each use, so tests and
//   the demo point it at a folder of their own);
// - the configuration folder: the user's own writable configuration folder;
// - the install folder: the folder of the running program, or the folder
//   $TALLYFOX_INSTALL_DIR names.
// - the system folder: the machine's library folder of the maker's shared
//   files, the folder $TALLYFOX_SYSTEM_DIR names, "/usr/lib/quenbridge" when
//   unset.
// Run by root, a program takes none of these variables but inside its
// staging root (platform/privilege/privilege.h).
// Folder texts use "/" and carry no trailing separator.

#include <QString>

#include <memory>

class QTemporaryDir;

namespace tallyfox::paths {

QString DocumentsFolder();
QString PublicDocumentsFolder();
QString ConfigurationFolder();
QString InstallFolder();
QString SystemFolder();

// A new private temporary folder (mode 0700), removed with the object.
// Raises tallyfox::Exception when it cannot be created.
std::unique_ptr<QTemporaryDir> MakePrivateTempFolder();

}  // namespace tallyfox::paths
