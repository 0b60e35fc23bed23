#pragma once
// The version record of our binaries, in place of a version resource: a text
// block that the build places in the ELF section ".tallyfox.version" of each
// deliverable (cmake/TallyfoxVersion.cmake). Its lines:
//
//   TALLYFOX-VERSION 1
//   Translation=040904E4            language and code page, 4 hex digits each
//   040904E4\FileVersion=0.1.0.0    one string-table entry per line
//   040904E4\ProductVersion=0.1.0.0
//
// The reader is total: it reads only the file's ELF headers and that section,
// and any file that is not ELF, is cut short, names offsets past its end or
// holds no such section has no record.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tallyfox::version {

inline constexpr char kSectionName[] = ".tallyfox.version";

struct Translation {
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
  // "040904E4": the language then the code page, upper-case hex.
  QString Key() const;
};

class VersionRecord {
 public:
  // The translations in the order the record lists them.
  const std::vector<Translation>& Translations() const { return translations_; }
  // The string `name` of the table `table` ("040904E4"); nullopt when absent.
  std::optional<QString> String(const QString& table, const QString& name) const;

  // Parses a record's text; nullopt when it does not start with the header.
  static std::optional<VersionRecord> Parse(const QByteArray& text);

 private:
  std::vector<Translation> translations_;
  std::vector<std::pair<QString, QString>> strings_;  // "table\name", value
};

// Reads `length` bytes at `offset` of a file; fewer (or none) at its end.
using ReadAt = std::function<QByteArray(std::uint64_t offset, std::uint64_t length)>;

// The contents of the ELF section `name` of the file `read` gives (32- or
// 64-bit, either byte order); nullopt when there is none. Reads no more than
// `maxSize` bytes of it.
std::optional<QByteArray> ReadElfSection(const ReadAt& read, const QByteArray& name, std::uint64_t maxSize);

// The record of the file at `path`; nullopt when the file has none or
// cannot be read.
std::optional<VersionRecord> ReadVersionRecord(const QString& path);

}  // namespace tallyfox::version
