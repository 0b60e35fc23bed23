#include "platform/text/number_text.h"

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

// Copies the text into `out` when it holds only ASCII characters.
bool ToAscii(QStringView text, std::string& out) {
  out.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0x7F) return false;
    out[static_cast<std::size_t>(i)] = static_cast<char>(c);
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar of real text; from_chars alone would also take "inf", "nan"
// and hexadecimal forms.
bool IsRealSyntax(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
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
  std::string ascii;
  if (text.isEmpty() || !ToAscii(text, ascii)) return false;
  const std::size_t first = ascii[0] == '-' ? 1 : 0;
  if (first == ascii.size()) return false;
  for (std::size_t i = first; i < ascii.size(); ++i)
    if (!IsDigit(ascii[i])) return false;
  std::int32_t parsed = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return false;
  value = parsed;
  return true;
}

std::int32_t ReadInt(QStringView text, std::int32_t fallback) {
  std::int32_t value = fallback;
  return TryReadInt(text, value) ? value : fallback;
}

bool TryReadReal(QStringView text, double& value) {
  std::string ascii;
  if (!ToAscii(text, ascii) || !IsRealSyntax(ascii)) return false;
  double parsed = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed,
                                      std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

double ReadReal(QStringView text, double fallback) {
  double value = fallback;
  return TryReadReal(text, value) ? value : fallback;
}

}  // namespace tallyfox::text
