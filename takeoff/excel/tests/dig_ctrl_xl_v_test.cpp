/*
 * Checks a freshly initialized takeoff window with no tablet: both axes in unit 1 at a resolution
 * of 1000, OpenTablet returning 0, GetFirstPoint true and the Edit menu hidden.
 */
#include "takeoff/excel/dig_ctrl_xl_v.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(TakeoffWindowWithoutTablet, TakesNoPointsAndDrawsInInches) {
  TfrmDigCtrl_xl_v window;
  window.Initialize();
  const TJebDrawListVB& list = window.JebDrawListVB1();
  ASSERT_NE(list.XAxis(), nullptr);
  EXPECT_EQ(list.XAxis()->axUnits, 1);
  EXPECT_EQ(list.YAxis()->axUnits, 1);
  EXPECT_EQ(list.XRes(), 1000);
  EXPECT_EQ(list.YRes(), 1000);
  EXPECT_EQ(window.OpenTablet(), 0);
  EXPECT_TRUE(window.GetFirstPoint());
  EXPECT_FALSE(window.mnuEdit->menuAction()->isVisible());
}

}  // namespace
}  // namespace tallyfox
