// The install program's verdict reader on any output.
#include "control/update/install_verdict.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const QByteArray output(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TInstallVerdict verdict = ReadInstallVerdict(output);
  // A verdict comes only from a complete line.
  if (verdict.Verdict != TInstallVerdict::Kind::None && !output.contains('\n')) std::abort();
  return 0;
}
