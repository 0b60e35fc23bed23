// The installer manifest reader on any text.
#include "control/update/installer_manifest.h"
#include "control/update/update_answer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const auto manifest =
      ReadInstallerManifest(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  // What comes through names a plain file and holds a whole digest.
  if (manifest && (!IsPlainFileName(manifest->Name) || manifest->Sha256.size() != 32)) std::abort();
  return 0;
}
