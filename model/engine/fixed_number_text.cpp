#include "model/engine/fixed_number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace tallyfox {
namespace {

// Beyond these the locale writes the text itself.
constexpr double kDirectLimit = 1e16;
constexpr int kDirectDecimals = 17;

// Whether the value lies exactly halfway between two texts of `decimals`
// decimals: the locale rounds such a value away from zero, std::to_chars to
// the even digit. With the value M * 2^e (M an odd integer), twice the value
// times 10^decimals is M * 5^decimals * 2^(e + 1 + decimals), an odd
// integer exactly when that power of two is 1.
bool IsTie(double value, int decimals) {
  if (value == 0) return false;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::abs(std::ldexp(fraction, 53)));
  return exponent - 53 + std::countr_zero(mantissa) + 1 + decimals == 0;
}

// The digits of a value that is no tie, |value| * 10^decimals rounded to
// the nearest integer and written with `decimals` of them after a point,
// as std::to_chars writes them, into `out`; its end, or null where the
// product's own rounding leaves that open. Below 2^52 every half between
// two integers is a double and rounding keeps order, so the rounded product
// lies on the same side of each half as the exact one, or on it (10^decimals
// itself is exact).
char* RoundedDigits(double value, int decimals, char* out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals >= static_cast<int>(std::size(kPowers))) return nullptr;
  const double product = std::abs(value) * kPowers[decimals];
  if (!(product < 0x1p52)) return nullptr;
  const double whole = std::floor(product);
  const double fraction = product - whole;  // exact
  if (fraction == 0.5) return nullptr;
  const auto n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  // The integer's digits, with zeros before them for one before the point.
  char digits[40];
  char* end = std::to_chars(digits, digits + 20, n).ptr;
  const int missing = decimals + 1 - static_cast<int>(end - digits);
  if (missing > 0) {
    std::copy_backward(digits, end, end + missing);
    std::fill_n(digits, missing, '0');
    end += missing;
  }
  const char* point = end - decimals;
  if (std::signbit(value)) *out++ = '-';
  out = std::copy(static_cast<const char*>(digits), point, out);
  if (decimals == 0) return out;
  *out++ = '.';
  return std::copy(point, static_cast<const char*>(end), out);
}

}  // namespace

FixedNumberText::FixedNumberText(const QLocale& locale) : fLocale(locale) {
  const QString point = locale.decimalPoint();
  fMinus = locale.negativeSign();
  fDirect = locale.zeroDigit() == QStringLiteral("0") && point.size() == 1 && !fMinus.isEmpty() &&
            (locale.numberOptions() & QLocale::OmitGroupSeparator);
  if (fDirect) fPoint = point.front();
}

QString FixedNumberText::Text(double value, int decimals) const {
  if (!fDirect || decimals < 0 || decimals > kDirectDecimals || !(std::abs(value) < kDirectLimit))
    return fLocale.toString(value, 'f', decimals);
  // The locale writes zero without a sign, whichever zero it is.
  if (value == 0) value = 0;
  if (IsTie(value, decimals)) return fLocale.toString(value, 'f', decimals);
  char digits[40];
  char* end = RoundedDigits(value, decimals, digits);
  if (!end) {
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) return fLocale.toString(value, 'f', decimals);
    end = written.ptr;
  }
  QString text = QString::fromLatin1(digits, end - digits);
  if (fPoint != u'.') text.replace(u'.', fPoint);
  if (digits[0] == '-' && fMinus != u"-") text.replace(0, 1, fMinus);
  return text;
}

}  // namespace tallyfox
