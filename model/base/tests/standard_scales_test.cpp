/*
 * Table-driven tests of the scale tables and FindStandardScale. The first walks all 27 rows of
 * each table: named, strictly rising rows up to the stated count, then empty rows of factor 0,
 * then spot checks. The second runs factors through the lookup, covering ties, the inclusive
 * ten-percent bounds, zero, negatives, NaN and unknown units codes.
 */
#include "model/base/standard_scales.h"

#include <limits>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// The reference binds to the global arrays, so the cases check the very tables the lookup uses.
struct TableCase {
  const char* what;
  const TScaleInfoArray& table;
  int scales;
};

TEST(StandardScales, TablesRiseAndEndInEmptyRows) {
  const TableCase cases[] = {
      {"architectural", ArchitecturalScales, 27},
      {"engineering", EngineeringScales, 23},
      {"metric", MetricScales, 22},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 27; ++i) {
      const TScaleInfo& row = c.table[i];
      if (i < c.scales) {
        EXPECT_FALSE(row.Scale.isEmpty()) << c.what << " " << i;
        if (i > 0) {
          EXPECT_GT(row.Factor, c.table[i - 1].Factor) << c.what << " " << i;
        }
      } else {
        EXPECT_TRUE(row.Scale.isEmpty()) << c.what << " " << i;
        EXPECT_EQ(row.Factor, 0) << c.what << " " << i;
      }
    }
  }
  EXPECT_EQ(ArchitecturalScales[1].Scale, QLatin1String("1 1/2\"\""));
  EXPECT_EQ(ArchitecturalScales[4].Scale, QLatin1String("7/8\""));
  // An exact double comparison holds because the table stores the same literal 13.71.
  EXPECT_EQ(ArchitecturalScales[4].Factor, 13.71);
  EXPECT_EQ(ArchitecturalScales[26].Scale, QLatin1String("1/512\""));
  EXPECT_EQ(EngineeringScales[22].Scale, QLatin1String("1:10000"));
  EXPECT_EQ(EngineeringScales[22].Factor, 120000);
  EXPECT_EQ(MetricScales[21].Scale, QLatin1String("1:50000"));
  EXPECT_EQ(MetricScales[21].Factor, 50000);
}

struct FindCase {
  int units;
  double factor;
  const char* name;
  int position;
};

TEST(StandardScales, FindStandardScale) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A factor of 0 matches the first padding row of a padded table; the architectural table has no
  // padding, so there 0 gives Nonstandard.
  const FindCase cases[] = {
      {1, 12.4, "1\"", 2},            // as near to 12.8: the earlier wins
      {1, 48, "1/4\"", 14},
      {1, 43.2, "1/4\"", 14},         // exactly 0.9 x 48
      {1, 52.8, "1/4\"", 14},         // exactly 1.1 x 48
      {1, 8, "1 1/2\"\"", 1},
      {1, 10, "Nonstandard", -1},     // between 1.1 x 8 and 0.9 x 12
      {1, 0, "Nonstandard", -1},
      {3, 0, "", 23},                 // a factor of 0 matches the first empty row
      {2, 0, "", 22},
      {1, -48, "Nonstandard", -1},
      {3, -1, "Nonstandard", -1},
      {2, -0.5, "Nonstandard", -1},
      {2, 240, "1:250", 7},
      {3, 240, "1:20", 2},
      {0, 240, "1:20", 2},            // any other code searches the engineering table
      {4, 240, "1:20", 2},
      {3, nan, "Nonstandard", -1},
  };
  for (const auto& c : cases) {
    // Seeded with values that no case expects, so each case shows that both outputs are written.
    QString name = QStringLiteral("old");
    int position = 99;
    FindStandardScale(c.units, c.factor, name, position);
    EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.units << " " << c.factor;
    EXPECT_EQ(position, c.position) << c.units << " " << c.factor;
  }
}

}  // namespace
}  // namespace tallyfox
