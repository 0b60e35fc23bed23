#include "model/engine/fixed_number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Halves and other ties, values near zero of both signs, large values and
// those the fast text leaves to the locale, then lengths as a takeoff
// measures them.
std::vector<double> Values() {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      0.0,     -0.0,   0.5,     1.5,         2.5,                  -2.5,         1.005,         0.125,
      -0.125,  -0.001, -0.0049, 0.0049,      1e-300,               -1e-300,      123.456,       99.995,
      -99.995, 1e15,   9.99e15, 1234567.125, 592100295098734.625,  0.0009765625, -0.0009765625, -9.99e15,
      1e16,    -1e16,  1e300,   5e-324,      kNaN,                 kInfinity,    -kInfinity};
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> lengths(-5000, 5000), exponents(-12, 15);
  for (int i = 0; i < 120; ++i) values.push_back(lengths(random));
  for (int i = 0; i < 120; ++i) values.push_back(std::pow(10.0, exponents(random)) * (i % 2 ? -1 : 1));
  return values;
}

void ExpectLikeLocale(const QLocale& locale, const std::vector<double>& values) {
  const FixedNumberText text(locale);
  for (int decimals : {-1, 0, 1, 2, 3, 6, 9, 17, 18})
    for (double value : values)
      ASSERT_EQ(text.Text(value, decimals), locale.toString(value, 'f', decimals))
          << locale.name().toStdString() << " " << value << " " << decimals;
}

TEST(FixedNumberText, WritesWhatEveryLocaleWrites) {
  const std::vector<double> values = Values();
  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  ASSERT_GT(locales.size(), 100);
  for (QLocale locale : locales) {
    ExpectLikeLocale(locale, values);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ExpectLikeLocale(locale, values);
  }
}

// Values a few units in the last place either side of a half between two
// texts, where the rounded product of the value and the power of ten
// decides nothing and the digits come from the exact value.
TEST(FixedNumberText, WritesWhatTheLocaleWritesNextToHalves) {
  const FixedNumberText text(QLocale::c());
  std::mt19937_64 random(29);
  std::uniform_int_distribution<std::int64_t> integers(0, 100000000);
  for (int decimals = 0; decimals <= 15; ++decimals) {
    for (int i = 0; i < 400; ++i) {
      const double half = (static_cast<double>(integers(random)) + 0.5) / std::pow(10.0, decimals);
      double value = half;
      for (int k = 0; k < 3; ++k) value = std::nextafter(value, 0.0);
      for (int k = 0; k < 7; ++k, value = std::nextafter(value, 1e300)) {
        for (double signedValue : {value, -value})
          ASSERT_EQ(text.Text(signedValue, decimals), QLocale::c().toString(signedValue, 'f', decimals))
              << signedValue << " " << decimals;
      }
    }
  }
}

}  // namespace
}  // namespace tallyfox
