// Polygons filled and outlined through Graphics, hatches set without the
// painter among them, leave the canvas as the painter's own aliased drawing
// does, pixel for pixel.
#include "platform/gfx/graphics.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/painter_pen.h"

#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

constexpr int kWidth = 150, kHeight = 110;

using Points = std::vector<QPoint>;

// Corners anywhere in and around the image.
QPoint Around(QRandomGenerator& random, int margin) {
  return {random.bounded(-margin, kWidth + margin), random.bounded(-margin, kHeight + margin)};
}

Points Scattered(QRandomGenerator& random) {
  Points points(random.bounded(3, 12));
  for (QPoint& p : points) p = Around(random, 30);
  return points;
}

Points Inside(QRandomGenerator& random) {
  Points points(random.bounded(3, 12));
  for (QPoint& p : points) p = Around(random, 0);
  return points;
}

// Repeated corners, corners on the edges between others, and edges along a
// row or a column.
Points Degenerate(QRandomGenerator& random) {
  Points points = Scattered(random);
  Points out;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const QPoint p = points[k], next = points[(k + 1) % points.size()];
    out.push_back(p);
    switch (random.bounded(4)) {
      case 0: out.push_back(p); break;
      case 1: out.push_back(p + (next - p) / 2); break;
      case 2: out.push_back({next.x(), p.y()}); break;
      default: out.push_back({p.x(), next.y()}); break;
    }
  }
  return out;
}

// Corners far outside: near the coordinates where the painter starts to
// clip outlines itself, and beyond.
Points Far(QRandomGenerator& random) {
  static constexpr int kReach[] = {1000, 100000, 4000000, (1 << 23) - 2, 1 << 24, 1 << 29};
  Points points = Scattered(random);
  const int reach = kReach[random.bounded(static_cast<int>(std::size(kReach)))];
  for (QPoint& p : points)
    if (random.bounded(2)) p = {random.bounded(-reach, reach), random.bounded(-reach, reach)};
  return points;
}

// Steep and shallow edges that cross the image's sides.
Points AcrossTheSides(QRandomGenerator& random) {
  const int x = random.bounded(2) ? random.bounded(-3, 3) : kWidth + random.bounded(-3, 3);
  return {{x - random.bounded(1, 400), random.bounded(-50, 5)},
          {x + random.bounded(1, 400), random.bounded(kHeight - 5, kHeight + 50)},
          Around(random, 10)};
}

// Edges that meet the right side a hair's breadth before a row's centre,
// where the painter's rounding decides the row's last pixel; everything
// left of them is inside.
Points MeetingTheSideBarely(QRandomGenerator& random) {
  static const std::pair<QPoint, QPoint> kEdges[] = {{{3147, -1154}, {-2036, 946}}, {{2767, -254}, {-1099, 147}},
                                                     {{2952, -329}, {-2409, 418}},  {{1421, -696}, {-1605, 1052}},
                                                     {{2848, -1968}, {-1496, 1262}}, {{1507, -1263}, {-380, 567}}};
  const auto [a, b] = kEdges[random.bounded(static_cast<int>(std::size(kEdges)))];
  return {a, b, {b.x() - 5000, b.y()}, {a.x() - 5000, a.y()}};
}

Points Rectangle(QRandomGenerator& random) {
  const QPoint a = Around(random, 10), b = Around(random, 10);
  Points points{a, {b.x(), a.y()}, b, {a.x(), b.y()}};
  if (random.bounded(2)) points.push_back(a);
  return points;
}

// A room traced round a wavy ellipse, as an estimator digitises it.
Points WavyEllipse(QRandomGenerator& random) {
  const int count = random.bounded(200, 1200);
  const QPoint centre = Around(random, 20);
  const double rx = random.bounded(5, 120), ry = random.bounded(5, 90), waves = random.bounded(3, 12);
  Points points;
  for (int i = 0; i < count; ++i) {
    const double t = 2 * std::numbers::pi * i / count;
    const double wave = 1 + 0.05 * std::sin(waves * t);
    points.emplace_back(centre.x() + static_cast<int>(rx * wave * std::cos(t)),
                        centre.y() + static_cast<int>(ry * wave * std::sin(t)));
  }
  return points;
}

