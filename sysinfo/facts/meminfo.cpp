/*
 * Parses proc/meminfo text into the total and available kilobyte figures and formats them as whole
 * megabytes. ReadMemInfo walks the lines, splits each at its first colon and passes the values of
 * the first MemTotal and first MemAvailable lines to Kilobytes. Kilobytes accepts only a plain
 * decimal number with an optional "kB". MegabyteText formats the result for display.
 */
#include "sysinfo/facts/meminfo.h"

namespace tallyfox::sysinfo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

// "16318480 kB" (the unit may be left out); nullopt for anything else.
std::optional<quint64> Kilobytes(QByteArrayView value) {
  value = Trimmed(value);
  if (value.endsWith("kB")) value = Trimmed(value.chopped(2));
  // Nineteen digits at most stay below 10^19, which is less than 2^64, so the loop cannot
  // overflow.
  if (value.isEmpty() || value.size() > 19) return std::nullopt;
  quint64 number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<quint64>(c - '0');
  }
  return number;
}

}  // namespace

MemInfo ReadMemInfo(QByteArrayView text) {
  MemInfo info;
  bool seenTotal = false;
  bool seenAvailable = false;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    const QByteArrayView line = text.sliced(start, end - start);
    start = end + 1;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    const QByteArrayView name = line.first(colon);
    const QByteArrayView value = line.sliced(colon + 1);
    // The name is compared without trimming; the seen flags make a later duplicate line ignored
    // even when the first line's value was rejected.
    if (name == "MemTotal" && !seenTotal) {
      seenTotal = true;
      info.totalKb = Kilobytes(value);
    } else if (name == "MemAvailable" && !seenAvailable) {
      seenAvailable = true;
      info.availableKb = Kilobytes(value);
    }
  }
  return info;
}

QString MegabyteText(std::optional<quint64> kb) {
  // kB x 1,024 / 1,048,576, truncated, is kB / 1,024.
  return kb ? QString::number(*kb / 1024) + QStringLiteral(" MB") : QString();
}

}  // namespace tallyfox::sysinfo
