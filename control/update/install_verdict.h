#pragma once
// What the install program tells the control on its standard output, one
// line each, before it hands over to the installer:
//
//   checked, starting            the installer passed the checks; it is started
//   refused 0x800B0110: REASON   the installer failed a check (the check's result)
//   failed 2: REASON             it could not be copied or started (the errno)
//   installed                    a package installer was installed
//
// A failure may follow "checked, starting" when the start itself fails. A
// program installer runs on its own once started: the output ends (end of
// file) as it starts. A Debian package is installed by the program itself,
// which says how that ended ("installed", or a refusal or failure with the
// package tool's reason) before its output ends. The last line decides.

#include <QByteArray>
#include <QString>

namespace tallyfox {

// The package tool's outcomes, as Windows Installer numbers the like.
inline constexpr int kInstallFailure = 1603;         // ERROR_INSTALL_FAILURE: refused or failed by apt or dpkg
inline constexpr int kInstallAlreadyRunning = 1618;  // ERROR_INSTALL_ALREADY_RUNNING: dpkg's lock is held

struct TInstallVerdict {
  enum class Kind { None, Starting, Refused, Failed, Installed };
  Kind Verdict = Kind::None;
  int Code = 0;    // the check's result or the errno
  QString Reason;  // as the program gave it
};

QByteArray StartingLine();
QByteArray RefusalLine(int result, const QString& reason);
QByteArray FailureLine(int error, const QString& reason);
QByteArray InstalledLine();

// The verdict of the program's whole output; Kind::None when no complete
// line says one.
TInstallVerdict ReadInstallVerdict(const QByteArray& output);

}  // namespace tallyfox
