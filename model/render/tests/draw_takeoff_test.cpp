// DrawTakeoff: whole cells, area figures flushed as polygons, fills,
// deductions, selection mode, and cells drawn whole as their steps draw them.
#include "render_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace tallyfox::testing {
namespace {

class DrawTakeoff : public RenderFixture, public ::testing::Test {};

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromLatin1(l);
  return out;
}

TEST_F(DrawTakeoff, AnAreaFigureIsFilledAtTheNextMoveAndAtItsClose) {
  Cell(taArea, Lines({"1,10,10", "3,60,10", "3,60,60", "3,10,60",  // flushed by the next move
                      "1,100,100", "3,150,100", "3,150,150", "4,100,150"}));
  view.DrawTakeoff();
  EXPECT_EQ(At(35, 35), kBlueArgb);
  EXPECT_EQ(At(10, 35), kBlueArgb);  // closed back to the first point
  EXPECT_EQ(At(125, 125), kBlueArgb);
  EXPECT_EQ(At(80, 80), kWhite);
  EXPECT_EQ(view.PointCount(), 4);
  EXPECT_EQ(view.StartPoint().X, 100);
  EXPECT_EQ(view.StartPoint().Y, 100);
}

// An arc is traced with the points its size on the canvas needs: a half
// circle of 1,000 inches (the calculation traces it with 10,000 points) or
// of 20 inches, both reaching far beyond the 200 x 200 canvas, with no more
// than the canvas's perimeter; a small one on the canvas with the
// calculation's own 14, drawn through its middle.
TEST_F(DrawTakeoff, ArcsAreTracedWithThePointsTheCanvasNeeds) {
  struct Case {
    int x0, radius;  // tablet counts, 1,000 an inch, one a pixel
    int fewest, most;
  } cases[] = {{0, 1000000, 0, 800}, {0, 20000, 0, 800}, {10, 90, 14, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    const int r = c.radius;
    Cell(taArea, {QString("1,%1,100").arg(c.x0), QString("6,%1,%2").arg(c.x0 + r).arg(100 + r),
                  QString("7,%1,100").arg(c.x0 + 2 * r), QString("4,%1,100").arg(c.x0)});
    view.DrawTakeoff();
    // The move, the arc's interior points, its end and the close.
    EXPECT_GE(view.PointCount() - 3, c.fewest - 2);
    EXPECT_LE(view.PointCount() - 3, c.most - 2);
  }
  // The small half circle is filled to its middle, 90 pixels from its chord.
  EXPECT_EQ(CountColor(Image(), {99, 100, 3, 88}, kBlueArgb) + CountColor(Image(), {99, 12, 3, 88}, kBlueArgb), 3 * 88);
}

// A cell's lines are decoded once and kept: a cell redrawn after one of its
// lines is edited draws the edited figure, as area and as line steps.
TEST_F(DrawTakeoff, AnEditedCellRedrawsItsNewFigure) {
  for (const TTabletAction kind : {taArea, taContLine}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Cell(kind, Lines({"1,10,10", "3,60,10", "3,60,60", "3,10,60", "4,10,10"}));
    view.DrawTakeoff();
    ASSERT_EQ(At(60, 35), kBlueArgb);
    view.CurrentList()->SetStrings(2, QStringLiteral("3,120,60"));
    view.ClearCanvas();
    view.DrawTakeoff();
    EXPECT_EQ(At(60, 35), kind == taArea ? kBlueArgb : kWhite);  // inside the new figure, or off its sides
    EXPECT_EQ(At(90, 35), kBlueArgb);                             // on the new side
    EXPECT_EQ(At(65, 60), kBlueArgb);                             // on the new top
    EXPECT_EQ(At(130, 60), kWhite);
  }
}

TEST_F(DrawTakeoff, ThreePointsBeforeAMoveAreNotDrawnButAnOpenEndIsALine) {
  Cell(taArea, Lines({"1,10,10", "3,60,10", "3,60,60",  // a polygon needs four points
                      "1,100,100", "3,150,100", "3,150,150"}));
  view.DrawTakeoff();
  EXPECT_EQ(CountColor(Image(), {0, 0, 80, 80}, kBlueArgb), 0);
  EXPECT_EQ(At(125, 100), kBlueArgb);   // the open figure at the end: a line
  EXPECT_EQ(At(150, 125), kBlueArgb);
  EXPECT_EQ(At(140, 110), kWhite);      // not filled
  EXPECT_EQ(At(125, 125), kWhite);      // and not closed
}

TEST_F(DrawTakeoff, AnOpenLastFigureEndsAsALine) {
  Cell(taArea, Lines({"1,10,10", "3,60,10", "3,60,60", "3,10,60", "3,10,20"}));
  view.DrawTakeoff();
  EXPECT_EQ(At(35, 35), kWhite);
  EXPECT_EQ(At(35, 60), kBlueArgb);
  EXPECT_EQ(At(10, 15), kWhite);  // the gap to the first point stays open
}

TEST_F(DrawTakeoff, FillStylesOfAreaCells) {
  struct Case {
    int fill;
    QRgb at40_40, at41_40, at40_41;
  } cases[] = {
      {0, kBlueArgb, kBlueArgb, kBlueArgb},  // solid
      {1, kWhite, kWhite, kWhite},           // outline only
      {2, kBlueArgb, kBlueArgb, kWhite},     // horizontal hatch: rows 0 mod 8
      {3, kBlueArgb, kWhite, kBlueArgb},     // vertical hatch: columns 0 mod 8
      {255, kBlueArgb, kWhite, kWhite},      // the highlight's 20 per cent pattern
  };
  for (const Case& c : cases) {
    Cell(taArea, Lines({"1,10,10", "3,90,10", "3,90,90", "4,10,90"}), c.fill);
    view.Draw();
    EXPECT_EQ(At(40, 40), c.at40_40) << "fill " << c.fill;
    EXPECT_EQ(At(41, 40), c.at41_40) << "fill " << c.fill;
    EXPECT_EQ(At(40, 41), c.at40_41) << "fill " << c.fill;
    EXPECT_EQ(At(10, 50), kBlueArgb) << "fill " << c.fill;  // the outline
  }
}

TEST_F(DrawTakeoff, DeductionsAreWhiteInsideTheirOutline) {
  Cell(taArea, Lines({"1,10,10", "3,190,10", "3,190,190", "4,10,190",   // the area
                      "15,50,50", "12,150,50", "13,150,150",            // a deducted rectangle
                      "5,60,160", "3,90,160", "3,90,180", "4,60,180"}));  // a deducted figure
  view.DrawTakeoff();
  EXPECT_EQ(At(30, 30), kBlueArgb);
  EXPECT_EQ(At(100, 100), kWhite);
  EXPECT_EQ(At(50, 100), kBlueArgb);  // its outline in the line colour
  EXPECT_EQ(At(75, 170), kWhite);
  EXPECT_EQ(At(60, 170), kBlueArgb);
}

TEST_F(DrawTakeoff, CirclesOfAreaCellsAreFilled) {
  Cell(taArea, Lines({"8,60,100", "9,100,60", "10,140,100"}));
  view.DrawTakeoff();
  EXPECT_EQ(At(100, 100), kBlueArgb);
  EXPECT_EQ(view.PointCount(), 3);
}

TEST_F(DrawTakeoff, LineCellsAreDrawnStepByStepInTheirLineStyle) {
  Cell(taSecLine, Lines({"1,10,50", "3,110,50", "5,10,100", "3,110,100", "8,60,120", "9,100,160", "10,60,200"}));
  view.Cells().setStyleInfo(0, kBlue, 1, 1, orskpsCross);  // dashed 6, 2
  view.DrawTakeoff();
  EXPECT_EQ(CountColor(Image(), {10, 50, 100, 1}, kBlueArgb), 76);   // 12 dashes and a part
  EXPECT_EQ(CountColor(Image(), {10, 100, 100, 1}, kBlueArgb), 76);  // a deduction: the same pen
  EXPECT_GT(CountColor(Image(), {95, 120, 10, 80}, kBlueArgb), 0);   // the circle, not filled
  EXPECT_EQ(At(60, 160), kWhite);
}

TEST_F(DrawTakeoff, CountCellsDrawTheirSymbolsButNeverDeductedPoints) {
  Cell(taCount, Lines({"2,50,50", "26,150,150"}));
  view.DrawTakeoff();
  EXPECT_EQ(At(50, 50), kBlueArgb);
  EXPECT_EQ(CountColor(Image(), {100, 100, 100, 100}, kBlueArgb), 0);
}

TEST_F(DrawTakeoff, SelectionModeDrawsCyanAndThinWithBlackCrossesAndKeepsTheCell) {
  Cell(taSecLine, Lines({"1,20,50", "3,180,50"}));
  view.Cells().setStyleInfo(0, kBlue, 0, 5, orskpsCross);
  const QString cell = view.Cells().CellString();
  view.SetShowPoints(true);  // redraws
  EXPECT_EQ(At(100, 50), kCyanArgb);
  EXPECT_EQ(At(100, 51), kWhite);  // one pixel wide
  EXPECT_EQ(At(20, 44), kBlack);   // the mark at the first point
  EXPECT_EQ(view.Cells().CellString(), cell);
  EXPECT_EQ(view.LineColor(), kBlue);
  view.SetShowPoints(false);
  EXPECT_EQ(At(100, 52), kBlueArgb);
}

TEST_F(DrawTakeoff, SelectionModeMarksEveryCountSymbol) {
  Cell(taCount, Lines({"2,50,50", "2,150,150"}));
  view.SetShowPoints(true);  // redraws
  for (const QPoint p : {QPoint(50, 50), QPoint(150, 150)}) {
    EXPECT_EQ(At(p.x() + 3, p.y()), kBlack);       // the mark, drawn again at the end
    EXPECT_EQ(At(p.x() + 8, p.y()), kCyanArgb);    // the symbol beyond it
    EXPECT_EQ(At(p.x() + 3, p.y() + 3), kWhite);
  }
}

TEST_F(DrawTakeoff, AFailingDrawLeavesNoSelectionColours) {
  Cell(taCount, Lines({"2,50,50"}));
  view.Cells().setStyleInfo(0, kBlue, 0, 1, orskpsCustom);
  view.OnGetPointText = [](int, QString&, TJebCanvasDrawList*) { throw Exception(QStringLiteral("no text")); };
  const QString cell = view.Cells().CellString();
  EXPECT_THROW(view.SetShowPoints(true), Exception);
  EXPECT_EQ(view.Cells().CellString(), cell);
  view.OnGetPointText = [](int, QString& text, TJebCanvasDrawList*) { text = QStringLiteral("M"); };
  view.SetShowPoints(false);
  EXPECT_GT(CountColor(Image(), Image().rect(), kBlueArgb), 0);
  EXPECT_EQ(CountColor(Image(), Image().rect(), kCyanArgb), 0);
}

TEST_F(DrawTakeoff, NothingWithoutPointsOrCanvas) {
  Cell(taArea, {});
  view.DrawTakeoff();
  EXPECT_EQ(CountInk(Image()), 0);
  Cell(taArea, Lines({"1,10,10", "3,60,10", "3,60,60", "4,10,60"}));
  view.SetDrawCanvas(nullptr);
  view.DrawTakeoff();
  EXPECT_EQ(CountInk(Image()), 0);
  EXPECT_EQ(view.PointCount(), 4);  // the figure state is kept all the same
}

TEST_F(DrawTakeoff, AnnotationLinesAreDrawnAsAnnotations) {
  Cell(taSecLine, Lines({"1,10,10", "3,50,10", "28,20,150,2,0,255,-1,0", "29,120,150,", "30"}));
  view.DrawTakeoff();
  EXPECT_EQ(At(30, 10), kBlueArgb);
  EXPECT_EQ(At(70, 150), kRedArgb);  // an arrow keeps its own colour
  EXPECT_EQ(view.Annotation().ArrowCount(), 1);
}

// Random lines of a cell: moves, deductions, lines and count points, most
// close to the last (many on one pixel), some across the canvas's edges.
QStringList RandomLines(QRandomGenerator& random, int count) {
  QStringList lines;
  QPoint at(100, 100);
  for (int i = 0; i < count; ++i) {
    const int reach = random.bounded(8) == 0 ? 60 : 2;
    at += QPoint(random.bounded(-reach, reach + 1), random.bounded(-reach, reach + 1));
    at = QPoint(std::clamp(at.x(), -30, 230), std::clamp(at.y(), -30, 230));
    const int roll = random.bounded(20);
    const TDrawAction action = roll == 0 ? daMove : roll == 1 ? daNegMove : roll < 11 ? daLine : daPoint;
    lines << QStringLiteral("%1,%2,%3").arg(action).arg(at.x()).arg(at.y());
  }
  return lines;
}

// DrawTakeoff reads a cell's look once and joins its count symbols; the
// pixels are those of every step drawn as it is while digitising, for
// every point style (smoothed custom text too), line style and width.
TEST_F(DrawTakeoff, ACellDrawnWholeIsItsStepsDrawnOneByOne) {
  QRandomGenerator random(3);
  TPixelDrawList stepped(warnings, 200, 200);
  for (TPixelDrawList* list : {&view, &stepped})
    list->OnGetPointText = [](int, QString& text, TJebCanvasDrawList*) { text = QStringLiteral("Ab"); };
  for (int k = 0; k < 60; ++k) {
    const TTabletAction kind = k % 3 == 0 ? taCount : k % 3 == 1 ? taContLine : taSecLine;
    const QStringList lines = RandomLines(random, 300);
    const auto style = static_cast<TOrskPointStyle>(k % (orskpsCustom + 1));
    for (TPixelDrawList* list : {&view, &stepped}) {
      list->SetCell(kind, lines);
      list->Cells().setStyleInfo(0, 0x10A020 * (k % 7), k % 5, 1 + k % 4, style);
      list->ClearCanvas();
    }
    view.DrawTakeoff();
    bool negative = false;
    for (const QString& line : lines) {
      const TPointLine step = ReadPointLineText(line);
      const double X = step.Point.X, Y = step.Point.Y;
      if (step.Action == daPoint) {
        stepped.DrawCountPoint(X, Y);
      } else if (step.Action == daLine) {
        stepped.DrawNextLine(X, Y, negative);
      } else {
        negative = step.Action == daNegMove;
        stepped.MoveToPoint(X, Y);
      }
    }
    ASSERT_EQ(view.Canvas().Image(), stepped.Canvas().Image()) << "kind " << kind << " style " << style;
    ASSERT_EQ(view.PointCount(), stepped.PointCount());
  }
}

}  // namespace
}  // namespace tallyfox::testing
