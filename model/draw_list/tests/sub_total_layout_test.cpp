#include "model/draw_list/sub_total_layout.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

QRect BoxAt(QPoint centre, QSize size = {40, 16}) {
  return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

TEST(SubTotalLayout, ALabelOnAFreePlaceStaysOnItsFigure) {
  TSubTotalLayout layout;
  const TSubTotalLayout::Placed first = layout.Place({100, 100}, BoxAt({100, 100}));
  const TSubTotalLayout::Placed apart = layout.Place({300, 100}, BoxAt({300, 100}));
  EXPECT_EQ(first.Box, BoxAt({100, 100}));
  EXPECT_EQ(apart.Box, BoxAt({300, 100}));
  EXPECT_FALSE(first.Leader || apart.Leader);
}

TEST(SubTotalLayout, ALabelOnAnotherMovesToTheNearestFreePlace) {
  // Labels stacked on one figure: none overlaps another, each next to the
  // figure, the near ones without a leader.
  TSubTotalLayout layout;
  std::vector<QRect> placed;
  for (int i = 0; i < 12; ++i) {
    const TSubTotalLayout::Placed p = layout.Place({200, 200}, BoxAt({200, 200}));
    for (const QRect& before : placed) EXPECT_FALSE(p.Box.intersects(before)) << i;
    const QPoint moved = p.Box.topLeft() - BoxAt({200, 200}).topLeft();
    if (i == 1) {
      EXPECT_LE(moved.manhattanLength(), 16);  // just above or below
      EXPECT_FALSE(p.Leader);
    }
    if (p.Leader) {
      EXPECT_EQ(p.Leader->p1(), QPoint(200, 200));
      EXPECT_TRUE(p.Box.contains(p.Leader->p2()));
    }
    placed.push_back(p.Box);
  }
}

TEST(SubTotalLayout, ALabelMovedFarHasALeaderBackToItsFigure) {
  // A ring of labels around the figure leaves the next one only places
  // further off than its height.
  TSubTotalLayout layout;
  for (int dy = -48; dy <= 48; dy += 16)
    for (int dx = -80; dx <= 80; dx += 40) layout.Place({200 + dx, 200 + dy}, BoxAt({200 + dx, 200 + dy}));
  const TSubTotalLayout::Placed p = layout.Place({200, 200}, BoxAt({200, 200}));
  ASSERT_TRUE(p.Leader);
  EXPECT_GT((p.Box.topLeft() - BoxAt({200, 200}).topLeft()).manhattanLength(), 16);
}

}  // namespace
}  // namespace tallyfox
