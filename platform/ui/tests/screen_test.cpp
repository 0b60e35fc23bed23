// Screen facts, the screen cursor and window placement.
#include "platform/ui/screen_cursor.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/window_placement.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tallyfox::ui {
namespace {

TEST(ScreenFactsTest, TheTestsRunOnTheFixedFakeScreen) {
  // During tests the screen reads 1920 by 1080 at 96. A ScopedFakeScreen replaces it only for its
  // own scope.
  EXPECT_EQ(CurrentScreen(), (ScreenFacts{1920, 1080, 96}));
  {
    ScopedFakeScreen small({800, 600, 120});
    EXPECT_EQ(CurrentScreen().width, 800);
  }
  EXPECT_EQ(CurrentScreen().width, 1920);
}

TEST(ScreenCursorTest, TheGuardRestoresTheCursorAlsoWhenLeftByAnException) {
  ASSERT_FALSE(ScreenCursor());
  SetScreenCursor(QCursor(Qt::WaitCursor));
  try {
    // A guard made with std::nullopt clears both the screen cursor and the application's override
    // cursor for its scope. Leaving by a throw still restores the wait cursor in both places.
    ScreenCursorGuard guard(std::nullopt);
    EXPECT_FALSE(ScreenCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    throw std::runtime_error("modal loop failed");
  } catch (const std::runtime_error&) {
  }
  ASSERT_TRUE(ScreenCursor());
  EXPECT_EQ(ScreenCursor()->shape(), Qt::WaitCursor);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Clearing the screen cursor also removes the override cursor, leaving things as the test found
  // them.
  SetScreenCursor(std::nullopt);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WindowPlacementTest, APlacementReadBackIsTheOneApplied) {
  QWidget window;
  window.show();
  WindowPlacement placement;
  // rcNormalPosition is left, top, right, bottom, so {100, 50, 400, 250} gives a 300 by 200
  // window.
  placement.rcNormalPosition = {100, 50, 400, 250};
  SetWindowPlacement(window, placement);
  EXPECT_EQ(window.size(), QSize(300, 200));
  EXPECT_EQ(GetWindowPlacement(window), placement);
  EXPECT_EQ(FormWindowState(window), wsNormal);

  // Maximizing keeps the normal rectangle, which is read back unchanged along with the new
  // showCmd.
  placement.showCmd = SW_SHOWMAXIMIZED;
  SetWindowPlacement(window, placement);
  EXPECT_EQ(FormWindowState(window), wsMaximized);
  EXPECT_EQ(GetWindowPlacement(window).showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(GetWindowPlacement(window).rcNormalPosition, placement.rcNormalPosition);
}

}  // namespace
}  // namespace tallyfox::ui
