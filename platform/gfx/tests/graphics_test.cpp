/*
 * Tests of drawing through Graphics on a Canvas: dash lengths scaled by pen width, flat unsmoothed
 * line ends, lines that set their start but not their end in either direction, lines between
 * extreme coordinates, batching, odd-even polygon fill, hatch placement, text inside its measured
 * box and font family fallback. Each Graphics lives in a block closed before the pixels are read.
 * A last test draws many kinds of figure on fresh canvases and checks that every pixel that
 * changed lies in the rectangle TakeDamage returns, and that small figures report small
 * rectangles.
 */
#include "platform/gfx/graphics.h"

#include "platform/gfx/color.h"
#include "platform/gfx/testing/pixel_probe.h"

#include <QFontMetricsF>

#include <array>

#include <climits>
#include <functional>
#include <utility>

#include <cmath>

#include <gtest/gtest.h>

namespace tallyfox::gfx {
namespace {

using testing::ColorAt;
using testing::CountColor;
using testing::CountInk;
using testing::kBlack;
using testing::kWhite;

constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kRed = 0xFFFF0000u;

// The run lengths of ink and paper along row y from x0 on, starting with ink.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1) {
  // The first count is the ink run from x0, which is 0 when x0 is paper, so even entries are
  // always ink and odd ones paper.
  std::vector<int> runs;
  bool ink = true;
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    const bool here = ColorAt(image, x, y) != kWhite;
    // A pixel like the current run lengthens it; otherwise the run is closed and one of length 1
    // of the other kind begins; the last run is pushed after the loop.
    if (here == ink) {
      ++n;
    } else {
      runs.push_back(n);
      ink = here;
      n = 1;
    }
  }
  runs.push_back(n);
  return runs;
}

TEST(Graphics, DashPatternsAreMeasuredInPenWidths) {
  Canvas canvas(200, 20);
  {
    Graphics g(canvas);
    // Dashes of 6, 2, 2, 2 pen widths at width 2 give 12, 4, 4, 4 pixels; two patterns take x 0 to
    // 47 and the third dash 48 to 59.
    g.DrawLine(Pen{kBlack, 2, {6, 2, 2, 2}}, {0, 10}, {64, 10});
  }
  // The gap after the third dash runs on past the line's end at 64 into the paper up to 80, so the
  // last count is 4 + 16 = 20.
  const std::vector<int> runs = Runs(canvas.Image(), 10, 0, 80);
  EXPECT_EQ(runs, (std::vector<int>{12, 4, 4, 4, 12, 4, 4, 4, 12, 20})) << "dash-dot, width 2";
}

TEST(Graphics, LinesEndFlatAndAreNotSmoothed) {
  Canvas canvas(40, 40);
  {
    Graphics g(canvas);
    g.DrawLine(Pen{kBlack, 1, {}}, {10, 5}, {30, 5});
    // The diagonal has the most edge pixels a smoothed line would blend, which the colour count
    // below would catch.
    g.DrawLine(Pen{kBlack, 1, {}}, {0, 10}, {39, 30});
  }
  // Flat ends: nothing lies left of x 10, and nothing reaches x 31.
  EXPECT_EQ(ColorAt(canvas.Image(), 9, 5), kWhite);
  EXPECT_EQ(ColorAt(canvas.Image(), 10, 5), kBlack);
  EXPECT_EQ(ColorAt(canvas.Image(), 31, 5), kWhite);
  // Only black and white: no blended edge pixels.
  EXPECT_EQ(CountColor(canvas.Image(), canvas.Image().rect(), kBlack) + CountColor(canvas.Image(), canvas.Image().rect(), kWhite),
            40 * 40);
}

TEST(Graphics, LinesCoverTheirStartButNotTheirEndWhicheverWayTheyRun) {
  for (const Pen& pen : {Pen{kBlack, 1, {}}, Pen{kBlack, 1, {50, 1}}}) {  // set by pixels and by the painter
    Canvas canvas(40, 40);
    {
      Graphics g(canvas);
      // A dash of 50 widths outlasts each 20-pixel line, so both pens draw solid lines; drawn
      // backwards, each line still sets its start at x 30 or y 30 and stops short of x 10 or y 10.
      g.DrawLine(pen, {30, 5}, {10, 5});
      g.DrawLine(pen, {20, 30}, {20, 10});
    }
    EXPECT_EQ(ColorAt(canvas.Image(), 30, 5), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 11, 5), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 10, 5), kWhite);
    EXPECT_EQ(ColorAt(canvas.Image(), 20, 30), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 20, 10), kWhite);
    // x 11 to 30 on row 5 and y 11 to 30 on column 20 share no pixel: 20 + 20 = 40.
    EXPECT_EQ(CountInk(canvas.Image()), 40);
  }
}

