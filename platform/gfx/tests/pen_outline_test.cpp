// The outline of a wide pen's stroke, handed straight to contours, is the
// painter path QPainterPathStroker makes of it, point for point.
#include "platform/gfx/pen_outline.h"

#include "platform/gfx/painter_pen.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

// The contours as a painter path, point by point in the stroker's order.
QPainterPath AsPath(const Contours& outline) {
  QPainterPath path;
  for (std::size_t k = 0; k < outline.starts.size(); ++k) {
    const std::size_t end = k + 1 < outline.starts.size() ? outline.starts[k + 1] : outline.points.size();
    path.moveTo(outline.points[outline.starts[k]]);
    for (std::size_t n = outline.starts[k] + 1; n < end; ++n) path.lineTo(outline.points[n]);
  }
  return path;
}

// Paths as the canvas strokes them: closed polygons with repeated corners,
// steps of a pixel or less, long edges leaving any canvas, a traced room;
// and an open line.
std::vector<QPainterPath> Paths(QRandomGenerator& random) {
  std::vector<QPainterPath> paths;
  const auto closed = [&](const QPolygonF& corners) {
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    paths.push_back(path);
  };
  QPolygonF steps, far, room, repeated;
  QPointF p(random.bounded(100), random.bounded(100));
  for (int k = 0; k < 60; ++k) {
    steps << p;
    p += QPointF(random.bounded(-1, 2), random.bounded(-1, 2));
  }
  closed(steps);
  for (int k = 0; k < 8; ++k) far << QPointF(random.bounded(-3000, 3000), random.bounded(-3000, 3000));
  closed(far);
  const int count = random.bounded(200, 1000);
  for (int i = 0; i < count; ++i) {
    const double t = 2 * std::numbers::pi * i / count;
    const double wave = 1 + 0.05 * std::sin(9 * t);
    room << QPointF(std::trunc(150 + 140 * wave * std::cos(t)), std::trunc(100 + 90 * wave * std::sin(t)));
  }
  closed(room);
  for (int k = 0; k < 12; ++k) {
    const QPointF corner(random.bounded(50), random.bounded(50));
    repeated << corner << corner;
  }
  closed(repeated);
  QPainterPath open(steps.front());
  for (const QPointF& q : far) open.lineTo(q);
  paths.push_back(open);
  return paths;
}

TEST(PenOutline, IsThePainterPathOfTheStroker) {
  const std::vector<std::vector<qreal>> patterns{{}, {6, 2, 6, 2}, {2, 2, 2, 2}, {6, 2, 2, 2}, {6, 2, 2, 2, 2, 2}};
  QRandomGenerator random(31);
  Contours outline;
  for (const qreal width : {1.5, 2.0, 2.5, 3.0, 4.0, 5.25}) {
    for (const std::vector<qreal>& pattern : patterns) {
      for (int k = 0; k < 8; ++k) {
        const Pen pen{0xFF000000u | random.bounded(0x1000000u), width, pattern};
        for (const QPainterPath& path : Paths(random)) {
          ASSERT_TRUE(StrokeOutline(pen, path, outline));
          const QPainterPath expected = QPainterPathStroker(PainterPen(pen)).createStroke(path);
          const QPainterPath made = AsPath(outline);
          ASSERT_EQ(made.elementCount(), expected.elementCount()) << "width " << width << " pattern " << pattern.size();
          for (int i = 0; i < made.elementCount(); ++i) {
            const QPainterPath::Element a = made.elementAt(i), b = expected.elementAt(i);
            ASSERT_TRUE(a.type == b.type && a.x == b.x && a.y == b.y)
                << "width " << width << " pattern " << pattern.size() << " element " << i;
          }
        }
      }
    }
  }
}

TEST(PenOutline, OfNothingIsEmpty) {
  Contours outline{{QPointF(1, 1)}, {0}};
  ASSERT_TRUE(StrokeOutline(Pen{0xFF000000u, 3, {}}, QPainterPath(), outline));
  EXPECT_TRUE(outline.points.empty());
  EXPECT_TRUE(outline.starts.empty());
}

}  // namespace
}  // namespace tallyfox::gfx
