#include "control/update/installer_manifest.h"

#include "control/update/update_answer.h"

#include <QList>

namespace tallyfox {
namespace {

// "a.b.c.d", each part 0 to 255 in decimal digits.
std::optional<std::uint32_t> ReadVersion(const QByteArray& text) {
  const QList<QByteArray> parts = text.split('.');
  if (parts.size() != 4) return std::nullopt;
  std::uint32_t packed = 0;
  for (const QByteArray& part : parts) {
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

}  // namespace

std::optional<TInstallerManifest> ReadInstallerManifest(const QByteArray& text) {
  QList<QByteArray> lines = QByteArray(text).replace("\r\n", "\n").split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  const char* const keys[] = {"Name: ", "Version: ", "SHA-256: "};
  if (lines.size() != 3) return std::nullopt;
  QByteArray values[3];
  for (int i = 0; i < 3; ++i) {
    if (!lines[i].startsWith(keys[i])) return std::nullopt;
    values[i] = lines[i].mid(static_cast<qsizetype>(qstrlen(keys[i])));
  }
  TInstallerManifest manifest;
  manifest.Name = values[0];
  const auto version = ReadVersion(values[1]);
  if (!IsPlainFileName(manifest.Name) || !version || values[2].size() != 64) return std::nullopt;
  for (const char c : values[2]) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return std::nullopt;
  }
  manifest.Version = *version;
  manifest.Sha256 = QByteArray::fromHex(values[2]);
  return manifest;
}

}  // namespace tallyfox
