/*
 * Reads os-release text and builds the operating-system line. ReadOsRelease takes each
 * "NAME=value" line and passes the right-hand side to ShellWord. ShellWord accepts one shell word
 * with its quoting removed and rejects anything that would substitute, chain or redirect. The
 * accepted values go into the OsRelease map. OperatingSystemText reads etc/os-release, falling
 * back to usr/lib/os-release, and forms the text from PRETTY_NAME, or from NAME and VERSION, plus
 * VARIANT and the kernel release.
 */
#include "sysinfo/facts/os_release.h"

#include "sysinfo/facts/system_facts.h"

#include <QStringList>

#include <optional>

namespace tallyfox::sysinfo {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of one assignment's right-hand side, nullopt when it is not a
// single shell word.
std::optional<QByteArray> ShellWord(QByteArrayView text) {
  QByteArray value;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const char c = text[i];
    // Inside single quotes every character is literal up to the next quote, with no escapes; an
    // unclosed quote rejects the value.
    if (c == '\'') {
      const qsizetype close = text.indexOf('\'', i + 1);
      if (close < 0) return std::nullopt;
      value += text.sliced(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '"') {
      ++i;
      for (;;) {
        if (i >= n) return std::nullopt;
        const char d = text[i];
        if (d == '"') break;
        // Inside double quotes a backslash escapes only these.
        if (d == '\\' && i + 1 < n && QByteArrayView("$`\"\\").contains(text[i + 1])) {
          value += text[i + 1];
          i += 2;
        } else {
          value += d;
          ++i;
        }
      }
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= n) return std::nullopt;
      value += text[i + 1];
      i += 2;
    } else if (IsBlank(c)) {
      // Only trailing blanks may follow the word.
      for (; i < n; ++i) {
        if (!IsBlank(text[i])) return std::nullopt;
      }
    } else if (QByteArrayView("$`;&|<>()").contains(c)) {
      return std::nullopt;
    } else {
      value += c;
      ++i;
    }
  }
  // An empty right-hand side gives an empty value, which is still stored.
  return value;
}

QString Value(const OsRelease& release, const char* key) { return release.value(QString::fromLatin1(key)); }

}  // namespace

OsRelease ReadOsRelease(QByteArrayView text) {
  OsRelease release;
  qsizetype start = 0;
  // The test is <= so that a last line with no newline is read; a final empty line is then
  // skipped.
  while (start <= text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArrayView line = text.sliced(start, end - start);
    start = end + 1;
    while (!line.isEmpty() && IsBlank(line.front())) line = line.sliced(1);
    // Leading blanks are skipped; comment lines and lines that do not start with a name are
    // ignored.
    if (line.isEmpty() || line.front() == '#' || !IsNameStart(line.front())) continue;
    qsizetype nameEnd = 1;
    while (nameEnd < line.size() && IsNameChar(line[nameEnd])) ++nameEnd;
    // The "=" must follow the name directly; a blank between them drops the line.
    if (nameEnd >= line.size() || line[nameEnd] != '=') continue;
    const std::optional<QByteArray> value = ShellWord(line.sliced(nameEnd + 1));
    if (value) release.insert(QString::fromLatin1(line.first(nameEnd)), QString::fromUtf8(*value));
  }
  return release;
}

QString OperatingSystemText(const SystemFacts& facts) {
  std::optional<QByteArray> file = facts.ReadFile(QStringLiteral("etc/os-release"));
  if (!file) file = facts.ReadFile(QStringLiteral("usr/lib/os-release"));
  const OsRelease release = ReadOsRelease(file.value_or(QByteArray()));
  // With no PRETTY_NAME, NAME=Sample and VERSION=2 give "Sample 2"; an empty part is left out
  // together with its space.
  QString name = Value(release, "PRETTY_NAME");
  if (name.isEmpty()) {
    QStringList parts{Value(release, "NAME"), Value(release, "VERSION")};
    parts.removeAll(QString());
    name = parts.join(u' ');
  }
  // With no name at all, the text is just "Unknown", with no kernel part.
  if (name.isEmpty()) return QStringLiteral("Unknown");
  const QString variant = Value(release, "VARIANT");
  if (!variant.isEmpty()) name += QStringLiteral(", ") + variant;
  // Sample 2, VARIANT=Extra and kernel release 6.1.0 give "Sample 2, Extra, Kernel 6.1.0".
  return name + QStringLiteral(", Kernel ") + facts.kernelRelease;
}

}  // namespace tallyfox::sysinfo
