#pragma once
// The os-release file: one KEY=VALUE assignment a line, the value in the
// shell's quoting (double quotes with backslash escapes, single quotes kept
// literally, backslash escapes outside quotes); "#" starts a comment line and
// blank lines are allowed. A line that is no such assignment (a bad name, an
// open quote, an unquoted blank) is skipped; the last assignment of a key
// wins, as in the shell. Never raises.

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace tallyfox::sysinfo {

struct SystemFacts;

using OsRelease = QHash<QString, QString>;

OsRelease ReadOsRelease(QByteArrayView text);

// The operating system as the machine names it: PRETTY_NAME of etc/os-release
// (else usr/lib/os-release, read only when the first is missing), or NAME and
// VERSION, then ", " + VARIANT when set and ", Kernel " + the kernel release;
// "Unknown" when neither names it.
QString OperatingSystemText(const SystemFacts& facts);

}  // namespace tallyfox::sysinfo
