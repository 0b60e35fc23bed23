// Lines set from masks, stamps set from their opaque pixels and rectangles filled at
// once leave the canvas as the painter's own drawing does, pixel for pixel.
#include "platform/gfx/graphics.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/painter_pen.h"
#include "platform/gfx/segment.h"
#include "platform/gfx/stamp_union.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// Every dash pattern the line styles use.
const std::vector<std::vector<qreal>> kPatterns{{}, {6, 2, 6, 2}, {2, 2, 2, 2}, {6, 2, 2, 2}, {6, 2, 2, 2, 2, 2}};

// The line as the painter draws it.
void PainterLine(Canvas& canvas, const Pen& pen, QPoint from, QPoint to) {
  Canvas::Painting painting(canvas);
  painting.Painter().setPen(PainterPen(pen));
  DrawSegment(painting.Painter(), from, to);
}

TEST(PainterIdentity, LinesOfEveryWidthAndDashAreThePaintersPixels) {
  QRandomGenerator random(7);
  Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
  for (int width = 1; width <= 5; ++width) {
    for (const std::vector<qreal>& pattern : kPatterns) {
      if (width == 1 && pattern.empty()) continue;  // set pixel by pixel, not by the painter
      for (int k = 0; k < 400; ++k) {
        const Pen pen{0xFF000000u | random.bounded(0x1000000u), static_cast<qreal>(width), pattern};
        // Runs within the masks' reach and beyond it, some leaving the image,
        // some of no length.
        const QPoint from(random.bounded(-4, kWidth + 4), random.bounded(-4, kHeight + 4));
        const int reach = k % 4 == 0 ? 60 : k % 8 == 1 ? 0 : 12;
        const QPoint to = from + QPoint(random.bounded(-reach, reach + 1), random.bounded(-reach, reach + 1));
        drawn.FillRect(drawn.Image().rect(), 0xFFFFFFFFu);
        expected.FillRect(expected.Image().rect(), 0xFFFFFFFFu);
        {
          Graphics g(drawn);
          g.DrawLine(pen, from, to);
        }
        PainterLine(expected, pen, from, to);
        ASSERT_EQ(drawn.Image(), expected.Image())
            << "width " << width << " pattern " << pattern.size() << " from " << from.x() << "," << from.y()
            << " to " << to.x() << "," << to.y();
      }
    }
  }
}

