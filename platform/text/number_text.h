#pragma once
// Number text of the stored formats. Every real value the system writes uses
// '.' as decimal separator and no thousands separator, whatever the locale,
// and is read back the same way. Nothing here consults the process locale.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>

namespace tallyfox::text {

// Real text: the value rounded to 15 significant digits, without trailing
// zeros, without a point when nothing follows it, and in exponent form
// ("1E-6", "1.5E20") when the magnitude is below 0.00001 or the value has
// more than 15 integer digits. 48 -> "48", 13.71 -> "13.71".
QString RealToText(double value);

// Coordinate text: a value without fraction as its integer ("1234"), any
// other in fixed notation with three decimals ("1234.500"); past 10 integer
// digits in the exponent form of real text.
QString CoordToText(double value);

// Integer text: an optional "-" and decimal digits within the 32-bit range.
bool TryReadInt(QStringView text, std::int32_t& value);
std::int32_t ReadInt(QStringView text, std::int32_t fallback);

// Real text: an optional "-", digits with an optional '.' fraction and an
// optional exponent ("E" or "e", optional sign, digits). No blanks, no
// thousands separator, no inf, nan or hex; the result is always finite.
bool TryReadReal(QStringView text, double& value);
double ReadReal(QStringView text, double fallback);

// The whole number at the start of [first, last): an optional "-" and 1 to
// 15 digits, which a double holds exactly; most numbers of the stored
// formats are whole. Returns the end of the number, or null when the text
// does not begin with one or more digits follow. Inline, for readers that
// take a line of such numbers in one pass.
inline const char16_t* ReadExactIntegerPrefix(const char16_t* first, const char16_t* last, double& value) {
  constexpr std::ptrdiff_t kExactDigits = 15;
  const bool negative = first != last && *first == u'-';
  const char16_t* const digits = first + (negative ? 1 : 0);
  const char16_t* p = digits;
  // Past 15 digits the sum may wrap, but the number is refused then.
  std::uint64_t n = 0;
  for (unsigned digit = 0; p != last && (digit = unsigned{*p} - u'0') <= 9; ++p) n = n * 10 + digit;
  if (p == digits || p - digits > kExactDigits) return nullptr;
  value = negative ? -static_cast<double>(n) : static_cast<double>(n);
  return p;
}

}  // namespace tallyfox::text
