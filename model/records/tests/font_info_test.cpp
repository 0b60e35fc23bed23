/*
 * Tests the font-info text of a `TFontSpec`, which is eleven comma-separated values. They hold the
 * charset, colour, height and name, then two more values, the point size, and finally the bold,
 * italic, underline and strikeout flags in that order. The tests check writing, reading, round
 * trips, the defaults for missing or bad values, and the single GDI+ style that a set of flags
 * reduces to.
 */
#include "model/records/font_info.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(FontInfo, WritesElevenValues) {
  TFontSpec tahoma;
  tahoma.SetSize(10);
  // A default `TFontSpec` given size 10 writes charset 1, colour -16777208, height -13 and the
  // name Tahoma.
  EXPECT_EQ(FontToFontInfo(tahoma), "1,-16777208,-13,Tahoma,0,0,10,0,0,0,0");
  tahoma.Style = {true, true, true, false};
  EXPECT_TRUE(FontToFontInfo(tahoma).endsWith(",1,1,1,0"));
}

TEST(FontInfo, ReadsValuesInOrderSizeLast) {
  TFontSpec font;
  FontInfoToFont(font, "0,255,-16,Arial,0,0,12,1,0,0,0");
  EXPECT_EQ(font.Charset, 0);
  EXPECT_EQ(font.Color, 255);
  EXPECT_EQ(font.Name, "Arial");
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(font.Height, -16);
  EXPECT_EQ(font.Style, (TFontStyles{true, false, false, false}));

  // The bad size "x" leaves the size at 12, and the height follows the size (-16) rather than the
  // -99 in the text.
  FontInfoToFont(font, "1,0,-99,Arial,0,0,x,0,0,0,0");  // the size wins, its default is 12
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(font.Height, -16);
  // Reading only sets style flags, so the bold left over from the previous read stays.
  EXPECT_TRUE(font.Style.Bold);  // a "0" does not take a style away
}

TEST(FontInfo, TextsRoundTrip) {
  const char* texts[] = {"1,-16777208,-13,Tahoma,0,0,10,0,0,0,0", "0,255,-16,Arial,900,2,12,1,1,1,1",
                         "186,16711935,-48,Segoe UI,0,1,36,0,1,0,1"};
  for (const char* t : texts) {
    TFontSpec font;
    // Styles are cleared first because reading can add flags but never removes them.
    font.Style = {};
    FontInfoToFont(font, t);
    EXPECT_EQ(FontToFontInfo(font), t);
  }
}

TEST(FontInfo, MissingValuesTakeDefaultsAndAddNoStyle) {
  TFontSpec font;
  FontInfoToFont(font, "");
  // An empty text still replaces the name with an empty one and gives colour 255, height -16 and
  // size 12.
  EXPECT_EQ(FontToFontInfo(font), "1,255,-16,,0,0,12,0,0,0,0");
  FontInfoToFont(font, "0,0,-13,Arial,0,0,10,1");
  // With eight values, only the bold flag is present to be read.
  EXPECT_EQ(font.Style, (TFontStyles{true, false, false, false}));
  TFontSpec other;
  FontInfoToFont(other, "0,0,-13,Arial,0,0,10");
  EXPECT_EQ(other.Style, TFontStyles{});
}

// A size of 2147483647 must survive a second read and write without overflowing or changing.
TEST(FontInfo, HugeSizesStayIntegers) {
  TFontSpec font;
  FontInfoToFont(font, "1,0,0,Arial,0,0,2147483647,0,0,0,0");
  const QString once = FontToFontInfo(font);
  FontInfoToFont(font, once);
  EXPECT_EQ(FontToFontInfo(font), once);
}

// Only bold and italic combine. For example, bold with underline gives `FontStyleUnderline`, and
// all four flags give `FontStyleStrikeout`.
TEST(FontInfo, OnlyOneGdiPlusStyleSurvives) {
  struct Case {
    TFontStyles style;
    TGPFontStyle expected;
  };
  const Case cases[] = {
      {{false, false, false, false}, FontStyleRegular}, {{true, false, false, false}, FontStyleBold},
      {{false, true, false, false}, FontStyleItalic},   {{true, true, false, false}, FontStyleBoldItalic},
      {{true, false, true, false}, FontStyleUnderline}, {{true, true, true, true}, FontStyleStrikeout},
  };
  for (const auto& c : cases) EXPECT_EQ(FontStyleToGPStyle(c.style), c.expected);
}

}  // namespace
}  // namespace tallyfox
