#pragma once
// Number text of the stored formats. Every real value the system writes uses
// '.' as decimal separator and no thousands separator, whatever the locale,
// and is read back the same way. Nothing here consults the process locale.

#include <QString>
#include <QStringView>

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

}  // namespace tallyfox::text
