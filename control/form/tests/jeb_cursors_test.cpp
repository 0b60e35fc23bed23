/*
 * Checks that holding TJebCursorsHold objects registers eight screen cursors from kFirstCursor on,
 * each 32 by 32 with hot spot (15, 15) and its own image, and that they stay registered until the
 * last holder is destroyed; an unregistered number gives the arrow cursor.
 */
#include "control/form/jeb_cursors.h"

#include "platform/ui/cursor_table.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

constexpr int kFirst = TJebCursorsHold::kFirstCursor;

TEST(JebCursors, TheFirstHoldRegistersTheEightCursorsAndTheLastRemovesThem) {
  auto first = std::make_unique<TJebCursorsHold>();
  auto second = std::make_unique<TJebCursorsHold>();
  QList<QImage> images;
  for (int number = kFirst; number < kFirst + 8; ++number) {
    ASSERT_TRUE(ui::HasScreenCursor(number)) << number;
    const QCursor cursor = ui::ScreenCursorNumber(number);
    EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15)) << number;
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32)) << number;
    // Transparent around the figure, drawn at the hot spot's figure.
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << number;
    // Each image is compared with those already collected, so a duplicate among the eight is
    // reported with its number.
    EXPECT_FALSE(images.contains(image)) << number << " looks like another cursor";
    images.append(image);
  }
  EXPECT_EQ(qAlpha(ui::ScreenCursorNumber(kFirst).pixmap().toImage().pixel(15, 15)), 255);
  EXPECT_FALSE(ui::HasScreenCursor(kFirst + 8));
  EXPECT_EQ(ui::ScreenCursorNumber(kFirst + 8).shape(), Qt::ArrowCursor);

  // Releasing the holders one at a time shows the registration is shared: only destroying the
  // second removes the cursors.
  first.reset();
  EXPECT_TRUE(ui::HasScreenCursor(kFirst));  // another form still holds them
  second.reset();
  for (int number = kFirst; number < kFirst + 8; ++number) {
    EXPECT_FALSE(ui::HasScreenCursor(number)) << number;
    EXPECT_EQ(ui::ScreenCursorNumber(number).shape(), Qt::ArrowCursor);
  }
}

}  // namespace
}  // namespace tallyfox
