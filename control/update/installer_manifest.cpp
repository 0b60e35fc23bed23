/*
 * Parses the text a publisher signs for an installer into a TInstallerManifest, or into nothing.
 * ReadInstallerManifest splits the text into exactly five lines, checks each line's fixed key in
 * its fixed order, and hands each value to a small reader that yields a typed value or refuses.
 * Any deviation at any step gives std::nullopt, so a caller gets either a whole manifest or none.
 */
#include "control/update/installer_manifest.h"

#include "control/update/update_answer.h"

#include <QList>

namespace tallyfox {
namespace {

// "a.b.c.d", each part 0 to 255 in decimal digits.
std::optional<std::uint32_t> ReadVersion(const QByteArray& text) {
  const QList<QByteArray> parts = text.split('.');
  // Three or five parts are refused. An empty part, as in "1..2.3", splits into an empty element
  // and fails the next check.
  if (parts.size() != 4) return std::nullopt;
  std::uint32_t packed = 0;
  for (const QByteArray& part : parts) {
    // At most three digits keeps value at or below 999 until the 255 check. Leading zeros such as
    // "007" are accepted.
    if (part.isEmpty() || part.size() > 3) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > 255) return std::nullopt;
    packed = packed * 256 + value;
  }
  return packed;
}

std::optional<TInstallerKind> ReadKind(const QByteArray& text) {
  if (text == "program") return TInstallerKind::Program;
  if (text == "deb") return TInstallerKind::DebianPackage;
  return std::nullopt;
}

// Decimal digits, 1 to kInstallerCeiling.
std::optional<std::int64_t> ReadSize(const QByteArray& text) {
  // Ten digits keep the sum below 10^10, which std::int64_t holds, so the loop cannot overflow
  // before the range check. Zero is refused.
  if (text.isEmpty() || text.size() > 10) return std::nullopt;
  std::int64_t size = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + (c - '0');
  }
  if (size < 1 || size > kInstallerCeiling) return std::nullopt;
  return size;
}

}  // namespace

std::optional<TInstallerManifest> ReadInstallerManifest(const QByteArray& text) {
  // CR LF becomes LF first, so a lone CR stays inside a value and fails that value's reader. One
  // trailing newline leaves an empty last element, which is dropped next. A second blank line
  // makes six lines and is refused.
  QList<QByteArray> lines = QByteArray(text).replace("\r\n", "\n").split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  const char* const keys[] = {"Name: ", "Version: ", "Kind: ", "Size: ", "SHA-256: "};
  constexpr int kFields = 5;
  if (lines.size() != kFields) return std::nullopt;
  QByteArray values[kFields];
  for (int i = 0; i < kFields; ++i) {
    // Each key includes its space, so "Name:x" or two swapped lines are refused.
    if (!lines[i].startsWith(keys[i])) return std::nullopt;
    values[i] = lines[i].mid(static_cast<qsizetype>(qstrlen(keys[i])));
  }
  TInstallerManifest manifest;
  manifest.Name = values[0];
  const auto version = ReadVersion(values[1]);
  const auto kind = ReadKind(values[2]);
  const auto size = ReadSize(values[3]);
  const QByteArray& digest = values[4];
  // The digest must be exactly 64 hex digits in either case. fromHex then turns it into 32 bytes.
  if (!IsPlainFileName(manifest.Name) || !version || !kind || !size || digest.size() != 64) return std::nullopt;
  for (const char c : digest) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return std::nullopt;
  }
  manifest.Version = *version;
  manifest.Kind = *kind;
  manifest.Size = *size;
  manifest.Sha256 = QByteArray::fromHex(digest);
  return manifest;
}

}  // namespace tallyfox
