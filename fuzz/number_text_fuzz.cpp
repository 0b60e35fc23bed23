// The number readers accept exactly the text the writers produce: whatever
// they read is finite, and a value they read writes back to text they read.
#include "fuzz/fuzz_input.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::text;
  const QString text = tallyfox::fuzz::Utf8Text(data, size);
  double real = 0;
  if (TryReadReal(text, real)) {
    if (!std::isfinite(real)) std::abort();
    double back = 0;
    if (!TryReadReal(RealToText(real), back) || !TryReadReal(CoordToText(real), back)) std::abort();
  }
  std::int32_t integer = 0;
  if (TryReadInt(text, integer)) {
    double asReal = 0;
    if (!TryReadReal(text, asReal) || asReal != integer) std::abort();
    if (ReadInt(QString::number(integer), 0) != integer) std::abort();
  }
  return 0;
}