// Xor lines one pixel wide along a row or a column (the cursor mark's),
// drawn without a painter, leave the pixels the painter leaves, over any
// colour, in either direction, partly or wholly outside the image and in a
// batch; and every pixel they change lies in their damage.
TEST(PainterIdentity, XorLinesAlongARowOrAColumnAreThePaintersPixels) {
  QRandomGenerator random(41);
  Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
  for (int k = 0; k < 600; ++k) {
    const QRgb color = k % 3 == 0 ? 0xFFFFFFFFu : 0xFF000000u | random.bounded(0x1000000u);
    const QPoint from(random.bounded(-8, kWidth + 8), random.bounded(-8, kHeight + 8));
    const int reach = k % 5 == 0 ? 200 : 20;
    const int along = k % 11 == 0 ? 0 : random.bounded(-reach, reach + 1);
    const QPoint to = from + (k % 2 == 0 ? QPoint(along, 0) : QPoint(0, along));
    for (Canvas* canvas : {&drawn, &expected}) {
      canvas->FillRect(canvas->Image().rect(), 0xFFFFFFFFu);
      canvas->FillRect({20, 15, 70, 50}, 0xFF3366CCu);
      canvas->TakeDamage();
    }
    const QImage before = drawn.Image().copy();
    {
      std::optional<CanvasBatch> batch;
      if (k % 4 == 0) batch.emplace(drawn);
      drawn.Pen() = {color, 1, psSolid, PenMode::Xor};
      drawn.MoveTo(from);
      drawn.LineTo(to);
    }
    const QRect damage = drawn.TakeDamage();
    {
      Canvas::Painting painting(expected);
      painting.Painter().setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painting.Painter().setPen(QPen(QColor::fromRgba(color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      DrawSegment(painting.Painter(), from, to);
    }
    const std::string line = "from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
                             std::to_string(to.x()) + "," + std::to_string(to.y());
    ASSERT_EQ(drawn.Image(), expected.Image()) << line;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (drawn.Image().pixel(x, y) != before.pixel(x, y)) ASSERT_TRUE(damage.contains(x, y)) << line;
  }
}

// Lines drawn in steps, all points inside or some outside the image, set
// the pixels and report the damage of the same lines drawn one by one.
TEST(PainterIdentity, LineStepsAreTheirLinesDrawnOneByOne) {
  QRandomGenerator random(29);
  Canvas steps(kWidth, kHeight), single(kWidth, kHeight);
  for (int width = 1; width <= 4; ++width) {
    for (const std::vector<qreal>& pattern : kPatterns) {
      for (const QRgb alpha : {0xFF000000u, 0x80000000u}) {
        for (int k = 0; k < 40; ++k) {
          const Pen pen{alpha | random.bounded(0x1000000u), static_cast<qreal>(width), pattern};
          // Steps of no length, of a pixel or two, within the masks' reach
          // and beyond it; every other line starts near an edge and may
          // leave the image.
          const int margin = k % 2 == 0 ? 10 : -4;
          std::vector<QPoint> points{{random.bounded(margin, kWidth - margin), random.bounded(margin, kHeight - margin)}};
          for (int n = 0; n < 30; ++n) {
            const int reach = n % 7 == 0 ? 0 : n % 5 == 0 ? 45 : n % 3 == 0 ? 12 : 2;
            QPoint next = points.back() + QPoint(random.bounded(-reach, reach + 1), random.bounded(-reach, reach + 1));
            if (k % 2 == 0) next = {std::clamp(next.x(), 0, kWidth - 1), std::clamp(next.y(), 0, kHeight - 1)};
            points.push_back(next);
          }
          steps.FillRect(steps.Image().rect(), 0xFFFFFFFFu);
          single.FillRect(single.Image().rect(), 0xFFFFFFFFu);
          steps.TakeDamage();
          single.TakeDamage();
          Graphics(steps).DrawLineSteps(pen, points);
          {
            Graphics g(single);
            for (std::size_t n = 1; n < points.size(); ++n) g.DrawLine(pen, points[n - 1], points[n]);
          }
          ASSERT_EQ(steps.TakeDamage(), single.TakeDamage()) << "width " << width << " pattern " << pattern.size();
          ASSERT_EQ(steps.Image(), single.Image())
              << "width " << width << " pattern " << pattern.size() << " alpha " << qAlpha(alpha) << " line " << k;
        }
      }
    }
  }
}

enum class StampKind { Shapes, Text, Speckles, Box };

// A stamp of aliased shapes in an opaque colour, of smoothed text, of
// random opaque pixels of random colours, or of smoothed text on a white
// box wide enough for its rows to be copied whole.
QImage StampImage(StampKind kind, QRandomGenerator& random) {
  QImage image(kind == StampKind::Box ? 75 : 31, 23, QImage::Format_ARGB32_Premultiplied);
  image.fill(kind == StampKind::Box ? Qt::white : Qt::transparent);
  if (kind == StampKind::Speckles) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (random.bounded(3) == 0) image.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
    return image;
  }
  QPainter painter(&image);
  if (kind == StampKind::Text || kind == StampKind::Box) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x80, 0x40));
    painter.drawText(image.rect(), Qt::AlignCenter,
                     kind == StampKind::Box ? QStringLiteral("1234.56") : QStringLiteral("Wg"));
  } else {
    painter.setPen(QPen(QColor(0x80, 0x20, 0x10), 3));
    painter.drawEllipse(QRect(3, 3, 24, 16));
    painter.drawLine(0, 22, 30, 0);
  }
  return image;
}

TEST(PainterIdentity, StampsAreTheBlendedImage) {
  QRandomGenerator random(11);
  for (const StampKind kind : {StampKind::Shapes, StampKind::Text, StampKind::Speckles, StampKind::Box}) {
    const Stamp stamp(StampImage(kind, random));
    EXPECT_EQ(stamp.IsOpaque(), kind != StampKind::Text);
    Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
    drawn.FillRect({20, 20, 60, 40}, 0xFF0000FFu);
    expected.FillRect({20, 20, 60, 40}, 0xFF0000FFu);
    for (int k = 0; k < 300; ++k) {
      // Some wholly inside the image, some across its edges.
      const QPoint at(random.bounded(-stamp.Width() - 4, kWidth + 5), random.bounded(-25, kHeight + 5));
      Graphics(drawn).DrawStamp(at, stamp);
      Graphics(expected).DrawImage(at, stamp.Image());
    }
    EXPECT_EQ(drawn.Image(), expected.Image()) << static_cast<int>(kind);
  }
}

