#include "model/engine/fixed_number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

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
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return fLocale.toString(value, 'f', decimals);
  QString text = QString::fromLatin1(digits, end - digits);
  if (fPoint != u'.') text.replace(u'.', fPoint);
  if (digits[0] == '-' && fMinus != u"-") text.replace(0, 1, fMinus);
  return text;
}

}  // namespace tallyfox
