// The drawing operations and the steps addPoint draws with.
#include "render_fixture.h"

#include "model/render/jeb_base_const.h"

#include <array>

#include <gtest/gtest.h>

namespace tallyfox::testing {
namespace {

// Each TEST_F builds a new fixture, so the canvas and cell state never carry over from one test to
// the next.
class DrawSteps : public RenderFixture, public ::testing::Test {};

TEST_F(DrawSteps, PolygonsOfThreePointsOrFewerDrawNothing) {
  Cell(taArea, {});
  const std::array<QPoint, 4> square{{{10, 10}, {60, 10}, {60, 60}, {10, 60}}};
  // Prefixes of length 0, 1, 2 and 3 of the same square are drawn in turn, and none of them may
  // leave any ink.
  for (std::size_t n = 0; n <= 3; ++n)
    view.DrawPolygon(std::span(square).first(n), kBlue, false, true, 0, 0, 1, view.Canvas());
  EXPECT_EQ(CountInk(Image()), 0);
  // The full four-point square fills its inside at (30, 30) and also inks its left edge at (10,
  // 30).
  view.DrawPolygon(square, kBlue, false, true, 0, 0, 1, view.Canvas());
  EXPECT_EQ(At(30, 30), kBlueArgb);
  EXPECT_EQ(At(10, 30), kBlueArgb);
}

TEST_F(DrawSteps, PolylinesNeedTwoPoints) {
  const std::array<QPoint, 2> line{{{10, 10}, {60, 10}}};
  // A one-point prefix is too short to draw.
  view.DrawPolyline(std::span(line).first(1), kBlue, 0, 1, view.Canvas(), false);
  EXPECT_EQ(CountInk(Image()), 0);
  view.DrawPolyline(line, kBlue, 0, 1, view.Canvas(), false);
  // The line from x 10 to x 60 covers 50 pixels, one fewer than the 51 columns it spans, so one
  // end pixel is left undrawn.
  EXPECT_EQ(CountColor(Image(), Image().rect(), kBlueArgb), 50);
}

TEST_F(DrawSteps, ADeductedRectangleIsFilledWhiteInsideItsOutline) {
  Cell(taArea, {}, 0);
  view.Canvas().FillRect({0, 0, 200, 200}, kRedArgb);  // the figure it is cut from
  view.MoveToPoint(20, 20);
  view.SetArcPoint(120, 20);
  // The corners (20, 20), (120, 20) and (120, 100) give the rectangle 20..120 by 20..100, which is
  // cut out of the red figure.
  view.RectFrom3Points(120, 100, true, true);
  EXPECT_EQ(At(70, 60), kWhite);
  EXPECT_EQ(At(70, 20), kBlueArgb);
  EXPECT_EQ(At(20, 60), kBlueArgb);
  // y 110 lies below the rectangle's bottom at 100, so the red figure beneath is untouched there.
  EXPECT_EQ(At(70, 110), kRedArgb);
  // The three corners given are the points recorded.
  EXPECT_EQ(view.PointCount(), 3);
}

TEST_F(DrawSteps, RectanglesCompleteTheParallelogramOfThreeCorners) {
  Cell(taSecLine, {});
  view.MoveToPoint(50, 20);
  view.SetArcPoint(100, 70);
  // The fourth corner is first plus third minus second: (50 + 50 - 100, 20 + 120 - 70).
  view.RectFrom3Points(50, 120, false, false);
  // The fourth corner is (0, 70): its two sides are drawn, nothing inside.
  EXPECT_EQ(At(25, 45), kBlueArgb);
  EXPECT_EQ(At(25, 95), kBlueArgb);
  EXPECT_EQ(At(50, 70), kWhite);
}

TEST_F(DrawSteps, CirclesRunThroughTheirThreePointsAndReturnCentreAndRadius) {
  Cell(taArea, {}, 0);
  int CX = 0, CY = 0, Rad = 0;
  // All three points lie 40 from (100, 100), which comes back through the CX, CY and Rad
  // out-parameters.
  view.DrawCircle(60, 100, 100, 60, 140, 100, kBlue, 0, 1, view.Canvas(), CX, CY, Rad, true, false, 0);
  EXPECT_EQ(CX, 100);
  EXPECT_EQ(CY, 100);
  EXPECT_EQ(Rad, 40);
  EXPECT_EQ(At(100, 100), kBlueArgb);  // solid fill
  EXPECT_EQ(At(100, 140), kBlueArgb);
  // y 145 lies beyond the 40-pixel radius.
  EXPECT_EQ(At(100, 145), kWhite);
  // Three points in a line make no circle and draw nothing.
  gfx::Canvas other(200, 200);
  // The three points lie on one line, so there is no circle through them and no ink reaches the
  // other canvas.
  view.DrawCircle(10, 10, 20, 20, 30, 30, kBlue, 0, 1, other, CX, CY, Rad, true, false, 0);
  EXPECT_EQ(CountInk(other.Image()), 0);
}

TEST_F(DrawSteps, AddPointDrawsOnlyTheNewPiece) {
  Cell(taSecLine, {});
  view.addPoint(20, 20, daMove);
  view.addPoint(120, 20, daLine);  // the first point's extents ask for a full redraw
  // DrawCount is read after the second point, so any later full redraw would show up as a change
  // in it.
  const int draws = view.DrawCount;
  view.addPoint(120, 60, daLine);
  EXPECT_EQ(view.DrawCount, draws);
  // (120, 40) is the middle of the new segment, and (70, 20) shows that the earlier segment is
  // still there.
  EXPECT_EQ(At(120, 40), kBlueArgb);
  EXPECT_EQ(At(70, 20), kBlueArgb);
  EXPECT_EQ(view.PointCount(), 3);
}

TEST_F(DrawSteps, CountPointsAreSizedByTheCanvasFont) {
  Cell(taCount, {});
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  view.Canvas().SetFont(font);
  // s is 1.5 times the width of "G" in the canvas font, rounded; the symbol must reach exactly s
  // on each side and stop before s + 1.
  const int s = static_cast<int>(std::lround(view.Canvas().TextWidth(QStringLiteral("G")) * 1.5));
  view.DrawCountPoint(100, 100);
  EXPECT_EQ(At(100 - s, 100), kBlueArgb);
  EXPECT_EQ(At(100 + s, 100), kBlueArgb);
  EXPECT_EQ(At(100 + s + 1, 100), kWhite);
}

TEST_F(DrawSteps, RepeatedSymbolsLookAsIfDrawnOneByOne) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  view.Canvas().SetFont(font);
  gfx::Canvas direct(200, 200);
  // The check runs over every style from cross to custom at widths 1 to 3, with both canvases set
  // back to white each round.
  for (int style = orskpsCross; style <= orskpsCustom; ++style) {
    for (int width = 1; width <= 3; ++width) {
      view.ClearCanvas();
      direct.FillRect({0, 0, 200, 200}, kWhite);
      // Inside the canvas: a wide diagonal cut by the canvas edge may be
      // cut one pixel apart.
      for (QPoint p : {QPoint(40, 40), QPoint(120, 70), QPoint(60, 150)}) {
        view.DrawPointSymbol(p.x(), p.y(), 9, 7, kBlue, static_cast<TOrskPointStyle>(style), width, view.Canvas(),
                             QStringLiteral("Ab"));
        // A new Graphics is made on the direct canvas for each point, matching one DrawStyleSymbol
        // call per symbol.
        gfx::Graphics g(direct);
        DrawStyleSymbol(g, static_cast<TOrskPointStyle>(style), p.x(), p.y(), 9, 7, kBlue, width,
                        QStringLiteral("Ab"), font);
      }
      EXPECT_EQ(Image(), direct.Image()) << "style " << style << ", width " << width;
    }
  }
}

TEST_F(DrawSteps, CustomSymbolsAskForTheirText) {
  Cell(taCount, {});
  view.Cells().setStyleInfo(0, kBlue, 0, 1, orskpsCustom);
  // The callback must receive this style number, 7, not the point-style value set just before.
  view.Cells().SetStyle(7);
  int asked = -1;
  view.OnGetPointText = [&](int style, QString& text, TJebCanvasDrawList*) {
    asked = style;
    text = QStringLiteral("W");
  };
  view.DrawCountPoint(100, 100);
  EXPECT_EQ(asked, 7);
  // More than ten blue pixels show that the text the callback returned was drawn.
  EXPECT_GT(CountColor(Image(), Image().rect(), kBlueArgb), 10);
}

TEST_F(DrawSteps, PointMarksAreCrossesOfASixteenthInch) {
  // At 96 pixels an inch a sixteenth of an inch is 6 pixels, so each arm of a cross reaches 6 from
  // its centre.
  view.SetScreenPixelsPerInch(96);
  view.DrawPointMarker(50, 50, false);
  view.DrawPointMarker(150, 50, true);
  // The unselected mark is black and reaches x 44 = 50 - 6, but not x 43.
  EXPECT_EQ(At(44, 50), kBlack);
  EXPECT_EQ(At(43, 50), kWhite);
  // The selected mark is red, and its lower arm stops at y 56 = 50 + 6.
  EXPECT_EQ(At(150, 56), kRedArgb);
  EXPECT_EQ(At(150, 57), kWhite);
}

TEST_F(DrawSteps, AnArcThroughThreePointsInALineIsAStraightSegment) {
  Cell(taSecLine, {QStringLiteral("1,20,100"), QStringLiteral("6,100,100"), QStringLiteral("7,180,100")});
  view.MoveToPoint(20, 100);
  view.SetArcPoint(100, 100);
  view.DrawArcEnd(180, 100, 2, false);
  // 160 pixels is the full run from x 20 to x 180.
  EXPECT_EQ(CountColor(Image(), Image().rect(), kBlueArgb), 160);
  EXPECT_EQ(At(100, 100), kBlueArgb);
}

TEST_F(DrawSteps, ArcsBendThroughTheirMiddlePointInASolidLine) {
  Cell(taSecLine, {QStringLiteral("1,20,100"), QStringLiteral("6,100,20"), QStringLiteral("7,180,100")});
  view.Cells().setStyleInfo(0, kBlue, 2, 1, orskpsCross);  // dotted, not applied to arcs
  view.MoveToPoint(20, 100);
  view.SetArcPoint(100, 20);
  view.DrawArcEnd(180, 100, 2, false);
  // The three points lie 80 from (100, 100), so the top of the arc is at y 20; the box spans 11
  // columns, with one blue pixel in each.
  EXPECT_EQ(CountColor(Image(), {95, 18, 11, 5}, kBlueArgb), 11);  // the top of the half circle
  EXPECT_EQ(At(100, 100), kWhite);
  // 45 degrees from the start is about (43, 43), which lies inside the box 41..45.
  EXPECT_GT(CountColor(Image(), {41, 41, 5, 5}, kBlueArgb), 0);  // 45 degrees up from the start
  EXPECT_GT(CountColor(Image(), Image().rect(), kBlueArgb), 200);  // unbroken: no dots
  // Below y 100 nothing is drawn, so the arc bends only upwards, through its middle point.
  EXPECT_EQ(CountColor(Image(), {0, 101, 200, 99}, kBlueArgb), 0);
}

TEST_F(DrawSteps, TheCursorMarkDrawnTwiceLeavesThePicture) {
  Cell(taSecLine, {QStringLiteral("1,10,100"), QStringLiteral("3,190,100")});
  view.Draw();
  const QImage picture = Image().copy();
  view.SetCursor(100, 100);
  EXPECT_NE(Image(), picture);
  EXPECT_EQ(At(100, 85), kBlack);          // the cross's arm
  EXPECT_EQ(At(100, 101), kBlack);
  EXPECT_EQ(At(90, 100), 0xFFFFFF00u);     // xor over the blue line
  // Moving the cursor erases the old mark before drawing the new one; (-1, -1) hides it, and what
  // is left must be the picture exactly.
  view.SetCursor(40, 40);
  view.SetCursor(-1, -1);
  EXPECT_EQ(Image(), picture);
  // Selection mode marks with a square instead.
  view.SetShowPoints(true);
  const QImage selected = Image().copy();
  view.SetCursor(100, 60);
  // The square's corner sits 15 pixels up and left of the cursor, and the cursor's own pixel stays
  // white.
  EXPECT_EQ(At(85, 45), kBlack);
  EXPECT_EQ(At(100, 60), kWhite);
  // Drawing the mark again over itself removes it.
  view.DrawCursor();
  EXPECT_EQ(Image(), selected);
}

TEST_F(DrawSteps, TheCursorRectCoversEveryPixelEitherMarkDrawsAndNothingWhileHidden) {
  // Before any cursor has been set, the rectangle is empty.
  EXPECT_TRUE(view.CursorRect().isEmpty());
  for (const bool selecting : {false, true}) {
    SCOPED_TRACE(selecting);
    view.ClearCanvas();
    view.SetShowPoints(selecting);
    view.SetCursor(100, 60);
    const QRect mark = view.CursorRect();
    EXPECT_GT(CountInk(Image()), 0);
    // All ink on the canvas lies inside the rectangle for both the cross and the square.
    EXPECT_EQ(CountInk(Image().copy(mark)), CountInk(Image()));
    view.SetCursor(-1, -1);
    EXPECT_TRUE(view.CursorRect().isEmpty());
  }
}

TEST_F(DrawSteps, ClearingTheCanvasPaintsTheViewWhiteAndHidesTheCursor) {
  view.Canvas().FillRect({0, 0, 200, 200}, kRedArgb);
  view.SetCursor(50, 50);
  // Clearing also hides the cursor, so the DrawCursor call after it has nothing to draw.
  view.ClearCanvas();
  EXPECT_EQ(CountInk(Image()), 0);
  view.DrawCursor();  // hidden: draws nothing
  EXPECT_EQ(CountInk(Image()), 0);
}

TEST_F(DrawSteps, SetupPenSetsTheCanvasPen) {
  view.SetupPen(view.Canvas(), true, kBlue, 3, 2);
  EXPECT_EQ(view.Canvas().Pen().color, kBlueArgb);
  EXPECT_EQ(view.Canvas().Pen().width, 3);
  EXPECT_EQ(view.Canvas().Pen().style, 2);
  // Passing true selects NotXor, and passing false selects Copy.
  EXPECT_EQ(view.Canvas().Pen().mode, gfx::PenMode::NotXor);
  view.SetupPen(view.Canvas(), false, kBlue, 1, 0);
  EXPECT_EQ(view.Canvas().Pen().mode, gfx::PenMode::Copy);
}

}  // namespace
}  // namespace tallyfox::testing
