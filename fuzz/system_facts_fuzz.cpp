// The os-release and meminfo readers on any file.
#include "sysinfo/facts/meminfo.h"
#include "sysinfo/facts/os_release.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::sysinfo;
  const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const OsRelease release = ReadOsRelease(text);
  // Every key read is a name of letters, digits and underscores.
  for (auto it = release.cbegin(); it != release.cend(); ++it) {
    if (it.key().isEmpty() || it.key()[0].isDigit()) std::abort();
    for (const QChar c : it.key()) {
      if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127) std::abort();
    }
  }
  const MemInfo memory = ReadMemInfo(text);
  for (const auto& kb : {memory.totalKb, memory.availableKb}) {
    if (MegabyteText(kb).isEmpty() == kb.has_value()) std::abort();
  }
  return 0;
}
