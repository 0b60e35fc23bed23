#include "model/draw_list/sub_total_stamps.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>

namespace tallyfox {
namespace {

// The box of the pixels that differ between the images.
QRect ChangedPixels(const QImage& before, const QImage& after) {
  QRect changed;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  return changed;
}

TEST(SubTotalStamps, ABoxDamagesItsOwnPixelsAlone) {
  // The boxes' pixels lie within the damage a view repaints, and the damage
  // is not the canvas.
  gfx::Canvas canvas(400, 240);
  canvas.TakeDamage();
  const QImage before = std::as_const(canvas).Image().copy();
  TSubTotalStamps stamps;
  stamps.Draw(canvas, QStringLiteral("12.50"), 0xFF, QPoint(100, 60), 2, 2);
  stamps.Draw(canvas, QStringLiteral("7.25"), 0xFF, QPoint(160, 90), 2, 2);
  const QRect changed = ChangedPixels(before, std::as_const(canvas).Image());
  const QRect damage = canvas.TakeDamage();
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_TRUE(damage.contains(changed)) << "damage " << damage.x() << "," << damage.y() << " " << damage.width()
                                        << "x" << damage.height();
  EXPECT_LT(damage.width() * damage.height(), canvas.Width() * canvas.Height() / 4);
}

}  // namespace
}  // namespace tallyfox
