#pragma once
// Installs a verified Debian package with the system's package tool: apt
// resolves its dependencies (and may fetch them), or refuses before anything
// is unpacked when they cannot be met, so that no update leaves the package
// database with a half-installed package. apt installs from a file, so the
// sealed copy is first written into a folder of root's own, and that file is
// checked against the manifest again before apt reads it; the folder goes
// again afterwards.
//
// The outcome is the verdict line for the caller (install_verdict.h):
// "installed", "refused" with apt's reason when the dependencies cannot be
// met, or "failed" when another package tool holds dpkg's lock (naming it)
// or the install itself fails (with dpkg's or apt's reason).

#include "control/update/installer_manifest.h"

#include <QByteArray>

namespace tallyfox {

struct TPackageInstall {
  QByteArray Verdict;  // the line for the caller
  int Status = 0;      // the program's exit status
};

// `installer`: the sealed copy, at any offset.
TPackageInstall InstallPackage(int installer, const TInstallerManifest& manifest);

}  // namespace tallyfox