TEST(Graphics, LinesBetweenTheEndsOfTheCoordinateRangeCrossTheCanvas) {
  for (const Pen& pen : {Pen{kBlack, 1, {}}, Pen{kBlack, 1, {50, 1}}, Pen{kBlack, 3, {}}}) {
    Canvas canvas(40, 40);
    {
      Graphics g(canvas);
      // The span from INT_MAX to INT_MIN does not fit an int, yet each line must still cross the
      // canvas from edge to edge, for thin, dashed and wide pens alike.
      g.DrawLine(pen, {INT_MAX, 5}, {INT_MIN, 5});
      g.DrawLine(pen, {20, INT_MIN}, {20, INT_MAX});
    }
    EXPECT_EQ(ColorAt(canvas.Image(), 0, 5), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 39, 5), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 20, 0), kBlack);
    EXPECT_EQ(ColorAt(canvas.Image(), 20, 39), kBlack);
  }
}

TEST(Graphics, ABatchSharesOnePainterAndDrawsTheSame) {
  Canvas single(60, 60), batched(60, 60);
  // A hatch fill, an xor line set through the canvas's own pen, then a dashed wide line through a
  // new Graphics; the batched canvas runs the same calls while a CanvasBatch is alive over it, and
  // both images must match pixel for pixel.
  auto draw = [](Canvas& canvas) {
    {
      Graphics g(canvas);
      g.FillPolygon(Brush::Hatch(HatchStyle::Cross, kBlue, kTransparentWhite),
                    std::array<QPoint, 4>{{{5, 5}, {50, 5}, {50, 50}, {5, 50}}});
    }
    canvas.Pen() = {kWhite, 1, psSolid, PenMode::Xor};
    canvas.MoveTo({0, 20});
    canvas.LineTo({60, 20});
    Graphics g(canvas);
    g.DrawLine(Pen{kRed, 3, {2, 2}}, {0, 40}, {60, 40});
  };
  draw(single);
  {
    CanvasBatch batch(batched);
    draw(batched);
  }
  EXPECT_EQ(single.Image(), batched.Image());
}

TEST(Graphics, PolygonsFillByTheOddEvenRule) {
  Canvas canvas(100, 100);
  // A pentagram: its centre is inside twice, so it stays empty.
  const std::array<QPoint, 5> star{{{50, 5}, {79, 95}, {3, 38}, {97, 38}, {21, 95}}};
  {
    Graphics g(canvas);
    g.FillPolygon(Brush::Solid(kBlue), star);
  }
  // (50, 52) lies in the central pentagon, which the odd-even rule leaves white, and (50, 20) in
  // the top point.
  EXPECT_EQ(ColorAt(canvas.Image(), 50, 52), kWhite);
  EXPECT_EQ(ColorAt(canvas.Image(), 50, 20), kBlue);
}

TEST(Graphics, HatchesKeepWhatIsBeneathTheirBackgroundAndAlignToTheImage) {
  Canvas canvas(64, 64);
  // The red under the whole canvas shows through the hatch's transparent background.
  canvas.FillRect(canvas.Image().rect(), kRed);
  {
    Graphics g(canvas);
    g.FillPolygon(Brush::Hatch(HatchStyle::Horizontal, kBlue, kTransparentWhite),
                  std::array<QPoint, 4>{{{3, 3}, {60, 3}, {60, 60}, {3, 60}}});
  }
  // Horizontal hatch lines fall where y % 8 == 0, counted from the image top and not from the
  // polygon's corner at 3: rows 8, 16 and so on to 56 are blue, the rest red.
  for (int y = 3; y < 60; ++y)
    EXPECT_EQ(ColorAt(canvas.Image(), 20, y), y % 8 == 0 ? kBlue : kRed) << "row " << y;
}

TEST(Graphics, TextIsDrawnInsideItsMeasuredBox) {
  Canvas canvas(200, 100);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  QSizeF one, two;
  {
    Graphics g(canvas);
    one = MeasureString(QStringLiteral("Ab"), font);
    // Two lines parted by CR LF should measure about twice one line's height and the width of one.
    two = MeasureString(QStringLiteral("Ab\r\nAb"), font);
    g.DrawString(QStringLiteral("Ab"), font, {30, 20}, Brush::Solid(kBlack));
  }
  EXPECT_GT(one.width(), 15);
  EXPECT_NEAR(two.height(), 2 * one.height(), 3);
  EXPECT_NEAR(two.width(), one.width(), 0.5);
  const QRect box(30, 20, qCeil(one.width()), qCeil(one.height()));
  EXPECT_GT(CountInk(canvas.Image()), 20);
  // The box starts at the drawing point (30, 20) with the measured size rounded up; its copy holds
  // all the canvas's ink only if no glyph pixel falls outside it.
  EXPECT_EQ(CountInk(canvas.Image()), CountInk(canvas.Image().copy(box)));
}

TEST(Graphics, UnknownFamiliesBecomeArial) {
  // An unknown family becomes Arial, while an installed one, or one the font system substitutes
  // for, keeps its name.
  EXPECT_EQ(FamilyOrArial(QStringLiteral("No Such Family 123")), QStringLiteral("Arial"));
  EXPECT_EQ(FamilyOrArial(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(FamilyOrArial(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));  // substituted
}

}  // namespace
}  // namespace tallyfox::gfx

