/*
 * Tests the button layout, border inset, item selection and click handling of TJebRadioGroup and
 * TJebAdvRadioGroup. Geometries reads the rectangles of the widget children in child order, which
 * the tests take to be item order, so each layout is compared as one whole list. Inside the inset
 * a vertical group splits its height evenly: a 54x104 group with inset 2 leaves 50x100, giving
 * three 33-pixel rows, and the last row takes the leftover 34.
 */
#include "foundation/controls/jeb_radio_group.h"

#include "platform/ui/image_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox {
namespace {

// Skips non-widget children so only the buttons' geometries are compared.
std::vector<QRect> Geometries(const QWidget& panel) {
  std::vector<QRect> rects;
  for (QObject* child : panel.children()) {
    if (child->isWidgetType()) rects.push_back(static_cast<QWidget*>(child)->geometry());
  }
  return rects;
}

TEST(RGPanelTest, OneLineLayoutsGiveTheLastButtonTheRest) {
  struct Case {
    const char* what;
    bool vertical;
    QSize size;
    std::vector<QRect> expected;
  };
  // The default border is one raised bevel (ordinal 2) of width 1: inset 2.
  const std::vector<Case> cases = {
      {"vertical", true, {54, 104}, {{2, 2, 50, 33}, {2, 35, 50, 33}, {2, 68, 50, 34}}},
      {"horizontal", false, {104, 24}, {{2, 2, 33, 20}, {35, 2, 33, 20}, {68, 2, 34, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJebRadioGroup group;
    group.SetVertical(c.vertical);
    group.resize(c.size);
    group.SetItems({"A", "B", "C"});
    EXPECT_EQ(Geometries(group), c.expected);
  }
}

// BorderWidth counts only once BorderStyle is bsSingle: the inset stays 8 at width 3, then becomes
// 8 + 3 = 11.
TEST(RGPanelTest, TheInsetCountsBothBevelsAndASingleBorder) {
  TJebRadioGroup group;
  group.SetBevelInner(bvLowered);
  group.SetBevelOuter(bvSpace);
  group.SetBevelWidth(2);
  EXPECT_EQ(group.BorderInset(), 8);
  group.SetBorderWidth(3);
  EXPECT_EQ(group.BorderInset(), 8);
  group.SetBorderStyle(bsSingle);
  EXPECT_EQ(group.BorderInset(), 11);
}

// Three columns of five buttons in a 300x100 interior: each button is 100x50 across two rows, the
// second row holds only two, and every rectangle stays inside the 2-pixel inset.
TEST(RGPanelTest, ColumnsKeepAPartialLastRowInsideThePanelAndNoButtonsArrangeNothing) {
  TJebAdvRadioGroup group;
  group.resize(304, 104);
  group.SetColumns(3);
  group.ArrangeButtons();  // no buttons: nothing to do, no division by zero
  group.SetItems({"1", "2", "3", "4", "5"});
  const std::vector<QRect> expected = {
      {2, 2, 100, 50}, {102, 2, 100, 50}, {202, 2, 100, 50}, {2, 52, 100, 50}, {102, 52, 100, 50}};
  EXPECT_EQ(Geometries(group), expected);
  for (const QRect& r : Geometries(group)) EXPECT_TRUE(group.rect().adjusted(2, 2, -2, -2).contains(r));
}

// Setting the same index twice raises the events once, OnChanging before OnChange, and the new
// index is already current in OnChange. With ChangeFontColor the checked button's text is red and
// the others black.
TEST(RadioGroupTest, ItemIndexRaisesChangingThenChangeAndPutsOneButtonDown) {
  TJebRadioGroup group;
  group.SetItems({"A", "B", "C"});
  group.SetChangeFontColor(true);
  std::vector<std::pair<char, int>> events;
  group.OnChanging = [&](int next, QObject*) { events.emplace_back('g', next); };
  group.OnChange = [&](QObject*) { events.emplace_back('c', group.ItemIndex()); };
  group.SetItemIndex(1);
  group.SetItemIndex(1);
  const std::vector<std::pair<char, int>> expected = {{'g', 1}, {'c', 1}};
  EXPECT_EQ(events, expected);
  const auto buttons = group.findChildren<ui::SpeedButton*>();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_FALSE(buttons[0]->isChecked());
  EXPECT_TRUE(buttons[1]->isChecked());
  EXPECT_EQ(buttons[1]->palette().color(QPalette::ButtonText), QColor(Qt::red));
  EXPECT_EQ(buttons[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

// A second click on the down button leaves it down. Only after SetAllowAllUp(true) does a click
// raise it and set ItemIndex to -1. OnClick fires on all three clicks, with the group as sender.
TEST(RadioGroupTest, ClickingTheDownButtonRaisesItOnlyWithAllowAllUp) {
  TJebRadioGroup group;
  group.SetItems({"A", "B"});
  int clicks = 0;
  group.OnClick = [&](QObject* sender) {
    EXPECT_EQ(sender, &group);
    ++clicks;
  };
  auto* b = group.findChildren<ui::SpeedButton*>()[1];
  b->click();
  EXPECT_EQ(group.ItemIndex(), 1);
  b->click();
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(b->isChecked());
  group.SetAllowAllUp(true);
  b->click();
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(clicks, 3);
}

// SetItem renames the existing button in place, keeping it and its checked state. SetItems with a
// longer list gives three buttons, keeps the index and tags each button with its position.
TEST(RadioGroupTest, RenamingKeepsTheButtonsAndAddingRebuildsThem) {
  TJebRadioGroup group;
  group.SetItems({"A", "B"});
  group.SetItemIndex(1);
  auto* before = group.findChildren<ui::SpeedButton*>()[1];
  group.SetItem(1, "Bee");
  EXPECT_EQ(group.findChildren<ui::SpeedButton*>()[1], before);
  EXPECT_EQ(before->text(), "Bee");
  EXPECT_TRUE(before->isChecked());
  group.SetItems({"A", "Bee", "C"});
  const auto after = group.findChildren<ui::SpeedButton*>();
  ASSERT_EQ(after.size(), 3);
  EXPECT_TRUE(after[1]->isChecked());
  EXPECT_EQ(ui::WidgetTag(*after[2]), 2);
}

// Indexes above or below the range read as enabled, and setting them changes nothing.
TEST(RadioGroupTest, ButtonEnabledOutsideTheButtonsIsTrueAndIgnored) {
  TJebRadioGroup group;
  group.SetItems({"A"});
  group.setButtonEnabled(0, false);
  group.setButtonEnabled(5, false);
  EXPECT_FALSE(group.getButtonEnabled(0));
  EXPECT_TRUE(group.getButtonEnabled(5));
  EXPECT_TRUE(group.getButtonEnabled(-1));
}

// An OnButtonClick that leaves allowChange false cancels the click: the index, the down states and
// OnClick are all untouched. getButton past the end returns nullptr.
TEST(AdvRadioGroupTest, ARefusedClickLeavesItemIndexAndDownStates) {
  TJebAdvRadioGroup group;
  group.SetItems({"A", "B"});
  group.SetItemIndex(0);
  bool allow = false;
  int clicks = 0;
  group.OnButtonClick = [&](QObject*, bool& allowChange) { allowChange = allow; };
  group.OnClick = [&](QObject*) { ++clicks; };
  group.getButton(1)->click();
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_TRUE(group.getButton(0)->isChecked());
  EXPECT_FALSE(group.getButton(1)->isChecked());
  EXPECT_EQ(clicks, 0);
  allow = true;
  group.getButton(1)->click();
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(group.getButton(2), nullptr);
}

// One 4x4 image in the list: each button gets the list, image index 0 and a non-null icon.
// GlyphTop becomes Qt::ToolButtonTextUnderIcon, and component style 3 reaches each button.
TEST(AdvRadioGroupTest, ImagesLayoutAndStyleReachEveryButton) {
  ui::ImageList images(4, 4);
  QImage strip(4, 4, QImage::Format_RGB32);
  strip.fill(Qt::blue);
  images.AddMasked(strip, QColor(Qt::white));
  TJebAdvRadioGroup group;
  group.SetItems({"A", "B"});
  group.SetImageList(&images);
  group.SetLayout(ui::GlowButton::Layout::GlyphTop);
  group.SetComponentStyle(3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(group.getButton(i)->Images(), &images);
    EXPECT_EQ(group.getButton(i)->ImageIndex(), 0);
    EXPECT_FALSE(group.getButton(i)->icon().isNull());
    EXPECT_EQ(group.getButton(i)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(group.getButton(i)->ComponentStyle(), 3);
  }
}

}  // namespace
}  // namespace tallyfox
