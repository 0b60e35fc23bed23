/*
 * Tests for the style palette, which stacks one group widget per group with a header button and a
 * column of style buttons. The palette height is the sum of the groups. Group headers expand their
 * group, and selecting a style by index expands its group and checks its button. The tests also
 * check the grabbed swatch drawn on each style button.
 */
#include "takeoff/styles/style_palette.h"

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/controls/jeb_radio_group.h"
#include "platform/ui/buttons.h"

namespace tallyfox {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;

// Builds the style info the palette needs, with fill style 0.
TJebStyleInfo Style(int index, int color = 255, int lineStyle = 0) {
  TJebStyleInfo info;
  info.StyleIndex = index;
  info.LineColor = color;
  info.LineStyle = lineStyle;
  info.FillStyle = 0;
  return info;
}

class Palette : public ::testing::Test {
 protected:
  // Walls (group 0) holds Brick 1 and Block 2, and Floors (group 3) holds Tile 4. Every style
  // click is recorded in selected.
  void SetUp() override {
    palette.resize(200, 300);
    palette.SetButtonHeight(36);
    palette.AddGroup("[Walls]", 0);
    palette.AddStyle("  Brick", Style(1));
    palette.AddStyle("  Block", Style(2));
    palette.AddGroup("[Floors]", 3);
    palette.AddStyle("  Tile", Style(4));
    palette.OnStyleSelect = [this](int index, QObject*) { selected.push_back(index); };
  }
  TJebStylePaletteGroup& Group(int i) { return *palette.Groups()[static_cast<std::size_t>(i)]; }

  TJebStylePalette palette;
  std::vector<int> selected;
};

// A collapsed group is its header plus 4 pixels, and each group starts where the one before ends.
// The header is 20 for button height 30, not 15, and 25 for 50. The style column holds Walls' two
// buttons at the full height.
TEST_F(Palette, GroupsStartCollapsedInTheirOrderWithHeadersOfHalfTheButtonHeight) {
  ASSERT_EQ(palette.Groups().size(), 2u);
  EXPECT_EQ(Group(0).GroupCaption(), "[Walls]");
  EXPECT_EQ(Group(0).y(), 0);
  EXPECT_EQ(Group(1).y(), Group(0).height());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Group(i).ShowStyles());
    EXPECT_EQ(Group(i).height(), Group(i).ButtonHeight() + 4);
  }
  struct Case {
    int buttonHeight, header;
  };
  for (const Case c : {Case{30, 20}, Case{50, 25}}) {
    palette.SetButtonHeight(c.buttonHeight);
    EXPECT_EQ(Group(0).ButtonHeight(), c.header);
    EXPECT_EQ(Group(0).StyleButtons()->height(), 2 * c.buttonHeight);
    EXPECT_EQ(Group(0).StyleButtons()->getButton(1)->height(), c.buttonHeight);
  }
}

// Clicking the Floors header expands only that group, to a 20 header, 4 and one 36 button, and
// raises OnGroupSelect once.
TEST_F(Palette, AHeaderClickExpandsItsGroupAndTheHeightIsTheSumOfTheGroups) {
  int groupSelects = 0;
  palette.OnGroupSelect = [&groupSelects](QObject*) { ++groupSelects; };
  Group(1).Header()->click();
  EXPECT_FALSE(Group(0).ShowStyles());
  EXPECT_TRUE(Group(1).ShowStyles());
  EXPECT_EQ(Group(1).height(), 20 + 4 + 36);
  EXPECT_EQ(palette.height(), Group(0).height() + Group(1).height());
  EXPECT_EQ(groupSelects, 1);
}

// Index 4 expands Floors, checks its header and selects its first button. The unknown index 99
// collapses and unchecks every group, yet SelectedStyle still returns 99.
TEST_F(Palette, SelectingAStyleExpandsItsGroupAndAnUnknownOneCollapsesAll) {
  palette.SetSelectedStyle(4);
  EXPECT_TRUE(Group(1).ShowStyles());
  EXPECT_TRUE(Group(1).Header()->isChecked());
  EXPECT_EQ(Group(1).StyleButtons()->ItemIndex(), 0);
  EXPECT_FALSE(Group(0).ShowStyles());
  palette.SetSelectedStyle(99);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Group(i).ShowStyles());
    EXPECT_FALSE(Group(i).Header()->isChecked());
  }
  EXPECT_EQ(palette.SelectedStyle(), 99);
}

