#include "model/style_paint/style_paint.h"

#include <gtest/gtest.h>

#include "platform/gfx/color.h"

namespace tallyfox {
namespace {

constexpr int kRed = 255;  // Windows colour value
constexpr QRgb kRedPixel = 0xFFFF0000u;
constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

QRgb Pixel(const gfx::Canvas& canvas, int x, int y) { return canvas.Image().pixel(x, y); }

TEST(FillPattern, SolidNoneAndHatchOverWhite) {
  gfx::Canvas canvas(40, 40);
  canvas.Image().fill(Qt::black);
  PaintFillPattern(canvas, QRect(0, 0, 20, 20), 0, kRed);
  EXPECT_EQ(Pixel(canvas, 10, 10), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 25, 25), 0xFF000000u);  // outside the rectangle
  PaintFillPattern(canvas, QRect(0, 0, 20, 20), 1, kRed);
  EXPECT_EQ(Pixel(canvas, 10, 10), kWhitePixel);
  PaintFillPattern(canvas, QRect(0, 0, 20, 20), 2, kRed);
  int red = 0, white = 0;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      red += Pixel(canvas, x, y) == kRedPixel;
      white += Pixel(canvas, x, y) == kWhitePixel;
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(white, 0);
  EXPECT_EQ(red + white, 400);
}

class StyleExample : public ::testing::Test {
 protected:
  StyleExample() {
    example.LineColor = kRed;
    example.PointStyle = orskpsCross;
    example.FillStyle = 0;
  }
  gfx::Canvas canvas{80, 40};
  TJebStyleExample example;
};

TEST_F(StyleExample, SmallExampleSymbolFrameAndFillSquare) {
  canvas.Image().fill(Qt::black);
  example.showExample(canvas);
  // The frame, in the line colour, on the rectangle's edge.
  EXPECT_EQ(Pixel(canvas, 0, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 79, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 40, 0), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 40, 39), kRedPixel);
  // The cross at (width / 4, height / 2) with half size (1 + 1) * 96 / 32 = 6.
  EXPECT_EQ(Pixel(canvas, 20, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 20, 15), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 20, 8), kWhitePixel);
  // The fill square from (50, 10) to (70, 30), solid.
  EXPECT_EQ(Pixel(canvas, 60, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 48, 20), kWhitePixel);
  EXPECT_EQ(Pixel(canvas, 60, 8), kWhitePixel);

  example.FillStyle = 1;
  example.showExample(canvas);
  EXPECT_EQ(Pixel(canvas, 60, 20), kWhitePixel);
  EXPECT_EQ(Pixel(canvas, 50, 20), kRedPixel);  // the square's outline stays
}

TEST_F(StyleExample, LargeExampleSymbolAtHalfTheHeightAndSquareInTheRightHalf) {
  example.LargeExample = true;
  example.showExample(canvas);
  // Half size 40 / 2 - 1 = 19: the cross's arm reaches from y 1 to 39.
  EXPECT_EQ(Pixel(canvas, 20, 2), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 20, 37), kRedPixel);
  // The square from (41, 1) to (78, 38).
  EXPECT_EQ(Pixel(canvas, 42, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 77, 37), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 40, 30), kWhitePixel);
}

TEST_F(StyleExample, PaintsOnlyInsideTheGivenRectangle) {
  canvas.Image().fill(Qt::black);
  example.PaintExample(canvas, QRect(40, 0, 40, 40));
  EXPECT_EQ(Pixel(canvas, 39, 20), 0xFF000000u);
  EXPECT_EQ(Pixel(canvas, 40, 20), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 50, 20), kRedPixel);  // the symbol at 40 + 10
}

TEST_F(StyleExample, AWidthOfFiftyStaysInsideTheRectangle) {
  canvas.Image().fill(Qt::black);
  example.LineWidth = 50;
  example.PaintExample(canvas, QRect(20, 10, 40, 20));
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 40; ++y) {
      if (!QRect(20, 10, 40, 20).contains(x, y)) {
        ASSERT_EQ(Pixel(canvas, x, y), 0xFF000000u) << x << "," << y;
      }
    }
  }
}

TEST(StyleSwatch, CrossAtAQuarterFrameInTheDashAndNoFill) {
  gfx::Canvas canvas(100, 30);
  canvas.Image().fill(Qt::black);
  TJebStyleInfo style;
  style.LineColor = kRed;
  style.LineStyle = 1;  // dash
  style.FillStyle = 0;  // solid, yet not shown
  const QRect swatch(33, 3, 64, 24);
  PaintStyleSwatch(canvas, swatch, style, 96);
  EXPECT_EQ(Pixel(canvas, 32, 15), 0xFF000000u);
  EXPECT_EQ(Pixel(canvas, 97, 15), 0xFF000000u);
  // The cross of half size 6 at (33 + 16, 3 + 12).
  EXPECT_EQ(Pixel(canvas, 49, 15), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 49, 9), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 43, 15), kRedPixel);
  EXPECT_EQ(Pixel(canvas, 49, 7), kWhitePixel);
  // Where the fill square of a preview would be: white.
  EXPECT_EQ(Pixel(canvas, 80, 15), kWhitePixel);
  // The dashed top edge has gaps.
  int red = 0;
  for (int x = 33; x <= 96; ++x) red += Pixel(canvas, x, 3) == kRedPixel;
  EXPECT_GT(red, 10);
  EXPECT_LT(red, 60);
}

}  // namespace
}  // namespace tallyfox
