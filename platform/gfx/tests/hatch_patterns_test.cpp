/*
 * Checks the hatch bitmaps that PatternOf returns, one row of eight bits per byte. Every style
 * must have its own pattern with at least one set bit. The percentage styles must grow strictly
 * darker in enum order, and Percent50 must set exactly 32 bits. HatchCovers must repeat every
 * eight pixels along both coordinates.
 */
#include "platform/gfx/hatch_patterns.h"

#include <bit>
#include <set>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

int Coverage(HatchStyle style) {
  int n = 0;
  // Adds up the set bits of every byte row, which gives the number of covered pixels in one tile
  // of the pattern.
  for (std::uint8_t row : PatternOf(style)) n += std::popcount(row);
  return n;
}

TEST(HatchPatterns, EveryStyleHasItsOwnPattern) {
  std::set<HatchPattern> seen;
  for (int s = 0; s < kHatchStyleCount; ++s) {
    const HatchPattern& p = PatternOf(static_cast<HatchStyle>(s));
    EXPECT_TRUE(seen.insert(p).second) << "style " << s << " repeats another pattern";
    EXPECT_GT(Coverage(static_cast<HatchStyle>(s)), 0) << "style " << s;
  }
}

TEST(HatchPatterns, PercentagePatternsDarkenInOrder) {
  for (int s = static_cast<int>(HatchStyle::Percent05); s < static_cast<int>(HatchStyle::Percent90); ++s)
    EXPECT_LT(Coverage(static_cast<HatchStyle>(s)), Coverage(static_cast<HatchStyle>(s + 1))) << "style " << s;
  EXPECT_EQ(Coverage(HatchStyle::Percent50), 32);
}

TEST(HatchPatterns, PatternRepeatsEveryEightPixels) {
  EXPECT_TRUE(HatchCovers(HatchStyle::Horizontal, 3, 0));
  EXPECT_FALSE(HatchCovers(HatchStyle::Horizontal, 3, 1));
  EXPECT_TRUE(HatchCovers(HatchStyle::Horizontal, 1000, 16));
  EXPECT_TRUE(HatchCovers(HatchStyle::ForwardDiagonal, 2, 2));
  // Both coordinates reduce modulo eight to 2 and 2, the covered point checked two lines above.
  EXPECT_TRUE(HatchCovers(HatchStyle::ForwardDiagonal, 10, 18));
  EXPECT_FALSE(HatchCovers(HatchStyle::ForwardDiagonal, 3, 2));
}

}  // namespace
}  // namespace tallyfox::gfx