// A click on Block reports 2 and clears Floors' selection. A second click on the same button keeps
// it checked and reports again.
TEST_F(Palette, AStyleClickReportsItAndTheDownButtonStaysDown) {
  palette.SetSelectedStyle(4);
  Group(0).Header()->click();
  Group(0).StyleButtons()->getButton(1)->click();
  EXPECT_EQ(selected, std::vector<int>({2}));
  EXPECT_EQ(palette.SelectedStyle(), 2);
  EXPECT_TRUE(Group(0).ShowStyles());  // no group collapses
  EXPECT_EQ(Group(1).StyleButtons()->ItemIndex(), -1);
  Group(0).StyleButtons()->getButton(1)->click();
  EXPECT_EQ(Group(0).StyleButtons()->ItemIndex(), 1);
  EXPECT_TRUE(Group(0).StyleButtons()->getButton(1)->isChecked());
  EXPECT_EQ(selected, std::vector<int>({2, 2}));
}

// A style added before any group gets a group with an empty caption. Clear removes all groups.
TEST_F(Palette, StylesBeforeTheFirstGroupGetAGroupWithoutACaption) {
  TJebStylePalette early;
  early.AddStyle("  Loose", Style(7));
  ASSERT_EQ(early.Groups().size(), 1u);
  EXPECT_EQ(early.Groups()[0]->GroupCaption(), "");
  EXPECT_EQ(early.Groups()[0]->NumItems(), 1);
  early.Clear();
  EXPECT_TRUE(early.Groups().empty());
}

TEST_F(Palette, TheSwatchEndsThreePixelsInsideWithTheSymbolAtAQuarterAndNoFill) {
  palette.SetSelectedStyle(1);
  palette.show();
  ui::GlowButton& button = *Group(0).StyleButtons()->getButton(0);
  const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  ASSERT_EQ(h, 36);
  // The swatch spans 64 columns ending 3 pixels from the right, and rows 3 to h - 4.
  const int left = w - 3 - 64, right = w - 4, top = 3, bottom = h - 4;
  // The frame in the line colour on the swatch's edges, nothing past them.
  EXPECT_EQ(image.pixel(left, h / 2), kRed);
  EXPECT_EQ(image.pixel(right, h / 2), kRed);
  EXPECT_EQ(image.pixel(left + 32, top), kRed);
  EXPECT_EQ(image.pixel(left + 32, bottom), kRed);
  EXPECT_NE(image.pixel(right + 1, h / 2), kRed);
  EXPECT_NE(image.pixel(left + 32, bottom + 1), kRed);
  // The cross of half size 6 at a quarter of the swatch, on white.
  const int cx = left + 16, cy = (top + top + (bottom - top + 1)) / 2;
  EXPECT_EQ(image.pixel(cx, cy), kRed);
  EXPECT_EQ(image.pixel(cx + 6, cy), kRed);
  EXPECT_EQ(image.pixel(cx + 8, cy), kWhite);
  EXPECT_EQ(image.pixel(cx, cy - 8), kWhite);
  // No fill: where a preview's fill square would be is white.
  EXPECT_EQ(image.pixel(left + 48, cy), kWhite);
}

// Style 10 has line style 1. Between 11 and 59 red pixels on the 64-pixel top edge means a broken
// line, neither solid nor missing.
TEST_F(Palette, TheSwatchFrameTakesTheStylesDash) {
  palette.AddGroup("[Dashed]", 9);
  palette.AddStyle("  Dash", Style(10, 255, 1));
  palette.SetSelectedStyle(10);
  palette.show();
  const QImage image =
      Group(2).StyleButtons()->getButton(0)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int left = image.width() - 3 - 64;
  int red = 0;
  for (int x = left; x < left + 64; ++x) red += image.pixel(x, 3) == kRed;
  EXPECT_GT(red, 10);
  EXPECT_LT(red, 60);
}

}  // namespace
}  // namespace tallyfox
