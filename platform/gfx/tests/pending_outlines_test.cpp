// Large wide outlines are stroked on a thread of their own and set later:
// whatever draws or reads in between, the canvas ends as drawing each call
// in turn leaves it.
#include "platform/gfx/graphics.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/stamp_union.h"

#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

constexpr int kWidth = 220, kHeight = 160;

using Points = std::vector<QPoint>;

// A traced room of many points: its wide outline is stroked later.
Points Room(QRandomGenerator& random) {
  // Between 64 and 699 points make a long closed outline. The centre may be anywhere in the
  // canvas, so many rooms cross its edges.
  const int count = random.bounded(64, 700);
  const QPoint centre(random.bounded(kWidth), random.bounded(kHeight));
  const double rx = random.bounded(10, 110), ry = random.bounded(10, 80);
  Points points;
  for (int i = 0; i < count; ++i) {
    const double t = 2 * std::numbers::pi * i / count;
    // The sine term swells and shrinks the radius by up to a tenth, seven times round. The casts
    // to int then truncate each corner onto whole pixels.
    const double wave = 1 + 0.1 * std::sin(7 * t);
    points.emplace_back(centre.x() + static_cast<int>(rx * wave * std::cos(t)),
                        centre.y() + static_cast<int>(ry * wave * std::sin(t)));
  }
  return points;
}

QPoint Anywhere(QRandomGenerator& random) { return {random.bounded(kWidth), random.bounded(kHeight)}; }

QRgb Opaque(QRandomGenerator& random) { return 0xFF000000u | random.bounded(0x1000000u); }

Pen WidePen(QRandomGenerator& random) {
  // Widths run from 2 to 5. The list is static, so it is built only once across calls.
  static const std::vector<std::vector<qreal>> kPatterns{{}, {6, 2, 6, 2}, {2, 2, 2, 2}, {6, 2, 2, 2}};
  return {Opaque(random), static_cast<qreal>(random.bounded(2, 6)),
          kPatterns[random.bounded(static_cast<int>(kPatterns.size()))]};
}

using Step = std::function<void(Canvas&)>;

// A drawing of large outlines among every other kind of call a canvas
// takes, each of the others where an outline may lie.
std::vector<Step> Drawing(quint32 seed) {
  // The generator is seeded, so one seed always yields the same steps. That lets two drawings from
  // the same seed be compared pixel for pixel.
  QRandomGenerator random(seed);
  QImage stampImage(6, 5, QImage::Format_ARGB32_Premultiplied);
  stampImage.fill(Opaque(random));
  // Shared so that every lambda capturing it by value refers to one Stamp that outlives this call.
  const auto stamp = std::make_shared<Stamp>(stampImage);
  std::vector<Step> steps;
  for (int k = 0; k < 60; ++k) {
    const Points room = Room(random);
    const Pen pen = WidePen(random);
    // Each of the 60 rounds adds a wide room outline and then one other call chosen by k modulo
    // 12, so every other kind of call follows an outline. All random values are drawn here, before
    // any step runs, and the lambdas capture copies of them.
    steps.push_back([=](Canvas& c) { Graphics(c).DrawPolygon(pen, room); });
    const QPoint a = Anywhere(random), b = Anywhere(random), at = Anywhere(random);
    const QRgb color = Opaque(random);
    const Points corners{a, b, at};
    switch (k % 12) {
      case 0: steps.push_back([=](Canvas& c) { Graphics(c).DrawLine(Pen{color, 1, {}}, a, b); }); break;
      case 1: steps.push_back([=](Canvas& c) { Graphics(c).DrawLineSteps(Pen{color, 3, {2, 2}}, corners); }); break;
      case 2: steps.push_back([=](Canvas& c) { Graphics(c).FillPolygon(Brush::Solid(color), room); }); break;
      case 3:
        steps.push_back([=](Canvas& c) { Graphics(c).FillPolygon(Brush::Hatch(HatchStyle::Cross, color, 0, 1), room); });
        break;
      case 4: steps.push_back([=](Canvas& c) { Graphics(c).DrawPolygon(Pen{color, 2, {}}, corners); }); break;
      case 5: steps.push_back([=](Canvas& c) { Graphics(c).DrawEllipse(Pen{color, 2, {}}, QRectF(a, b)); }); break;
      case 6: steps.push_back([=](Canvas& c) { Graphics(c).DrawStamp(at, *stamp); }); break;
      case 7:
        steps.push_back([=](Canvas& c) { Graphics(c).DrawString("Wall", QFont(), at, Brush::Solid(color)); });
        break;
      case 8:
        steps.push_back([=](Canvas& c) {
          // Xors a one-pixel white line, then assigns a default-constructed pen so that later
          // steps are drawn with it.
          c.Pen() = {0xFFFFFFFFu, 1, psSolid, PenMode::Xor};
          c.MoveTo(a);
          c.LineTo(b);
          c.Pen() = CanvasPen();
        });
        break;
      case 9: steps.push_back([=](Canvas& c) { c.FillRect(QRect(a, b).normalized(), color); }); break;
      case 10:
        steps.push_back([=](Canvas& c) {
          StampUnion symbols;
          for (int n = 0; n < 20; ++n)
            symbols.Add(c.ImageFor(at + QPoint(n, n / 2), stampImage.size()), *stamp, at + QPoint(n, n / 2));
          symbols.SetOn(c.DamagedImage());
        });
        break;
      default: steps.push_back([=](Canvas& c) { c.ImageFor(at, QSize(1, 1)).setPixel(at, color); }); break;
    }
  }
  return steps;
}