// Runs along rows and columns, split at points inside them, turning back
// on themselves now and then, and repeated points.
Points AlongRowsAndColumns(QRandomGenerator& random) {
  Points points{Around(random, 10)};
  const int runs = random.bounded(3, 30);
  for (int r = 0; r < runs; ++r) {
    const bool row = random.bounded(2) != 0;
    const int step = (random.bounded(2) ? 1 : -1) * random.bounded(0, 4);
    for (int n = random.bounded(1, 8); n > 0; --n)
      points.push_back(points.back() + (row ? QPoint(step, 0) : QPoint(0, step)));
  }
  return points;
}

Brush RandomBrush(QRandomGenerator& random) {
  const QRgb color = 0xFF000000u | random.bounded(0x1000000u);
  if (random.bounded(2)) return Brush::Solid(color);
  return Brush::Hatch(static_cast<HatchStyle>(random.bounded(kHatchStyleCount)), color, 0x00FFFFFFu);
}

std::string Describe(const Points& points) {
  std::string text;
  for (const QPoint& p : points) text += std::to_string(p.x()) + "," + std::to_string(p.y()) + " ";
  return text;
}

// Canvases whose image holds some colour beneath what is filled.
QImage Background(QImage::Format format, QSize size = {kWidth, kHeight}) {
  QImage image(size, format);
  image.fill(Qt::white);
  QPainter(&image).fillRect(20, 15, 70, 50, QColor(0x30, 0x90, 0x50));
  return image;
}

using Shape = Points (*)(QRandomGenerator&);
const std::pair<const char*, Shape> kShapes[] = {
    {"scattered", Scattered},
    {"inside", Inside},
    {"degenerate", Degenerate},
    {"far", Far},
    {"across the sides", AcrossTheSides},
    {"meeting the side barely", MeetingTheSideBarely},
    {"rectangle", Rectangle},
    {"wavy ellipse", WavyEllipse},
    {"along rows and columns", AlongRowsAndColumns},
};

// Calls check(background, points, random) for every shape on canvases of
// every format our fills take. Every shape is drawn on a second, narrower
// and taller canvas too, so that each fill follows one on another size.
template <typename Check>
void ForEveryShape(int cases, Check check) {
  QRandomGenerator random(17);
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    const QImage backgrounds[] = {Background(format), Background(format, {kHeight - 7, kWidth + 13})};
    for (const auto& [name, shape] : kShapes) {
      for (int k = 0; k < cases; ++k) {
        const Points points = shape(random);
        for (const QImage& background : backgrounds) {
          check(background, points, random);
          if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << name << " format " << format << " size " << background.width() << "x"
                          << background.height() << ": " << Describe(points);
            return;
          }
        }
      }
    }
  }
}

TEST(PolygonIdentity, FillsAreThePaintersOddEvenFill) {
  ForEveryShape(400, [](const QImage& background, const Points& points, QRandomGenerator& random) {
    const Brush brush = RandomBrush(random);
    Canvas drawn(background.copy());
    Graphics(drawn).FillPolygon(brush, points);
    QImage expected = background.copy();
    {
      QPainter painter(&expected);
      painter.setPen(Qt::NoPen);
      painter.setBrush(brush.ToQBrush());
      painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
    }
    ASSERT_EQ(drawn.Image(), expected);
  });
}

TEST(PolygonIdentity, WideOutlinesAreThePaintersStroke) {
  // Every dash pattern the line styles use.
  const std::vector<std::vector<qreal>> patterns{{}, {6, 2, 6, 2}, {2, 2, 2, 2}, {6, 2, 2, 2}, {6, 2, 2, 2, 2, 2}};
  ForEveryShape(150, [&](const QImage& background, const Points& points, QRandomGenerator& random) {
    // Thinner pens draw their own way, not by the painter's outline.
    const qreal width = random.bounded(2) ? random.bounded(2, 6) : 1 + random.bounded(1, 40) / 8.0;
    const Pen pen{0xFF000000u | random.bounded(0x1000000u), width,
                  patterns[random.bounded(static_cast<int>(patterns.size()))]};
    Canvas drawn(background.copy());
    Graphics(drawn).DrawPolygon(pen, points);
    QImage expected = background.copy();
    {
      QPainter painter(&expected);
      painter.setPen(PainterPen(pen));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
    }
    ASSERT_EQ(drawn.Image(), expected) << "width " << width << " pattern " << pen.dashPattern.size();
  });
}

}  // namespace
}  // namespace tallyfox::gfx
