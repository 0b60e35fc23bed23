#include "model/draw_list/sub_total_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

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

// The layout's rule stated plainly: the centred box if it meets no box
// placed before; else the first place, nearest first, of the page's
// lattice of a quarter of the box across and half of it down, within 24
// steps each way of the place nearest the box, that meets none; else the
// centred box.
QRect PlainlyPlaced(const std::vector<QRect>& before, const QRect& box) {
  const auto free = [&before](const QRect& r) {
    return std::none_of(before.begin(), before.end(), [&r](const QRect& b) { return b.intersects(r); });
  };
  if (free(box)) return box;
  const int stepX = std::max(1, box.width() / 4), stepY = std::max(1, box.height() / 2);
  const auto nearest = [](int at, int step) { return static_cast<int>(std::floor((at + step / 2) / double(step))); };
  const int a0 = nearest(box.left(), stepX), b0 = nearest(box.top(), stepY);
  std::vector<QPoint> steps;
  for (int j = -24; j <= 24; ++j)
    for (int i = -24; i <= 24; ++i) steps.emplace_back(i, j);
  std::stable_sort(steps.begin(), steps.end(), [&](QPoint a, QPoint b) {
    return std::hypot(a.x() * stepX, a.y() * stepY) < std::hypot(b.x() * stepX, b.y() * stepY);
  });
  for (const QPoint step : steps) {
    const QRect place(QPoint((a0 + step.x()) * stepX, (b0 + step.y()) * stepY), box.size());
    if (free(place)) return place;
  }
  return box;
}

TEST(SubTotalLayout, CrowdedLabelsGoWhereTheRuleSays) {
  // Labels of a few sizes crowded round one spot near the page's corner,
  // more than fit within their reach: the first fill the free places
  // nearest their figures, the rest find none and stay where they are.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(-60, 60), y(-40, 40), size(0, 2);
  const QSize sizes[] = {{40, 16}, {27, 11}, {64, 22}};
  TSubTotalLayout layout;
  std::vector<QRect> placed;
  int crowdedOut = 0;
  for (int i = 0; i < 500; ++i) {
    const QRect box = BoxAt({x(random), y(random)}, sizes[size(random)]);
    const QRect expected = PlainlyPlaced(placed, box);
    ASSERT_EQ(layout.Place(box.center(), box).Box, expected) << "label " << i;
    crowdedOut += expected == box && std::any_of(placed.begin(), placed.end(), [&](const QRect& b) {
                    return b.intersects(box);
                  });
    placed.push_back(expected);
  }
  EXPECT_GT(crowdedOut, 100);
}

}  // namespace
}  // namespace tallyfox