// The drawing, each call's pixels read before the next call.
QImage DrawnInTurn(const std::vector<Step>& steps) {
  Canvas canvas(kWidth, kHeight);
  for (const Step& step : steps) {
    step(canvas);
    // The returned image is discarded; the read between steps is the only effect wanted here.
    std::as_const(canvas).Image();
  }
  return std::as_const(canvas).Image();
}

TEST(PendingOutlines, ACanvasEndsAsDrawingEachCallInTurn) {
  for (quint32 seed = 1; seed <= 12; ++seed) {
    const std::vector<Step> steps = Drawing(seed);
    Canvas canvas(kWidth, kHeight);
    {
      // Half the calls share one painter, as a cell's pieces do.
      CanvasBatch batch(canvas);
      // Drawing returns 120 steps, so steps 0 to 59 run inside the batch, which ends at the
      // closing brace before the rest run without one.
      for (std::size_t k = 0; k < steps.size() / 2; ++k) steps[k](canvas);
    }
    for (std::size_t k = steps.size() / 2; k < steps.size(); ++k) steps[k](canvas);
    ASSERT_EQ(std::as_const(canvas).Image(), DrawnInTurn(steps)) << "seed " << seed;
  }
}

TEST(PendingOutlines, CanvasesOnManyThreadsDrawAsOnOne) {
  // One drawing and its reference are built once and shared by the threads. Each thread draws on
  // its own canvases three times over, and the jthreads join when the vector leaves the block,
  // before the images are checked.
  const std::vector<Step> steps = Drawing(99);
  const QImage expected = DrawnInTurn(steps);
  std::vector<QImage> drawn(4);
  {
    std::vector<std::jthread> threads;
    for (QImage& image : drawn)
      threads.emplace_back([&steps, &image] {
        for (int round = 0; round < 3; ++round) {
          Canvas canvas(kWidth, kHeight);
          for (const Step& step : steps) step(canvas);
          image = std::as_const(canvas).Image();
        }
      });
  }
  for (const QImage& image : drawn) EXPECT_EQ(image, expected);
}

// A canvas may go while its outlines are still being stroked: nothing of
// them is left to reach it.
TEST(PendingOutlines, ACanvasMayGoWithOutlinesPending) {
  QRandomGenerator random(5);
  for (int k = 0; k < 40; ++k) {
    Canvas canvas(kWidth, kHeight);
    // Each canvas gets twenty wide outlines and is destroyed at the end of the loop body without
    // its image ever being read.
    for (int n = 0; n < 20; ++n) Graphics(canvas).DrawPolygon(WidePen(random), Room(random));
  }
  const std::vector<Step> steps = Drawing(3);
  Canvas canvas(kWidth, kHeight);
  for (const Step& step : steps) step(canvas);
  // A canvas made afterwards must still match its reference exactly, with nothing from the
  // destroyed canvases affecting it.
  EXPECT_EQ(std::as_const(canvas).Image(), DrawnInTurn(steps));
}

}  // namespace
}  // namespace tallyfox::gfx
