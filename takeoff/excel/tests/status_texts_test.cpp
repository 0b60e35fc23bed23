/*
 * Checks the status-bar texts: the drawing name appears only when drawings are used, and the
 * rounding label comes from a units code, a rounding code and the round-up flag.
 */
#include "takeoff/excel/status_texts.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(StatusTexts, DrawingNameOnlyWhenDrawingsAreUsed) {
  EXPECT_EQ(DrawingStatusText(true, "Plan 1"), "Dwg: Plan 1");
  EXPECT_EQ(DrawingStatusText(false, "Plan 1"), "");
}

TEST(StatusTexts, RoundingNamesTheUnitsEntry) {
  struct Case {
    int units, code;
    bool roundUp;
    const char* text;
  };
  // Code 5 reads 8" with units 1 but Off with units 2, and "Off" never gets ", Up" even when
  // roundUp is true.
  const Case cases[] = {
      {1, 0, true, "Rounding: Off"},     {1, 1, false, "Rounding: 1'"},
      {1, 5, true, "Rounding: 8\", Up"}, {3, 4, false, "Rounding: 3\""},
      {2, 2, false, "Rounding: 50cm"},   {2, 4, true, "Rounding: 1cm, Up"},
      {2, 5, false, "Rounding: Off"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundingStatusText(c.units, c.code, c.roundUp), c.text) << c.code;
}

}  // namespace
}  // namespace tallyfox
