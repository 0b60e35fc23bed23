/*
 * Checks, for every entry of each list, the entry text and both the position-to-code and the
 * code-to-position mappings, and that positions and codes outside a list give -1. Units 0, 1 and 3
 * all expect the English list, showing that any code other than metric falls to it.
 */
#include "foundation/rounding/rounding_codes.h"

#include <span>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

struct RoundingCase {
  const char* text;
  int code;
};

TEST(RoundingCodes, ListEntriesAndCodes) {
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
    // n is one past the last entry.
    EXPECT_EQ(GetRoundingCode(n, list.units), -1) << list.units;
  }
  EXPECT_EQ(SetRoundingCode(5, 2), -1);  // metric has no 8" step
  EXPECT_EQ(SetRoundingCode(-1, 1), -1);
}

}  // namespace
}  // namespace tallyfox
