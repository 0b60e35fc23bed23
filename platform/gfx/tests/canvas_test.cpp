/*
 * Tests of the canvas and of colour conversion: how a colour integer with red in its low byte
 * becomes an opaque ARGB value, that a new canvas is white, that a canvas line sets its start
 * pixel but not its end, which calls raise the generation, that an xor pen drawn twice undoes
 * itself, and that text width follows the font. Each test makes its own canvas and reads pixels
 * through the probes, which force alpha opaque.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/color.h"
#include "platform/gfx/testing/pixel_probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace tallyfox::gfx {
namespace {

using testing::ColorAt;
using testing::CountInk;
using testing::kBlack;
using testing::kWhite;

TEST(ColorToARGB, SwapsRedAndBlueAndIsOpaque) {
  // Red comes from the low byte and blue from the third: 0x00123456 gives red 0x56, green 0x34,
  // blue 0x12, so 0xFF563412; the negative case keeps only its low three bytes, 0x000008, giving
  // red 0x08.
  struct Case {
    int windows;
    QRgb argb;
  } cases[] = {
      {0x000000FF, 0xFFFF0000u},   // red
      {0x0000FF00, 0xFF00FF00u},   // green
      {0x00FF0000, 0xFF0000FFu},   // blue
      {0x00FFFF00, 0xFF00FFFFu},   // cyan
      {0x00123456, 0xFF563412u},
      {-16777208, 0xFF080000u},    // a system colour: its low bytes as they are
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToARGB(c.windows), c.argb) << std::hex << c.windows;
}

TEST(Canvas, StartsWhiteAndLinesCoverTheirStartButNotTheirEnd) {
  Canvas canvas(40, 30);
  EXPECT_EQ(CountInk(canvas.Image()), 0);
  canvas.MoveTo({5, 5});
  canvas.LineTo({15, 5});
  EXPECT_EQ(ColorAt(canvas.Image(), 5, 5), kBlack);
  EXPECT_EQ(ColorAt(canvas.Image(), 14, 5), kBlack);
  EXPECT_EQ(ColorAt(canvas.Image(), 15, 5), kWhite);
  // The line from x 5 to 15 sets x 5 to 14: ten pixels, all the ink.
  EXPECT_EQ(CountInk(canvas.Image()), 10);
}

TEST(Canvas, EveryDrawingCallCountsAndReadingDoesNot) {
  Canvas canvas(40, 30);
  const std::uint64_t start = canvas.Generation();
  canvas.MoveTo({5, 5});
  EXPECT_EQ(canvas.Generation(), start);
  canvas.LineTo({15, 5});
  canvas.FillRect({0, 0, 4, 4}, kBlack);
  // LineTo and FillRect raise the generation by one each; MoveTo draws nothing and leaves it.
  EXPECT_EQ(canvas.Generation(), start + 2);
  // Ten line pixels plus the 4 by 4 box's 16 make 26; the const Image read leaves the generation
  // as it was.
  EXPECT_EQ(CountInk(std::as_const(canvas).Image()), 26);
  EXPECT_EQ(canvas.Generation(), start + 2);
  canvas.Image().setPixel(30, 20, kBlack);  // drawing on the image itself
  EXPECT_EQ(canvas.Generation(), start + 3);
}

TEST(Canvas, XorLinesDrawnTwiceRestoreTheImage) {
  Canvas canvas(60, 60);
  canvas.FillRect({10, 10, 20, 20}, 0xFF3366CCu);
  canvas.MoveTo({0, 0});
  canvas.LineTo({59, 40});
  const QImage before = canvas.Image().copy();
  canvas.Pen() = {kWhite, 1, psSolid, PenMode::Xor};
  auto square = [&] {
    canvas.MoveTo({5, 5});
    canvas.LineTo({25, 5});
    canvas.LineTo({25, 25});
    canvas.LineTo({5, 25});
    canvas.LineTo({5, 5});
  };
  square();
  EXPECT_NE(canvas.Image(), before);
  EXPECT_EQ(ColorAt(canvas.Image(), 20, 5), kBlack);        // white xor white
  EXPECT_EQ(ColorAt(canvas.Image(), 25, 15), 0xFFCC9933u);  // over the fill: its inverse
  EXPECT_EQ(ColorAt(canvas.Image(), 15, 15), 0xFF3366CCu);  // inside the square
  square();
  // Xor with the same pen twice restores every pixel, the first line's and the fill's too.
  EXPECT_EQ(canvas.Image(), before);
}

TEST(Canvas, NotXorKeepsWhiteUnderAWhitePen) {
  Canvas canvas(20, 20);
  canvas.Pen() = {kWhite, 1, psSolid, PenMode::NotXor};
  canvas.MoveTo({0, 10});
  canvas.LineTo({20, 10});
  // White not-xor white gives white again, so the line leaves no ink.
  EXPECT_EQ(CountInk(canvas.Image()), 0);
}

TEST(Canvas, MeasuresTextInItsFont) {
  Canvas canvas(10, 10);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  canvas.SetFont(font);
  const int small = canvas.TextWidth(QStringLiteral("G"));
  font.setPixelSize(20);
  canvas.SetFont(font);
  EXPECT_GT(small, 0);
  // Doubling the pixel size must more than one and a half times the width; the small width is read
  // before the second SetFont.
  EXPECT_GT(canvas.TextWidth(QStringLiteral("G")), small * 3 / 2);
}

}  // namespace
}  // namespace tallyfox::gfx
