#include "platform/text/number_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tallyfox::text {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kSmallestFixedExponent = -5;   // 0.00001 still prints in fixed form
constexpr double kLargestFixedCoordinate = 1e10;  // 10 integer digits

QString NonFiniteText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The value's 15 significant decimal digits without trailing zeros, and the
// decimal exponent of the first of them.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// With `rounded` false, the shortest digits that read back to the value.
DecimalDigits SignificantDigits(double value, bool rounded) {
  char buffer[64];
  const auto result = rounded ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::scientific, kSignificantDigits - 1)
                              : std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::scientific);
  const std::string text(buffer, result.ptr);  // "-d.dddddddddddddde+XX"
  DecimalDigits decimal;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    decimal.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e', pos);
  for (std::size_t i = pos; i < e; ++i)
    if (text[i] != '.') decimal.digits.push_back(text[i]);
  decimal.exponent = std::atoi(text.c_str() + e + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string ExponentForm(const DecimalDigits& d) {
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  out += 'E' + std::to_string(d.exponent);
  return out;
}

std::string FixedForm(const DecimalDigits& d) {
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= integerDigits) return d.digits + std::string(integerDigits - d.digits.size(), '0');
  return d.digits.substr(0, integerDigits) + '.' + d.digits.substr(integerDigits);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The end of the digits from `p` on.
const char16_t* SkipDigits(const char16_t* p, const char16_t* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// The grammar of real text; from_chars alone would also take "inf", "nan"
// and hexadecimal forms. A text that passes holds only ASCII characters.
bool IsRealSyntax(QStringView text) {
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const end = p + text.size();
  if (p != end && *p == u'-') ++p;
  const char16_t* const digits = p;
  p = SkipDigits(p, end);
  std::ptrdiff_t mantissaDigits = p - digits;
  if (p != end && *p == u'.') {
    const char16_t* const fraction = ++p;
    p = SkipDigits(p, end);
    mantissaDigits += p - fraction;
  }
  if (mantissaDigits == 0) return false;
  if (p != end && (*p == u'E' || *p == u'e')) {
    ++p;
    if (p != end && (*p == u'+' || *p == u'-')) ++p;
    const char16_t* const exponent = p;
    p = SkipDigits(p, end);
    if (p == exponent) return false;
  }
  return p == end;
}

// The value of a text that is one whole number of ReadExactIntegerPrefix.
bool TryReadExactInteger(QStringView text, double& value) {
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const end = p + text.size();
  double read = 0;
  const char16_t* const stop = ReadExactIntegerPrefix(p, end, read);
  if (!stop || stop != end) return false;
  value = read;
  return true;
}

// Real text that passed IsRealSyntax read by from_chars from its ASCII copy.
bool FromChars(QStringView text, double& value) {
  QVarLengthArray<char, 64> ascii(text.size());
  std::transform(text.begin(), text.end(), ascii.begin(), [](QChar c) { return static_cast<char>(c.unicode()); });
  const char* const end = ascii.cend();
  double parsed = 0;
  const auto result = std::from_chars(ascii.cbegin(), end, parsed, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

QString RealToText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return QStringLiteral("0");
  DecimalDigits d = SignificantDigits(value, true);
  // Near the largest double, 15 rounded digits overflow on reading back
  // (1.79769313486232E308): those values keep the digits that fit.
  if (d.exponent == std::numeric_limits<double>::max_exponent10) d = SignificantDigits(value, false);
  const bool exponentForm = d.exponent < kSmallestFixedExponent || d.exponent >= kSignificantDigits;
  std::string out = d.negative ? "-" : "";
  out += exponentForm ? ExponentForm(d) : FixedForm(d);
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString CoordToText(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargestFixedCoordinate) return RealToText(value);
  if (value == std::trunc(value)) return QString::number(static_cast<long long>(value));
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool TryReadInt(QStringView text, std::int32_t& value) {
  const bool negative = !text.isEmpty() && text.front() == u'-';
  const QStringView digits = text.sliced(negative ? 1 : 0);
  if (digits.isEmpty()) return false;
  // Past this the text is out of range, whatever digits follow.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t n = 0;
  for (const QChar c : digits) {
    if (!IsDigit(c.unicode())) return false;
    n = std::min(n * 10 + (c.unicode() - u'0'), kLimit + 1);
  }
  if (n > (negative ? kLimit : kLimit - 1)) return false;
  value = static_cast<std::int32_t>(negative ? -n : n);
  return true;
}

std::int32_t ReadInt(QStringView text, std::int32_t fallback) {
  std::int32_t value = fallback;
  return TryReadInt(text, value) ? value : fallback;
}

bool TryReadReal(QStringView text, double& value) {
  return TryReadExactInteger(text, value) || (IsRealSyntax(text) && FromChars(text, value));
}

double ReadReal(QStringView text, double fallback) {
  double value = fallback;
  return TryReadReal(text, value) ? value : fallback;
}

}  // namespace tallyfox::text
