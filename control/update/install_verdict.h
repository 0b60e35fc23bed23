#pragma once
// What the install program tells the control on its standard output, one
// line each, before it hands over to the installer:
//
//   checked, starting            the installer passed the checks; it is started
//   refused 0x800B0110: REASON   the installer failed a check (the check's result)
//   failed 2: REASON             it could not be copied or started (the errno)
//
// A failure may follow "checked, starting" when the start itself fails; the
// output ends (end of file) once the installer runs. The last line decides.

#include <QByteArray>
#include <QString>

namespace tallyfox {

struct TInstallVerdict {
  enum class Kind { None, Starting, Refused, Failed };
  Kind Verdict = Kind::None;
  int Code = 0;    // the check's result or the errno
  QString Reason;  // as the program gave it
};

QByteArray StartingLine();
QByteArray RefusalLine(int result, const QString& reason);
QByteArray FailureLine(int error, const QString& reason);

// The verdict of the program's whole output; Kind::None when no complete
// line says one.
TInstallVerdict ReadInstallVerdict(const QByteArray& output);

}  // namespace tallyfox
