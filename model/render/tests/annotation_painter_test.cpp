/*
 * Checks TAnnotationPainter's pixels on a 300 by 200 canvas for comments, arrows, highlights and
 * selection. The Painted fixture parses an annotation text with a point mapping that passes tablet
 * units through as pixels, and sets a green line colour for a cell's annotation. Each test draws,
 * then reads the comment box back from the annotation and probes colours at known points. The
 * arrows and highlights in these texts are drawn red when they keep their own colour.
 */
#include "model/render/annotation_painter.h"

#include "model/base/drawn_width.h"
#include "platform/gfx/color.h"
#include "platform/gfx/hatch_patterns.h"
#include "platform/gfx/testing/pixel_probe.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using gfx::testing::ColorAt;
using gfx::testing::CountColor;
using gfx::testing::CountInk;
using gfx::testing::kWhite;

// The Windows colour value the painter takes; the ARGB constants are what the canvas holds.
constexpr int kGreen = 0x008000;
constexpr QRgb kGreenArgb = 0xFF008000u;
constexpr QRgb kRedArgb = 0xFFFF0000u;

struct Painted {
  TAnnotation annotation;
  TAnnotationPainter painter;
  gfx::Canvas canvas{300, 200};

  explicit Painted(const QString& text, bool mapped = true) {
    if (mapped)
      annotation.OffsetScalePointEvent = [](double X, double Y, TPoint& p, const TAnnotation*) {
        p = {static_cast<int>(X), static_cast<int>(Y)};
      };
    // Empty lines between the CRLF breaks are dropped before parsing.
    SetTextForDrawing(annotation, text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    // With this set, comments and highlights take LineColor instead of their own colour.
    painter.CellAnnotation = true;
    painter.LineColor = kGreen;
  }
  void Draw() { painter.Draw(annotation, canvas); }
  QRgb At(int x, int y) const { return ColorAt(canvas.Image(), x, y); }
};

// %1 is the font size; the two 21 lines are the comment's text lines.
QString Comment(int size) {
  return QStringLiteral("20,40,50,1,0\r\n27,0,0,1,0,-16,DejaVu Sans,0,0,%1,0,0,0,0\r\n21,0,0,First, second\r\n21,0,0,Third\r\n22")
      .arg(size);
}

TEST(AnnotationPainter, CommentsAreWhiteBoxesWithTheirTextInTheLineColour) {
  Painted p(Comment(12));
  // The red ground shows that the comment box is filled white.
  p.canvas.FillRect({0, 0, 300, 200}, kRedArgb);
  p.Draw();
  const TRect box = p.annotation.getCommentInfo(0).Box;
  EXPECT_EQ(box.Left, 40 - 3);  // widened by the outline width + 2
  EXPECT_EQ(box.Top, 50 - 3);
  EXPECT_GT(box.Right, box.Left + 40);
  EXPECT_GT(box.Bottom, box.Top + 2 * 12);
  EXPECT_EQ(p.At(box.Left, (box.Top + box.Bottom) / 2), kGreenArgb);
  EXPECT_EQ(p.At(box.Left + 1, box.Top + 1), kWhite);
  // The region inside the box, 3 pixels in from each side, where the text lies.
  const QImage text = p.canvas.Image().copy(40, 50, box.Right - 43, box.Bottom - 53);
  EXPECT_GT(CountInk(text), 60);
  EXPECT_GT(CountColor(text, text.rect(), kGreenArgb), 0);
  EXPECT_EQ(p.annotation.getCommentInfo(0).Font.Color, kGreen);  // a cell's comments take its colour
}

// An outline width beyond what can be drawn is read as the widest that can.
TEST(AnnotationPainter, ACommentsOutlineIsAtMostTheWidestThatCanBeDrawn) {
  QString text = Comment(12);
  text.replace(QStringLiteral("20,40,50,1,0"), QStringLiteral("20,40,50,2147483647,0"));
  Painted p(text);
  p.Draw();
  const TRect box = p.annotation.getCommentInfo(0).Box;
  EXPECT_EQ(box.Left, 40 - (kMaxLineWidth + 2));
  EXPECT_EQ(box.Top, 50 - (kMaxLineWidth + 2));
}

TEST(AnnotationPainter, CommentsTooSmallToReadAreDrawnAsStrokes) {
  Painted p(Comment(8));
  // Size 8 at zoom 0.5 draws at 4, too small for text.
  p.painter.Zoom = 0.5;  // drawing size 4
  p.Draw();
  const TRect box = p.annotation.getCommentInfo(0).Box;
  EXPECT_EQ(box.Left, 40);
  // The strokes lie a third of the box height apart.
  const int d = (box.Bottom - box.Top) / 3;
  ASSERT_GT(d, 0);
  // Three strokes (two lines + 1) from anchor X + 4 to the box width - 6.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.At(44, 50 + d * i), kGreenArgb) << "stroke " << i;
  // The strokes start at X 44, so the pixel just left of them stays white.
  EXPECT_EQ(p.At(43, 50 + d), kWhite);
}

TEST(AnnotationPainter, ArrowsEndInAHeadOfTheirColour) {
  Painted p(QStringLiteral("28,20,100,1,0,255,-1,0\r\n29,200,100,\r\n30"));
  p.Draw();
  EXPECT_EQ(p.At(100, 100), kRedArgb);
  // The head ends at x 200 and reaches back about 6 pixels.
  EXPECT_EQ(p.At(196, 101), kRedArgb);   // inside the head
  EXPECT_EQ(p.At(196, 104), kWhite);     // the head is 6 pixels long and wide
  EXPECT_EQ(p.At(201, 100), kWhite);
}

TEST(AnnotationPainter, ArrowsStartAtTheirCommentsBox) {
  Painted p(Comment(12) + QStringLiteral("\r\n28,0,0,1,0,255,0,4\r\n29,250,180,\r\n30"));
  p.Draw();
  const TRect box = p.annotation.getCommentInfo(0).Box;
  EXPECT_EQ(p.At(box.Right, box.Bottom), kRedArgb) << "from the box's bottom-right corner";
  // The arrow's 0,0 start is replaced by the comment box corner, so no ink lies near the origin.
  EXPECT_EQ(CountColor(p.canvas.Image(), {0, 0, 20, 20}, kRedArgb), 0);
}

TEST(AnnotationPainter, HighlightsAreHatchedTwentyPerCentInTheCellColour) {
  Painted p(QStringLiteral("11,16,16,1,0,255\r\n12,16,96\r\n13,96,96"));
  p.Draw();
  int matching = 0;
  for (int y = 24; y < 88; ++y)
    for (int x = 24; x < 88; ++x)
      matching += (p.At(x, y) == kGreenArgb) == gfx::HatchCovers(gfx::HatchStyle::Percent20, x, y);
  EXPECT_EQ(matching, 64 * 64);
  EXPECT_EQ(p.At(16, 50), kGreenArgb);  // outline
}

TEST(AnnotationPainter, CircleHighlights) {
  Painted p(QStringLiteral("31,100,100,1,0,255\r\n32,140,100"));
  // Not a cell's annotation, so the highlight stays red.
  p.painter.CellAnnotation = false;  // the highlight's own colour
  p.Draw();
  EXPECT_GT(CountColor(p.canvas.Image(), {137, 98, 5, 5}, kRedArgb), 0);  // the outline through the point
  EXPECT_GT(CountColor(p.canvas.Image(), {98, 58, 5, 5}, kRedArgb), 0);
  // A circle through (140, 100) around (100, 100) has radius 40, so nothing red lies left of x 55.
  EXPECT_EQ(CountColor(p.canvas.Image(), {0, 0, 55, 200}, kRedArgb), 0);
}

TEST(AnnotationPainter, ABlockWithABadActionIsLeftOutAndTheOthersAreDrawn) {
  Painted p(Comment(12).replace(QStringLiteral("21,0,0,Third"), QStringLiteral("x1,0,0,Third")) +
            QStringLiteral("\r\n28,20,150,1,0,255,-1,0\r\n29,200,150,\r\n30"));
  // One bad line drops its whole comment block, while the arrow block after it still parses.
  EXPECT_EQ(p.annotation.CommentCount(), 0);
  EXPECT_EQ(p.annotation.ArrowCount(), 1);
  p.Draw();
  EXPECT_EQ(p.At(100, 150), kRedArgb);
}

TEST(AnnotationPainter, GoodBlocksReadForDrawingAsTheWholeTextReads) {
  const QString text = Comment(12) + QStringLiteral(
      "\r\n28,0,0,1,0,255,0,4\r\n29,250,180,\r\n30\r\n23,10,10,2,0,255\r\n24,50,10,\r\n25,50,50"
      "\r\n3,1,1\r\nfree text\r\n8,1,1,1,0,65280\r\n9,2,2\r\n10,3,1\r\n28,1,1\r\n29,2,2,");
  TAnnotation whole;
  whole.SetText(text);
  Painted p(text);
  EXPECT_EQ(p.annotation.Text(), whole.Text());
  EXPECT_EQ(p.annotation.HighlightCount(), 2);
}

constexpr int kMagenta = 16711935;
const QRgb kMagentaArgb = gfx::ColorToARGB(kMagenta);
const QRgb kCyanArgb = gfx::ColorToARGB(16776960);

TEST(AnnotationPainter, TheSelectedCommentOrArrowIsDrawnInTheSelectionColour) {
  // A red arrow, a magenta arrow and a comment.
  Painted p(QStringLiteral("28,20,20,1,0,255,-1,0\r\n29,200,20,\r\n30\r\n28,20,60,1,0,%1,-1,0\r\n29,200,60,\r\n30\r\n")
                .arg(kMagenta) +
            Comment(12).replace(QStringLiteral("20,40,50"), QStringLiteral("20,220,120")));
  // A radius of 1 lets only a click on an anchor select.
  p.annotation.SelectionRadius = 1;
  const auto draw = [&p](double x, double y) {
    // Cleared each time so pixels of an earlier selection don't remain.
    p.canvas.FillRect({0, 0, 300, 200}, kWhite);
    p.painter.LineColor = kGreen;  // the cell's colour, as the owner sets it
    p.annotation.TestSelection(RealPoint(x, y), RealPoint(0, 0));
    p.Draw();
  };
  const auto commentEdge = [&p] {
    const TRect box = p.annotation.getCommentInfo(0).Box;
    return p.At(box.Left, (box.Top + box.Bottom) / 2);
  };
  draw(20, 20);
  // The selected red arrow turns magenta, while the comment stays in the cell's green.
  EXPECT_EQ(p.At(100, 20), kMagentaArgb);
  EXPECT_EQ(p.At(196, 21), kRedArgb);  // the head keeps the arrow's colour
  EXPECT_EQ(commentEdge(), kGreenArgb);
  draw(20, 60);
  // Magenta is already this arrow's own colour, so its selection shows in cyan.
  EXPECT_EQ(p.At(100, 60), kCyanArgb);  // a magenta arrow selected
  EXPECT_EQ(p.At(100, 20), kRedArgb);
  draw(220, 120);
  // Selecting the comment returns the magenta arrow to its own colour and leaves the comment font
  // green.
  EXPECT_EQ(commentEdge(), kMagentaArgb);
  EXPECT_EQ(p.At(100, 60), kMagentaArgb);
  EXPECT_EQ(p.annotation.getCommentInfo(0).Font.Color, kGreen);
  // A click on no item clears the selection.
  draw(0, 0);
  EXPECT_EQ(commentEdge(), kGreenArgb);
}

TEST(AnnotationPainter, TheSelectedHighlightIsOutlinedInTheSelectionColourAndKeepsItsFill) {
  Painted p(QStringLiteral("11,16,16,1,0,255\r\n12,16,96\r\n13,96,96"));
  p.annotation.SelectionRadius = 1;
  p.annotation.TestSelection(RealPoint(16, 16), RealPoint(0, 0));
  p.Draw();
  // The outline takes the selection colour while the fill keeps the highlight's own red.
  EXPECT_EQ(p.At(16, 50), kMagentaArgb);
  int own = 0;
  for (int y = 24; y < 88; ++y)
    for (int x = 24; x < 88; ++x) own += p.At(x, y) == kRedArgb;  // its colour, not the cell's
  EXPECT_GT(own, 0);
}

TEST(AnnotationPainter, NothingWithoutAPointMapping) {
  Painted p(Comment(12), false);
  p.Draw();
  // No point mapping means no ink anywhere.
  EXPECT_EQ(CountInk(p.canvas.Image()), 0);
}

}  // namespace
}  // namespace tallyfox
