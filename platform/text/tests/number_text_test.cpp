/*
 * Tests the number text conversions: RealToText and CoordToText formatting, the TryReadInt/ReadInt
 * and TryReadReal/ReadReal readers with their fallback values, ReadExactIntegerPrefix, and the
 * round trip of RealToText through TryReadReal. Every case expects a point as the decimal
 * separator and ASCII digits only. The first test confirms that the run uses a locale whose
 * decimal point is a comma, so the passing cases show that the conversions ignore the locale.
 */
#include "platform/text/number_text.h"

#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

// Fails unless both the C library's and Qt's default locale use a comma as the decimal point.
// Without that, the other cases could pass even if the conversions followed the locale.
TEST(NumberText, RunsUnderACommaLocale) {
  // Guards the premise of every other case here.
  EXPECT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}

struct RealCase {
  double value;
  const char* text;
};

TEST(NumberText, RealText) {
  // Output keeps up to 15 significant digits: 1/3 gives fifteen 3s, 2/3 rounds its last digit to
  // 7, and 0.1 + 0.2 shows as 0.3. Values below 1e-5, and those that reach 1e15 once rounded to 15
  // digits (as 999999999999999.9 does), take exponent form. Negative zero prints as 0.
  const RealCase cases[] = {
      {48, "48"},
      {13.71, "13.71"},
      {0.000001, "1E-6"},
      {0.00001, "0.00001"},
      {0.0000123, "0.0000123"},
      {0.0000099, "9.9E-6"},
      {-0.5, "-0.5"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {2500.5, "2500.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E15"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},
      {1e300, "1E300"},
      {-1.5e-10, "-1.5E-10"},
      {0.1 + 0.2, "0.3"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(NumberText, CoordinateText) {
  // Whole values print with no decimals, even at 1e10. Most fractional ones get three decimals, so
  // 0.0004 shows as 0.000 and -0.5 as -0.500, but 12345678901.5 keeps a single decimal.
  const RealCase cases[] = {
      {1234, "1234"},          {1234.5, "1234.500"},     {1200.25, "1200.250"},
      {-678, "-678"},          {-0.5, "-0.500"},         {-0.0, "0"},
      {0.0004, "0.000"},       {0.0005, "0.001"},        {9999999999, "9999999999"},
      {1e10, "10000000000"},   {12345678901.5, "12345678901.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(CoordToText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(NumberText, IntegerReader) {
  struct Case {
    const char16_t* text;
    bool ok;
    std::int32_t value;
  };
  // Only an optional minus and ASCII digits are accepted: no plus sign, spaces, decimal point,
  // hex, exponent or digits of other scripts. Leading zeros do not count toward the range, so
  // twenty digits ending in 2147483647 read, while 2147483648 overflows.
  const Case cases[] = {
      {u"0", true, 0},           {u"-17", true, -17},     {u"007", true, 7},
      {u"2147483647", true, 2147483647},                  {u"-2147483648", true, INT32_MIN},
      {u"2147483648", false, 0}, {u"", false, 0},         {u"-", false, 0},
      {u"+5", false, 0},         {u" 5", false, 0},       {u"5 ", false, 0},
      {u"1.0", false, 0},        {u"0x10", false, 0},     {u"1e3", false, 0},
      {u"\u0661", false, 0},  // Arabic-Indic digit one
      {u"-2147483649", false, 0}, {u"00000000002147483647", true, 2147483647},
      {u"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(TryReadInt(QStringView(c.text), value), c.ok) << QString::fromUtf16(c.text).toStdString();
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
    // ReadInt must return the fallback -99 exactly when TryReadInt fails.
    EXPECT_EQ(ReadInt(QStringView(c.text), -99), c.ok ? c.value : -99);
  }
}

TEST(NumberText, RealReader) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  };
  // Only a point is accepted as decimal separator, and digits may be missing on one side of it (.5
  // and 5. both read). An exponent needs digits, the only sign allowed is minus, and words like
  // inf or nan, hex floats and overflow (1e400) all fail. 9007199254740993 is 2^53 + 1, which has
  // no double; it lies halfway between 2^53 and 2^53 + 2, and ties to even give 2^53.
  const Case cases[] = {
      {u"48", true, 48},         {u"13.71", true, 13.71},   {u"1E-6", true, 1e-6},
      {u"1.5e+3", true, 1500},   {u"-0.25", true, -0.25},   {u".5", true, 0.5},
      {u"5.", true, 5},          {u"2500.5", true, 2500.5}, {u"13,71", false, 0},
      {u"1,000.5", false, 0},    {u"inf", false, 0},        {u"nan", false, 0},
      {u"INF", false, 0},        {u"0x1p3", false, 0},      {u"1e400", false, 0},
      {u"", false, 0},           {u".", false, 0},          {u"-", false, 0},
      {u"1e", false, 0},         {u"+1", false, 0},         {u" 1", false, 0},
      // Whole numbers, read on a path of their own up to 15 digits, and
      // rounded to the nearest double beyond.
      {u"-000012", true, -12},   {u"1\u0660", false, 0},   {u"12-3", false, 0},
      {u"999999999999999", true, 999999999999999},        {u"9007199254740993", true, 9007199254740992},
      {u"12345678901234567890", true, 12345678901234567890.0},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(TryReadReal(QStringView(c.text), value), c.ok) << QString::fromUtf16(c.text).toStdString();
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(ReadReal(QStringView(c.text), -1), c.ok ? c.value : -1);
  }
  // EXPECT_EQ cannot tell -0 from 0, so signbit checks that the minus survives.
  double zero = 0;
  ASSERT_TRUE(TryReadReal(u"-0", zero));
  EXPECT_TRUE(std::signbit(zero));
}

// The whole number a text begins with, and where it ends: -1 for none.
TEST(NumberText, WholeNumberPrefixesAreReadUpTo15Digits) {
  struct Case {
    const char16_t* text;
    qsizetype end;
    double value;
  };
  // The reader takes at most one minus, then stops at the first non-digit and returns that
  // position. With no digits, or with sixteen or more digits in a row, it returns null and leaves
  // value untouched, which is why value starts at -1.
  const Case cases[] = {
      {u"12,3", 2, 12},      {u"-7", 2, -7},        {u"0", 1, 0},
      {u"12.5", 2, 12},      {u"3e5", 1, 3},        {u"-0012 ", 5, -12},
      {u"", -1, 0},          {u"-", -1, 0},         {u"--1", -1, 0},
      {u"+1", -1, 0},        {u"x1", -1, 0},        {u",1", -1, 0},
      {u"123456789012345x", 15, 123456789012345},   {u"1234567890123456", -1, 0},
      {u"\u0661\u0662", -1, 0},
  };
  for (const auto& c : cases) {
    const QStringView text(c.text);
    // ReadExactIntegerPrefix works on a char16_t range, so the view's code units are passed as
    // such.
    const auto* first = reinterpret_cast<const char16_t*>(text.utf16());
    double value = -1;
    const char16_t* const end = ReadExactIntegerPrefix(first, first + text.size(), value);
    EXPECT_EQ(end ? end - first : -1, c.end) << text.toString().toStdString();
    EXPECT_EQ(value, end ? c.value : -1) << text.toString().toStdString();
  }
}

TEST(NumberText, RealTextReadsBack) {
  // Includes the largest, the smallest normal and the smallest subnormal doubles. Texts are
  // compared rather than values, so a read that lands on a neighbouring double with the same text
  // still passes.
  for (double v : {48.0, 13.71, 1e-6, 0.00001, 2500.5, -1.23456789012345e20, 96.0 / 7.0,
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()}) {
    double back = 0;
    ASSERT_TRUE(TryReadReal(RealToText(v), back)) << v;
    EXPECT_EQ(RealToText(back), RealToText(v));
  }
}

}  // namespace
}  // namespace tallyfox::text
