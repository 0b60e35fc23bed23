/*
 * Checks the line-style pens, fill-style brushes and count symbols by drawing them on small
 * canvases and probing the pixels. Runs turns one row into alternating ink and paper run lengths,
 * so a dash pattern can be compared as a plain list. FillsWithHatch fills a whole canvas with a
 * brush and matches every pixel against gfx::HatchCovers. The symbol tests probe chosen offsets
 * around a centre for ink and for paper.
 */
#include "model/render/jeb_base_const.h"

#include "platform/gfx/color.h"
#include "platform/gfx/testing/pixel_probe.h"

#include <QFont>

#include <array>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using gfx::HatchStyle;
using gfx::testing::ColorAt;
using gfx::testing::CountInk;
using gfx::testing::kBlack;
using gfx::testing::kWhite;

// The red byte sits lowest in this value, so it appears as kRedArgb on the canvas.
constexpr int kRed = 0x0000FF;  // Windows colour value
constexpr QRgb kRedArgb = 0xFFFF0000u;

// Ink and paper runs along a row, starting with ink at x0.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1) {
  // The list starts with a zero-length ink run, so a row that begins with paper shows 0 as its
  // first entry.
  std::vector<int> runs{0};
  bool ink = true;
  for (int x = x0; x < x1; ++x) {
    const bool here = ColorAt(image, x, y) != kWhite;
    // Each change between ink and paper opens a new run, and every pixel then adds one to the
    // latest run.
    if (here != ink) {
      runs.push_back(0);
      ink = here;
    }
    ++runs.back();
  }
  return runs;
}

TEST(StylePens, DrawTheDashPatternOfEachLineStyle) {
  struct Case {
    int style;
    std::vector<int> runs;  // along a 48-pixel line of width 1, then 12 pixels past its end
  } cases[] = {
      {0, {48, 12}},
      {1, {6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 14}},
      {2, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 14}},
      {3, {6, 2, 2, 2, 6, 2, 2, 2, 6, 2, 2, 2, 6, 2, 2, 14}},
      {4, {6, 2, 2, 2, 2, 2, 6, 2, 2, 2, 2, 2, 6, 2, 2, 2, 2, 14}},
      {5, {48, 12}},
  };
  for (const Case& c : cases) {
    gfx::Canvas canvas(80, 10);
    {
      gfx::Graphics g(canvas);
      g.DrawLine(CreateStylePen(0, 1, c.style), {0, 5}, {48, 5});
    }
    // For style 1, five dash-and-gap pairs of 6 and 2 fill 40 pixels and a last dash reaches 46;
    // the closing 14 is the last 2-pixel gap plus the 12 pixels past the end.
    EXPECT_EQ(Runs(canvas.Image(), 5, 0, 60), c.runs) << "style " << c.style;
  }
  // At width 3 the pattern holds the same numbers as at width 1.
  EXPECT_EQ(CreateStylePen(kRed, 3, 1).dashPattern, (std::vector<qreal>{6, 2, 6, 2}));
  EXPECT_EQ(CreateStylePen(kRed, 3, 1).width, 3);
  EXPECT_EQ(CreateStylePen(kRed, 3, 1).color, kRedArgb);
  // The extended form given true yields the same dashes as the plain pen.
  EXPECT_EQ(CreateStylePenEx(kRed, 3, 4, true).dashPattern, CreateStylePen(kRed, 3, 4).dashPattern);
}

TEST(FillStyles, MapOntoHatchesWithTheGapAtTheTwentyPerCentPattern) {
  struct Case {
    int fill;
    HatchStyle hatch;
  } cases[] = {
      {2, HatchStyle::Horizontal},   {3, HatchStyle::Vertical},    {9, HatchStyle::Percent10},
      {10, HatchStyle::Percent25},   {11, HatchStyle::Percent30},  {53, HatchStyle::SolidDiamond},
      {255, HatchStyle::Percent20},  {0, HatchStyle::Horizontal},  {1, HatchStyle::Horizontal},
  };
  // Fill values 0 and 1 fall back to Horizontal, and 255 maps to Percent20.
  for (const Case& c : cases) EXPECT_EQ(HatchOfFillStyle(c.fill), c.hatch) << "fill " << c.fill;
  std::set<HatchStyle> reached;
  for (int fill = 2; fill <= 53; ++fill) reached.insert(HatchOfFillStyle(fill));
  // Fill values 2 to 53 map to 52 distinct hatches and never to Percent20, which is left for 255
  // alone.
  EXPECT_EQ(reached.size(), 52u);
  EXPECT_FALSE(reached.count(HatchStyle::Percent20));
}

// Fills the canvas with the brush and says whether the pixels follow the hatch.
bool FillsWithHatch(const gfx::Brush& brush, HatchStyle hatch, QRgb ink, QRgb paper) {
  gfx::Canvas canvas(24, 24);
  // The canvas is painted with the paper colour first, so the fill shows what it leaves of the
  // colour beneath.
  canvas.FillRect(canvas.Image().rect(), paper);
  {
    gfx::Graphics g(canvas);
    g.FillPolygon(brush, std::array<QPoint, 4>{{{0, 0}, {24, 0}, {24, 24}, {0, 24}}});
  }
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (ColorAt(canvas.Image(), x, y) != (gfx::HatchCovers(hatch, x, y) ? ink : paper)) return false;
  return true;
}