// Stamps joined in a union, of one colour or two in turn, leave the image
// as blending them one by one does; only a stamp of one colour has one.
TEST(PainterIdentity, StampUnionsAreTheirStampsSetOneByOne) {
  QRandomGenerator random(17);
  EXPECT_FALSE(Stamp(StampImage(StampKind::Speckles, random)).Color());
  EXPECT_FALSE(Stamp(StampImage(StampKind::Text, random)).Color());
  QImage red = StampImage(StampKind::Shapes, random);
  const Stamp brown(red.copy());
  QPainter(&red).fillRect(red.rect(), QColor(Qt::red));
  red.setPixel(4, 4, 0);  // a clear pixel, which leaves the image
  const Stamp reds(red);
  ASSERT_TRUE(brown.Color() && reds.Color());
  Canvas joined(kWidth, kHeight), single(kWidth, kHeight);
  joined.FillRect({20, 20, 60, 40}, 0xFF0000FFu);
  single.FillRect({20, 20, 60, 40}, 0xFF0000FFu);
  StampUnion stamps;
  QPoint at;
  for (int k = 0; k < 400; ++k) {
    const Stamp& stamp = k % 100 < 70 ? brown : reds;
    // Overlapping many times, some across the image's edges; every third
    // at the point before, of the same stamp or the other, or after a SetOn;
    // in between, walks of a pixel or none in every direction.
    if (k % 40 >= 20)
      at += QPoint(random.bounded(-1, 2), random.bounded(-1, 2));
    else if (k % 3 != 0)
      at = QPoint(random.bounded(-35, kWidth + 5), random.bounded(-25, kHeight + 5));
    stamps.Add(joined.Image(), stamp, at);
    Graphics(single).DrawImage(at, stamp.Image());
    if (k % 150 == 149) stamps.SetOn(joined.Image());
  }
  // A stamp again at the point of one not yet marked, after one across the edge.
  for (const QPoint at : {QPoint(40, 30), QPoint(-10, 30), QPoint(40, 30)}) {
    stamps.Add(joined.Image(), brown, at);
    Graphics(single).DrawImage(at, brown.Image());
  }
  stamps.SetOn(joined.Image());
  stamps.SetOn(joined.Image());  // nothing is left to set
  EXPECT_EQ(joined.Image(), single.Image());
}

// A view drawn anew sets its stamps again: after a SetOn, the stamp at the
// place of the last one is set, also when that one lay across the edge and
// was set at once.
TEST(PainterIdentity, AStampUnionSetsTheLastStampAgainAfterItsImageIsDrawnAnew) {
  QRandomGenerator random(29);
  const Stamp stamp(StampImage(StampKind::Shapes, random));
  ASSERT_TRUE(stamp.Color());
  StampUnion stamps;
  for (const QPoint at : {QPoint(40, 30), QPoint(kWidth - 5, 30), QPoint(-5, kHeight - 5)}) {
    Canvas joined(kWidth, kHeight), single(kWidth, kHeight);
    Graphics(single).DrawImage(at, stamp.Image());
    for (int pass = 0; pass < 2; ++pass) {
      joined.FillRect({0, 0, kWidth, kHeight}, 0xFFFFFFFFu);
      stamps.Add(joined.Image(), stamp, at);
      stamps.SetOn(joined.Image());
      EXPECT_EQ(joined.Image(), single.Image()) << "at " << at.x() << "," << at.y() << ", pass " << pass;
    }
  }
}

// Far outside the image a stamp sets nothing, whatever the sum of the
// point and the stamp's size.
TEST(PainterIdentity, StampsFarOutsideSetNothing) {
  QRandomGenerator random(5);
  const Stamp stamp(StampImage(StampKind::Speckles, random));
  Canvas canvas(kWidth, kHeight);
  const QImage blank = canvas.Image().copy();
  for (const QPoint at : {QPoint(INT_MAX, 0), QPoint(0, INT_MAX - 5), QPoint(INT_MIN, INT_MIN), QPoint(-31, 0)})
    Graphics(canvas).DrawStamp(at, stamp);
  // Nor a box (75 pixels wide), set row by row.
  const Stamp box(StampImage(StampKind::Box, random));
  for (const QPoint at : {QPoint(INT_MAX, 0), QPoint(0, INT_MAX - 5), QPoint(INT_MIN, INT_MIN), QPoint(-75, 0)})
    Graphics(canvas).DrawStamp(at, box);
  EXPECT_EQ(canvas.Image(), blank);
}

TEST(PainterIdentity, OpaqueRectanglesAreThePaintersFill) {
  QRandomGenerator random(13);
  Canvas filled(kWidth, kHeight);
  QImage expected = filled.Image().copy();
  for (int k = 0; k < 100; ++k) {
    const QRect rect(random.bounded(-40, kWidth), random.bounded(-40, kHeight), random.bounded(-5, 80),
                     random.bounded(-5, 80));
    const QRgb color = 0xFF000000u | random.bounded(0x1000000u);
    filled.FillRect(rect, color);
    QPainter(&expected).fillRect(rect, QColor::fromRgba(color));
  }
  EXPECT_EQ(filled.Image(), expected);
}

}  // namespace
}  // namespace tallyfox::gfx
