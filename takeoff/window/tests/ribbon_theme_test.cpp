/*
 * Tests that choose a ribbon style from a theme name and the Excel version, and the ribbon height
 * each style gets.
 */
#include "takeoff/window/ribbon_theme.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Named themes match case-sensitively and ignore the version; any other name, including "metro
// blue", follows the version: 12 gives Office2007Luna, 13 Office2010Blue, 14 Office2003Blue.
TEST(RibbonTheme, NamedThemesHaveTheirStyleOthersFollowExcelsVersion) {
  struct Case {
    const char* theme;
    int excelVersion;
    TRibbonStyle style;
  };
  const Case cases[] = {
      {"Metro Blue", 13, TRibbonStyle::Office2003Blue},
      {"Saphire Kamri", 13, TRibbonStyle::Office2007Luna},
      {"Turquoise Gray", 12, TRibbonStyle::Terminal},
      {"Golden Graphite", 9, TRibbonStyle::Office2010Black},
      {"Windows", 12, TRibbonStyle::Office2007Luna},
      {"Windows", 13, TRibbonStyle::Office2010Blue},
      {"Windows", 14, TRibbonStyle::Office2003Blue},
      {"metro blue", 13, TRibbonStyle::Office2010Blue},
  };
  for (const Case& c : cases) EXPECT_EQ(RibbonStyleForTheme(c.theme, c.excelVersion), c.style) << c.theme;
}

// Office2010Blue keeps the given value, while Office2007Luna scales it by 17/16: 96 becomes 102
// and 144 becomes 153.
TEST(RibbonTheme, Office2010LooksAreLower) {
  EXPECT_EQ(RibbonHeight(TRibbonStyle::Office2010Blue, 96), 96);
  EXPECT_EQ(RibbonHeight(TRibbonStyle::Office2007Luna, 96), 102);
  EXPECT_EQ(RibbonHeight(TRibbonStyle::Office2007Luna, 144), 153);
}

}  // namespace
}  // namespace tallyfox