namespace tallyfox::gfx {
namespace {

// Every pixel a drawing call changes lies inside the damage it reports, and
// a small figure reports a small damage, so that a view may paint just that.
TEST(CanvasDamage, HoldsEveryChangedPixelAndNoMoreThanTheFigureReaches) {
  // `what` names the case in failure traces; wholeCanvas marks the draws expected to report the
  // whole canvas as damage.
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    bool wholeCanvas;
  };
  const QPoint triangle[] = {{60, 50}, {90, 55}, {70, 80}};
  // A room of many points, whose wide outline is set after it is stroked.
  std::vector<QPoint> room;
  // 200 steps of 0.0314 radians make about one turn of an ellipse with radii 30 and 20 around (80,
  // 60).
  for (int i = 0; i < 200; ++i)
    room.emplace_back(80 + static_cast<int>(30 * std::cos(i * 0.0314)), 60 + static_cast<int>(20 * std::sin(i * 0.0314)));
  const Pen wide{0xFF0000FFu, 9, {}};
  const Pen dashed{0xFF00FF00u, 3, {4, 2}};
  // A 7 by 5 image, opaque red throughout, used both as a stamp and as a plain image.
  QImage stampImage(7, 5, QImage::Format_ARGB32);
  stampImage.fill(0xFFFF0000u);
  const Stamp stamp(stampImage);
  const Case cases[] = {
      {"canvas line", [](Canvas& c) { c.Pen().width = 5; c.MoveTo({40, 40}); c.LineTo({70, 52}); }, false},
      {"xor line", [](Canvas& c) { c.Pen().mode = PenMode::Xor; c.Pen().color = 0xFFFFFFFFu; c.MoveTo({100, 30}); c.LineTo({100, 60}); }, false},
      {"fill rect", [](Canvas& c) { c.FillRect(QRect(10, 10, 8, 6), 0xFF112233u); }, false},
      {"thin line", [](Canvas& c) { Graphics(c).DrawLine(Pen{}, {5, 90}, {120, 95}); }, false},
      {"wide line", [&](Canvas& c) { Graphics(c).DrawLine(wide, {30, 20}, {60, 70}); }, false},
      {"wide line leaving the canvas", [&](Canvas& c) { Graphics(c).DrawLine(wide, {150, 20}, {300, 70}); }, false},
      {"dashed outline", [&](Canvas& c) { Graphics(c).DrawPolygon(dashed, triangle); }, false},
      {"wide outline", [&](Canvas& c) { Graphics(c).DrawPolygon(wide, triangle); }, false},
      {"wide outline of many points", [&](Canvas& c) { Graphics(c).DrawPolygon(dashed, room); }, false},
      {"polyline", [&](Canvas& c) { Graphics(c).DrawLines(wide, triangle); }, false},
      {"fill", [&](Canvas& c) { Graphics(c).FillPolygon(Brush::Solid(0xFF804020u), triangle); }, false},
      {"hatch", [&](Canvas& c) { Graphics(c).FillPolygon(Brush::Hatch(HatchStyle::Cross, 0xFF000000u, 0, 1), triangle); },
       false},
      {"ellipse", [&](Canvas& c) { Graphics(c).DrawEllipse(wide, QRectF(20, 30, 25, 15)); }, false},
      {"stamp", [&](Canvas& c) { Graphics(c).DrawStamp({44, 33}, stamp); }, false},
      {"image", [&](Canvas& c) { Graphics(c).DrawImage({140, 80}, stampImage); }, false},
      {"text", [](Canvas& c) { Graphics(c).DrawString("Wj", QFont(), {20, 20}, Brush::Solid(0xFF000000u)); }, true},
      {"the image itself", [](Canvas& c) { c.Image().setPixel(3, 3, 0xFF000000u); }, true},
      {"the image within a box", [](Canvas& c) { c.ImageFor(QPoint(3, 3), QSize(1, 1)).setPixel(3, 3, 0xFF000000u); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(400, 240);
    // Writing through the non-const Image reports the whole canvas (the "the image itself" case),
    // so the copy and the later reads go through as_const.
    const QImage before = std::as_const(canvas).Image().copy();
    // A new canvas has no damage to take.
    EXPECT_TRUE(canvas.TakeDamage().isEmpty());
    c.draw(canvas);
    const QRect damage = canvas.TakeDamage();
    const QImage& after = std::as_const(canvas).Image();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        // Whole ARGB values are compared, so a change in alpha alone counts too.
        if (after.pixel(x, y) == before.pixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(damage.contains(x, y)) << x << "," << y;
      }
    }
    // A case that changes nothing would pass the containment check without proving anything.
    EXPECT_GT(changed, 0);
    // TakeDamage empties the damage, so a second call returns an empty rectangle.
    EXPECT_TRUE(canvas.TakeDamage().isEmpty());  // taken
    if (c.wholeCanvas) {
      EXPECT_EQ(damage, after.rect());
    } else {
      // Each small figure must damage less than a quarter of the 400 by 240 canvas, 24000 pixels.
      EXPECT_LT(damage.width() * damage.height(), after.width() * after.height() / 4) << damage.width() << "x"
                                                                                     << damage.height();
    }
  }
}

}  // namespace
}  // namespace tallyfox::gfx
