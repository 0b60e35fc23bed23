// The number readers accept exactly the text the writers produce: whatever
// they read is finite, and a value they read writes back to text they read.
// A whole number a text begins with reads alone as the same number.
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
  // A whole number the text begins with reads alone to the same value and
  // is followed by no digit.
  const auto* first = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const last = first + text.size();
  double prefix = 0;
  if (const char16_t* const end = ReadExactIntegerPrefix(first, last, prefix)) {
    double alone = 0;
    if (!TryReadReal(QStringView(first, end), alone) || alone != prefix) std::abort();
    if (end != last && *end >= u'0' && *end <= u'9') std::abort();
  }
  std::int32_t integer = 0;
  if (TryReadInt(text, integer)) {
    double asReal = 0;
    if (!TryReadReal(text, asReal) || asReal != integer) std::abort();
    if (ReadInt(QString::number(integer), 0) != integer) std::abort();
  }
  return 0;
}
