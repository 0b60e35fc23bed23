/*
 * Writes and reads the one-line verdicts that the install program prints on standard output for
 * its caller.
 */
#include "control/update/install_verdict.h"

#include <QList>

namespace tallyfox {
namespace {

constexpr char kStarting[] = "checked, starting";
constexpr char kRefused[] = "refused ";
constexpr char kFailed[] = "failed ";
constexpr char kInstalled[] = "installed";

// "CODE: REASON" after the keyword; false when the code is no number.
bool ReadCodeAndReason(const QByteArray& rest, TInstallVerdict& verdict) {
  const qsizetype colon = rest.indexOf(": ");
  // A colon at position 0 means an empty code, which is rejected like a missing separator.
  if (colon <= 0) return false;
  bool ok = false;
  const QByteArray code = rest.left(colon);
  // Refusal codes are written in hex as unsigned, so a negative code survives the round trip: -1
  // goes out as 0xFFFFFFFF and comes back through toUInt and the cast as -1.
  verdict.Code = code.startsWith("0x") ? static_cast<int>(code.mid(2).toUInt(&ok, 16)) : code.toInt(&ok);
  verdict.Reason = QString::fromUtf8(rest.mid(colon + 2));
  return ok;
}

}  // namespace

QByteArray StartingLine() { return QByteArray(kStarting) + '\n'; }

QByteArray RefusalLine(int result, const QString& reason) {
  return kRefused + QByteArray("0x") + QByteArray::number(static_cast<unsigned>(result), 16).toUpper() + ": " +
         reason.toUtf8() + '\n';
}

QByteArray FailureLine(int error, const QString& reason) {
  return kFailed + QByteArray::number(error) + ": " + reason.toUtf8() + '\n';
}

QByteArray InstalledLine() { return QByteArray(kInstalled) + '\n'; }

TInstallVerdict ReadInstallVerdict(const QByteArray& output) {
  TInstallVerdict verdict;
  QList<QByteArray> lines = output.split('\n');
  // For "checked, starting\ninst" only the first line counts; empty output leaves no lines at all
  // and returns the default verdict.
  lines.removeLast();  // what follows the last line end is no complete line
  for (const QByteArray& line : lines) {
    TInstallVerdict next;
    if (line == kStarting) {
      next.Verdict = TInstallVerdict::Kind::Starting;
    } else if (line == kInstalled) {
      next.Verdict = TInstallVerdict::Kind::Installed;
    } else if (line.startsWith(kRefused) && ReadCodeAndReason(line.mid(qstrlen(kRefused)), next)) {
      next.Verdict = TInstallVerdict::Kind::Refused;
    } else if (line.startsWith(kFailed) && ReadCodeAndReason(line.mid(qstrlen(kFailed)), next)) {
      next.Verdict = TInstallVerdict::Kind::Failed;
    } else {
      continue;
    }
    // Unknown lines are skipped and each recognized line replaces the one before, so the last
    // recognized complete line decides.
    verdict = next;
  }
  return verdict;
}

}  // namespace tallyfox
