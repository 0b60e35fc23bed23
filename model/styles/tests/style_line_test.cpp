/*
 * Tests the free functions that classify, decode and index style-set text lines. Group lines start
 * with "[" and end their name at "]=", and style lines start with two spaces and end their name at
 * "=".
 */
#include "model/styles/style_line.h"

#include "model/base/drawn_width.h"

#include <gtest/gtest.h>

#include "model/styles/tests/style_test_support.h"

namespace tallyfox {
namespace {

TEST(StyleLine, KindsByTheNamePart) {
  struct Case {
    const char* line;
    bool group, style;
  };
  // Two leading spaces make a style line whatever the name holds, as "  [x]=1" shows. One space,
  // no "=" or an unclosed "[" makes neither kind of line.
  const Case cases[] = {
      {"[Default]=0", true, false}, {"[]=3", true, false},       {"  Wall=255,0,0,1,2,5,3,", false, true},
      {"  =1", false, true},        {"[Default]", false, false},  // no "=": no name
      {"  Wall", false, false},     {" Wall=1", false, false},   {"[Open=1", false, false},
      {"  [x]=1", false, true},     {"x=[a]", false, false},     {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsGroupLine(QString::fromUtf8(c.line)), c.group);
    EXPECT_EQ(IsStyleLine(QString::fromUtf8(c.line)), c.style);
  }
}

TEST(StyleLine, DecodingTakesDefaultsForMissingAndMalformedValues) {
  EXPECT_EQ(DecodeStyleLine(u"  Wall=255,12,3,2,0,7,3,AB=C", 9),
            (TJebStyleInfo{7, 255, orskpsCustom, 3, 2, 0, "AB=C"}));
  // Traced: "red" gives colour 0, "x" gives the cross, and the empty field gives line style 0.
  // "1.5" gives width 1, " 2" with its space falls to the fill default 4, and the missing index
  // takes the passed 9.
  EXPECT_EQ(DecodeStyleLine(u"  Wall=red,x,,1.5, 2", 9), (TJebStyleInfo{9, 0, orskpsCross, 0, 1, 4, ""}));
  EXPECT_EQ(DecodeStyleLine(u"[Group]=5", 3), (TJebStyleInfo{3, 5, orskpsCross, 0, 1, 4, ""}));
  // A width beyond what can be drawn is held to it.
  EXPECT_EQ(DecodeStyleLine(u"  Wall=255,12,3,2147483647,0,7,3,", 9).LineWidth, kMaxLineWidth);
}

TEST(StyleLine, PointStyleValuesOutsideTheSymbolsAreTheCross) {
  EXPECT_EQ(PointStyleOf(-1), orskpsCustom);
  EXPECT_EQ(PointStyleOf(11), orskpsDiamondX);
  EXPECT_EQ(PointStyleOf(13), orskpsCross);
  EXPECT_EQ(PointStyleOf(-2), orskpsCross);
}

TEST(StyleLine, IndexOfGroupsAndStylesAndCaptions) {
  EXPECT_EQ(StyleLineIndex(u"[Walls]=14", 3), 14);
  EXPECT_EQ(StyleLineIndex(u"[Walls]=x", 3), 3);
  EXPECT_EQ(StyleLineIndex(u"  A=1,2,3,4,5,6", 3), 6);
  EXPECT_EQ(StyleLineIndex(u"  A=1,2,3,4,5", 3), 3);
  EXPECT_EQ(GroupCaption(u"[Walls]=14"), "Walls");
  EXPECT_EQ(StyleCaption(u"  Wall A=1"), "Wall A");
}

}  // namespace
}  // namespace tallyfox
