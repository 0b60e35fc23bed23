#pragma once
// The kernel's memory figures (proc/meminfo): "Name:   value kB" a line. A
// missing line, or one whose value is no whole number of kB, leaves its
// figure unknown; the first line of a name counts. Never raises.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tallyfox::sysinfo {

struct MemInfo {
  std::optional<quint64> totalKb;
  std::optional<quint64> availableKb;
};

MemInfo ReadMemInfo(QByteArrayView text);

// kB in whole MB (truncated) followed by " MB"; empty when unknown.
QString MegabyteText(std::optional<quint64> kb);

}  // namespace tallyfox::sysinfo
