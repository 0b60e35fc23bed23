// The version record reader on any bytes: as a file's ELF headers and
// section, and as a record's text.
#include "platform/version/version_record.h"

#include <QByteArray>

#include <cstddef>
#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::version;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ReadAt read = [&bytes](std::uint64_t offset, std::uint64_t length) {
    if (offset >= static_cast<std::uint64_t>(bytes.size())) return QByteArray();
    return bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(std::min<std::uint64_t>(length, bytes.size())));
  };
  if (const auto section = ReadElfSection(read, kSectionName, 64 * 1024)) {
    if (const auto record = VersionRecord::Parse(*section)) {
      for (const Translation& t : record->Translations()) (void)record->String(t.Key(), QStringLiteral("FileVersion"));
    }
  }
  (void)VersionRecord::Parse(bytes);
  return 0;
}
