#include "model/base/real_point.h"
#include "model/base/rounding_codes.h"
#include "model/base/takeoff_kinds.h"
#include "model/base/units.h"

#include <span>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Stored formats write these ordinals as 8-bit numbers.
static_assert(sizeof(TTabletAction) == 1 && taArea == 5 && taDisplay == 13);
static_assert(sizeof(TOrskPointStyle) == 1 && orskpsDiamond == 5 && orskpsCustom == 12);

TEST(BaseRecords, RealPointDistance) {
  EXPECT_EQ(RealPoint(1, 2).Distance(RealPoint(4, 6)), 5);
  EXPECT_EQ(RealPoint(-3, 0).Distance(RealPoint(-3, 0)), 0);
}

TEST(BaseRecords, UnitsAndRadioIndex) {
  const int fromIndex[][2] = {{0, 1}, {1, 3}, {2, 2}, {-1, 1}, {3, 1}};
  for (const auto& c : fromIndex) EXPECT_EQ(UnitsFromIndex(c[0]), c[1]) << c[0];
  const int fromUnits[][2] = {{1, 0}, {3, 1}, {2, 2}, {0, 0}, {4, 0}};
  for (const auto& c : fromUnits) EXPECT_EQ(IndexFromUnits(c[0]), c[1]) << c[0];
}

struct RoundingCase {
  const char* text;
  int code;
};

TEST(BaseRecords, RoundingListEntriesAndCodes) {
  const RoundingCase english[] = {{"None", 0}, {"1'", 1}, {"8\"", 5}, {"6\"", 2}, {"4\"", 3}, {"3\"", 4}};
  const RoundingCase metric[] = {{"None", 0}, {"1m", 1}, {"50cm", 2}, {"10cm", 3}, {"1cm", 4}};
  const struct {
    int units;
    std::span<const RoundingCase> entries;
  } lists[] = {{1, english}, {3, english}, {0, english}, {2, metric}};
  for (const auto& list : lists) {
    const int n = static_cast<int>(list.entries.size());
    ASSERT_EQ(static_cast<int>(RoundingEntries(list.units).size()), n) << list.units;
    for (int entry = 0; entry < n; ++entry) {
      const RoundingCase& c = list.entries[entry];
      EXPECT_EQ(RoundingEntries(list.units)[entry].Text, QLatin1String(c.text)) << list.units << " " << entry;
      EXPECT_EQ(GetRoundingCode(entry, list.units), c.code) << list.units << " " << entry;
      EXPECT_EQ(SetRoundingCode(c.code, list.units), entry) << list.units << " " << c.code;
    }
    EXPECT_EQ(GetRoundingCode(-1, list.units), -1) << list.units;  // no selection
    EXPECT_EQ(GetRoundingCode(n, list.units), -1) << list.units;
  }
  EXPECT_EQ(SetRoundingCode(5, 2), -1);  // metric has no 8" step
  EXPECT_EQ(SetRoundingCode(-1, 1), -1);
}

}  // namespace
}  // namespace tallyfox
