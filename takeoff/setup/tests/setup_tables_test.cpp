/*
 * Checks the pure lookup functions behind the setup screens against fixed tables. These are the
 * movement value and item mapping, the choice of the starting cursor, cursor captions and usable
 * button counts, and the names on the button tabs. It also checks how a device is classed from its
 * names and which action each button is recommended.
 */
#include "takeoff/setup/setup_tables.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// The listed movements 10, 20, 50 and 100 map to items 0 to 3. Any other movement, such as 0, 37
// or -5, maps to item 2, which reads back as 50, and an out-of-range item such as -1 also reads
// back as 50.
TEST(SetupTablesTest, MovementItemsAndTheirFallback) {
  const struct {
    int movement, item, readBack;
  } cases[] = {{10, 0, 10}, {20, 1, 20}, {50, 2, 50}, {100, 3, 100}, {0, 2, 50}, {37, 2, 50}, {-5, 2, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(MovementItem(c.movement), c.item) << c.movement;
    EXPECT_EQ(MovementOfItem(MovementItem(c.movement)), c.readBack) << c.movement;
  }
  EXPECT_EQ(MovementOfItem(-1), 50);
}

// Ruling: the persisted cursor is taken only when it names a listed cursor.
TEST(SetupTablesTest, TheCursorStartedOn) {
  const struct {
    int lastActive, persisted, count, chosen;
  } cases[] = {
      {2, 0, 3, 2},    // the last active cursor wins
      {-1, 1, 3, 1},   // else the persisted one
      {-1, -1, 3, 0},  // never selected: the first
      {-1, 5, 3, 0},   // another tablet's number: the first
      {-1, 0, 0, -1},  // none listed: none selected
      {-1, -1, 0, -1},
  };
  // With a count of 0 the result is -1 whatever the other two values are, so a caller must handle
  // "no cursor" rather than index 0.
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseCursor(c.lastActive, c.persisted, c.count), c.chosen)
        << c.lastActive << " " << c.persisted << " " << c.count;
  }
}

// "Puck" with 16 gains " with 16 buttons", while "4 button puck" with 4 comes back unchanged. In
// these cases the button count is raised from 1 to 2 and cut from 40 to 32, and a count in between
// such as 5 stays as it is.
TEST(SetupTablesTest, CursorItemsAndButtonCounts) {
  EXPECT_EQ(CursorItemText("Puck", 16), "Puck with 16 buttons");
  EXPECT_EQ(CursorItemText("4 button puck", 4), "4 button puck");
  EXPECT_EQ(UsableButtonCount(1), 2);
  EXPECT_EQ(UsableButtonCount(40), 32);
  EXPECT_EQ(UsableButtonCount(5), 5);
}

// Virtual tablets get click names: two buttons give Left and Right, a third adds Middle, and five
// buttons already give 16 tabs. Default names run up to "F" at 16 buttons and continue with plain
// numbers, so the last of 20 is "19". FromWintab asks the callback for each index from 0.
TEST(SetupTablesTest, ButtonTabNames) {
  const auto fromTablet = [](int i) { return QStringLiteral("B%1").arg(i); };
  EXPECT_EQ(ButtonTabNames(TButtonNaming::VirtualTablet, 2, fromTablet), QStringList({"Left Click", "Right Click"}));
  EXPECT_EQ(ButtonTabNames(TButtonNaming::VirtualTablet, 3, fromTablet).last(), "Middle Click");
  EXPECT_EQ(ButtonTabNames(TButtonNaming::VirtualTablet, 5, fromTablet).size(), 16);
  EXPECT_EQ(ButtonTabNames(TButtonNaming::DefaultNames, 2, fromTablet), QStringList({"Tip", "Barrel"}));
  EXPECT_EQ(ButtonTabNames(TButtonNaming::DefaultNames, 3, fromTablet),
            QStringList({"Tip", "Lower Barrel", "Upper Barrel"}));
  EXPECT_EQ(ButtonTabNames(TButtonNaming::DefaultNames, 16, fromTablet).last(), "F");
  EXPECT_EQ(ButtonTabNames(TButtonNaming::DefaultNames, 20, fromTablet).last(), "19");
  EXPECT_EQ(ButtonTabNames(TButtonNaming::FromWintab, 2, fromTablet), QStringList({"B0", "B1"}));
}

// "GTCO" or "Calcomp" in either name string makes a GtcoCalcomp device unless the first flag is
// set, which wins as VirtualTablet. Each button gets one action, but the table stops at 16, so 32
// buttons yield 16 entries.
TEST(SetupTablesTest, RecommendedActions) {
  using V = std::vector<int>;
  EXPECT_EQ(DeviceKind(false, "GTCO Roll-Up", ""), TPointingDevice::GtcoCalcomp);
  EXPECT_EQ(DeviceKind(false, "Tablet", "Calcomp DrawingBoard"), TPointingDevice::GtcoCalcomp);
  EXPECT_EQ(DeviceKind(false, "Tablet", ""), TPointingDevice::OtherTablet);
  EXPECT_EQ(DeviceKind(true, "GTCO", ""), TPointingDevice::VirtualTablet);
  EXPECT_EQ(RecommendedActions(TPointingDevice::GtcoCalcomp, 3), V({1, 2, 10}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::OtherTablet, 3), V({1, 0, 0}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::OtherTablet, 2), V({1, 3}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::OtherTablet, 4), V({1, 10, 2, 3}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::VirtualTablet, 3), V({1, 10, 2}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::VirtualTablet, 5), V({1, 10, 2, 0, 7}));
  EXPECT_EQ(RecommendedActions(TPointingDevice::GtcoCalcomp, 2), V({1, 0}));
  // 32 buttons: the table covers 16.
  EXPECT_EQ(RecommendedActions(TPointingDevice::OtherTablet, 32),
            V({1, 0, 0, 7, 8, 9, 4, 0, 0, 6, 2, 10, 5, 3, 0, 0}));
}

}  // namespace
}  // namespace tallyfox