TEST(FillStyles, EveryHatchFillDrawsItsPatternOverWhatLiesBeneath) {
  for (int fill = 2; fill <= 53; ++fill)
    EXPECT_TRUE(FillsWithHatch(CreateFillBrush(kRed, fill, false), HatchOfFillStyle(fill), kRedArgb, kWhite))
        << "fill " << fill;
  EXPECT_TRUE(FillsWithHatch(CreateFillBrush(kRed, 255, false), HatchStyle::Percent20, kRedArgb, kWhite));
  // A deduction hatches in white over the figure beneath.
  EXPECT_TRUE(FillsWithHatch(CreateFillBrush(kRed, 20, true), HatchOfFillStyle(20), kWhite, kRedArgb));
  // With ink and paper both white, the check passes only if every pixel ends white.
  EXPECT_TRUE(FillsWithHatch(CreateSolidStyleBrush(kRed, true), HatchStyle::SolidDiamond, kWhite, kWhite));
}

struct SymbolCase {
  TOrskPointStyle style;
  std::vector<QPoint> ink;    // offsets from the centre that the symbol covers
  std::vector<QPoint> blank;  // and that it leaves
};

TEST(CountSymbols, EachStyleDrawsItsShapes) {
  // Half width and height 6 around (30, 30).
  const QPoint l(-6, 0), r(6, 0), t(0, -6), b(0, 6), tl(-6, -6), tr(6, -6), bl(-6, 6), br(6, 6), c(0, 0);
  // These offsets lie one pixel past the symbol's half size of 6.
  const QPoint beyondL(-7, 0), beyondR(7, 0), beyondT(0, -7), beyondB(0, 7), nearC(2, 0), inDiag(3, 3);
  const SymbolCase cases[] = {
      {orskpsCross, {l, r, t, b, c}, {beyondL, beyondR, beyondT, beyondB, tl, br, inDiag}},
      {orskpsX, {tl, tr, bl, br, c, inDiag}, {l, r, t, b, beyondL, QPoint(7, 7)}},
      {orskpsBox, {tl, tr, bl, br, l, r, t, b}, {c, nearC, inDiag, beyondL, beyondB}},
      {orskpsCircle, {l, r, t, b}, {tl, tr, bl, br, c, beyondL}},
      {orskpsTriangle, {t, bl, br, b, QPoint(3, 0), QPoint(-3, 0)}, {c, l, r, tl, tr, QPoint(0, 7)}},
      {orskpsDiamond, {l, r, t, b, QPoint(3, 3), QPoint(-3, -3)}, {c, tl, tr, bl, br}},
      {orskpsBoxCross, {tl, br, l, c}, {inDiag, beyondL}},
      {orskpsBoxX, {tl, br, t, c, inDiag}, {nearC, beyondL}},
      {orskpsCircleCross, {l, t, c, nearC}, {tl, inDiag}},
      {orskpsCircleX, {l, t, c, inDiag, tl}, {nearC, QPoint(-6, -3)}},
      {orskpsDiamondCross, {l, t, QPoint(3, 3), c, nearC}, {tl, QPoint(2, 2)}},
      {orskpsDiamondX, {l, t, QPoint(3, 3), c, QPoint(2, 2), tl}, {nearC, QPoint(-6, -3)}},
  };
  for (const SymbolCase& s : cases) {
    gfx::Canvas canvas(60, 60);
    {
      gfx::Graphics g(canvas);
      // Colour 0 draws in black, at width 1, with no text and the default font.
      DrawStyleSymbol(g, s.style, 30, 30, 6, 6, 0, 1, QString(), QFont());
    }
    for (QPoint p : s.ink)
      EXPECT_EQ(ColorAt(canvas.Image(), 30 + p.x(), 30 + p.y()), kBlack) << "style " << int(s.style) << " at " << p.x() << "," << p.y();
    for (QPoint p : s.blank)
      EXPECT_EQ(ColorAt(canvas.Image(), 30 + p.x(), 30 + p.y()), kWhite) << "style " << int(s.style) << " at " << p.x() << "," << p.y();
  }
}

TEST(CountSymbols, CustomTextFillsItsBoxAndOtherValuesDrawNothing) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(8);
  gfx::Canvas canvas(60, 60);
  {
    gfx::Graphics g(canvas);
    DrawStyleSymbol(g, orskpsCustom, 30, 30, 9, 9, kRed, 1, QStringLiteral("AB"), font);
  }
  // A half size of 9 around (30, 30) gives the box from 21 to 38.
  const QRect box(21, 21, 18, 18);
  const int ink = CountInk(canvas.Image());
  EXPECT_GT(ink, 40);  // grown from size 8 to the box
  // Growing the box by one pixel on each side must take in all the ink on the canvas.
  EXPECT_EQ(CountInk(canvas.Image().copy(box.adjusted(-1, -1, 1, 1))), ink) << "text stays in its box";
  EXPECT_GT(gfx::testing::CountColor(canvas.Image(), box, kRedArgb), 0);

  gfx::Canvas blank(60, 60);
  {
    gfx::Graphics g(blank);
    // Empty text, a zero size and style value 13 each leave the canvas blank.
    DrawStyleSymbol(g, orskpsCustom, 30, 30, 9, 9, kRed, 1, QString(), font);
    DrawStyleSymbol(g, orskpsCustom, 30, 30, 0, 0, kRed, 1, QStringLiteral("AB"), font);
    DrawStyleSymbol(g, static_cast<TOrskPointStyle>(13), 30, 30, 9, 9, kRed, 1, QString(), font);
  }
  EXPECT_EQ(CountInk(blank.Image()), 0);
}

}  // namespace
}  // namespace tallyfox
