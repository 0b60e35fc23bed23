/*
 * Checks the draw list's view on the fixture's 200 x 100 box: fitting cell extents at nine tenths,
 * keeping a scale until it is reset, and empty cells. It also covers fitting all cells, the map
 * between tablet counts and pixels, and sub-totals drawn live and in previews. The preview fixture
 * sets these up with a red 1000-count section line.
 */
#include <gtest/gtest.h>

#include "model/draw_list/tests/draw_list_fixture.h"

namespace tallyfox::testing {
namespace {

class DrawListView : public ::testing::Test, public DrawListFixture {};

// The scale is the smaller of 180 over the X span and 90 over the Y span; half the tenth left over
// on each side gives origins of 10 and 5.
TEST_F(DrawListView, FitsTheCellAtNineTenthsOfThePaintBox) {
  struct Case {
    QStringList lines;
    double scale, minX, minY;
  };
  const Case cases[] = {
      {{"1,100,200", "3,1100,450"}, 0.18, 100, 200},  // x: 200 * 0.9 / 1000, y: 100 * 0.9 / 250 = 0.36
      {{"1,0,0", "3,100,1000"}, 0.09, 0, 0},          // y: 100 * 0.9 / 1000
      {{"2,500,700"}, 1.0, 500, 700},                 // a single point spans nothing
      {{"2,0,0", "2,5E-324,5E-324"}, 1.0, 0, 0},      // a span too small for a finite zoom
      {{"1,300,0", "3,300,300"}, 0.3, 300, 0},        // no X span: 1.0 on that axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(' ').toStdString());
    SetCell(taContLine, c.lines);
    // Draw only zooms out from a set scale, so each case resets it.
    list.SetDrawScale(0);
    list.Draw();
    EXPECT_DOUBLE_EQ(list.DrawScale(), c.scale);
    EXPECT_EQ(list.MinX(), c.minX);
    EXPECT_EQ(list.MinY(), c.minY);
    EXPECT_EQ(list.OrgX(), 10);
    EXPECT_EQ(list.OrgY(), 5);
  }
  // The cell keeps the extents of the last case, 300 to 300 across and up to 300.
  EXPECT_EQ(Cells().MinX(), 300);
  EXPECT_EQ(Cells().MaxX(), 300);
  EXPECT_EQ(Cells().MaxY(), 300);
}

// The first fit is 180 / 1000 = 0.18. The small figure would fit at 1.8, the lesser of 180 / 100
// and 90 / 10, yet the scale stays until reset.
TEST_F(DrawListView, OnlyZoomsOutUntilTheScaleIsReset) {
  SetCell(taContLine, {"1,0,0", "3,1000,0"});
  list.Draw();
  EXPECT_DOUBLE_EQ(list.DrawScale(), 0.18);
  SetCell(taContLine, {"1,0,0", "3,100,10"});
  list.Draw();
  EXPECT_DOUBLE_EQ(list.DrawScale(), 0.18);
  list.SetDrawScale(0);
  list.Draw();
  EXPECT_DOUBLE_EQ(list.DrawScale(), 1.8);
}

TEST_F(DrawListView, ACellWithoutPointsKeepsItsExtents) {
  // Before any point the cell's extents are -1 and the scale 0.
  list.Draw();
  EXPECT_EQ(Cells().MinX(), -1);
  EXPECT_EQ(Cells().MaxX(), -1);
  EXPECT_EQ(list.DrawScale(), 0);
  SetCell(taContLine, {"1,0,0", "3,1000,0"});
  list.Draw();
  list.ChangeSRC("Sheet1!$B$2");
  // B2 is new and empty: drawing it leaves its extents, the scale and MinX as they were.
  const double before[] = {Cells().MinX(), Cells().MaxX(), Cells().MinY(), Cells().MaxY()};
  list.Draw();
  const double after[] = {Cells().MinX(), Cells().MaxX(), Cells().MinY(), Cells().MaxY()};
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
  EXPECT_DOUBLE_EQ(list.DrawScale(), 0.18);
  EXPECT_EQ(list.MinX(), 0);

  // With every cell shown and no points anywhere, the scale stays too.
  list.Drawings().celllist()->Clear();
  list.AllCells = true;
  list.Draw();
  EXPECT_DOUBLE_EQ(list.DrawScale(), 0.18);
}

TEST_F(DrawListView, AllCellsFitsEveryCellOfTheDrawing) {
  SetCell(taContLine, {"1,0,0", "3,100,0"});
  list.ChangeSRC("Sheet1!$B$2");
  SetCell(taContLine, {"1,1000,0", "3,2000,50"});
  list.AllCells = true;
  list.Draw();
  // A1 and B2 together span 2000 across and 50 up; 180 / 2000 = 0.09 is below 90 / 50.
  EXPECT_DOUBLE_EQ(list.DrawScale(), 200 * 0.9 / 2000);
  EXPECT_EQ(list.MinX(), 0);
  EXPECT_EQ(Cells().CellRef(), "B2");
  // The current cell keeps the extents of its own points.
  EXPECT_EQ(Cells().MinX(), 1000);
  EXPECT_EQ(Cells().MaxX(), 2000);
  EXPECT_EQ(Cells().MinY(), 0);
  EXPECT_EQ(Cells().MaxY(), 50);
}

TEST_F(DrawListView, MapsTabletCountsToTheScreenAndBack) {
  list.SetDrawScale(0.5);
  list.SetMinX(100);
  list.SetMinY(200);
  list.SetOrgX(10);
  list.SetOrgY(5);
  Cells().SetMinX(100);
  Cells().SetMinY(200);
  EXPECT_EQ(list.PointToScreen(300, 300), QPoint(110, 45));    // 10 + 200 * 0.5, 100 - (5 + 100 * 0.5)
  // 300.9 maps to 110.45 and 301 to 44.5, both cut to whole pixels.
  EXPECT_EQ(list.PointToScreen(300.9, 301), QPoint(110, 44));  // truncated
  EXPECT_EQ(list.ScreenToTabletX(110), 300);
  EXPECT_EQ(list.ScreenToTabletY(45), 300);

  list.SetRotate(true);
  // x = 200 - (5 + (300 - 100) * 0.5), y = 100 - (10 + (300 - 200) * 0.5)
  EXPECT_EQ(list.PointToScreen(300, 300), QPoint(95, 40));
  EXPECT_EQ(list.ScreenToTabletX(110), 400);  // 200 + (110 - 10) / 0.5
  EXPECT_EQ(list.ScreenToTabletY(45), 180);   // 100 + (45 - 5) / 0.5
}

TEST_F(DrawListView, SubTotalOnAWhiteBoxAtTheFigureCentre) {
  SetCell(taSecLine, {"1,0,0", "3,1000,0"});
  list.SetAdjFactor(4);
  list.Draw();
  // The fill wipes the drawn line, so only the sub-total can paint white.
  canvas.Image().fill(Qt::black);
  list.OnSubCalculation = [this](TJebCustomDrawList*) { list.DrawSubTotal(); };
  list.CalcSecLength();
  EXPECT_EQ(canvas.Image().pixel(100, 50), 0xFF000000u);  // PrintMeasure is off

  list.SetPrintMeasure(true);
  list.CalcSecLength();
  const QPoint centre = list.PointToScreen(500, 0);
  const int half = canvas.TextWidth(list.digSubTotalString()) / 2;
  // The white box starts two pixels left of the text: at half + 2 it is white, and at half + 3 the
  // black fill shows.
  EXPECT_EQ(canvas.Image().pixel(centre.x() - half - 2, centre.y()), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.Image().pixel(centre.x() - half - 3, centre.y()), 0xFF000000u);
  EXPECT_EQ(canvas.Image().pixel(centre.x() + half + 1, centre.y()), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tallyfox::testing

namespace tallyfox::testing {
namespace {

class DrawListPreview : public ::testing::Test, public DrawListFixture {
 protected:
  DrawListPreview() {
    SetCell(taSecLine, {"1,0,0", "3,1000,0"});
    Cells().SetLineColor(255);
    list.SetAdjFactor(4);
    list.Draw();
  }
  QRgb At(QPoint p) const { return canvas.Image().pixel(p); }
};

TEST_F(DrawListPreview, PreviewDrawsEachCellWithItsSubTotals) {
  const QPoint centre = list.PointToScreen(500, 0);
  const int half = canvas.TextWidth("1.00") / 2;
  list.NewPreview(false);
  EXPECT_EQ(At(centre - QPoint(half + 1, 0)), 0xFFFF0000u);  // the line, no sub-total without PrintMeasure
  list.SetPrintMeasure(true);
  list.NewPreview(false);
  // With PrintMeasure on, the sub-total's white box covers the red line just left of its text.
  EXPECT_EQ(At(centre - QPoint(canvas.TextWidth(list.digSubTotalString()) / 2 + 1, 0)), 0xFFFFFFFFu);
  // NewPreview leaves the list unturned and without a sub-calculation handler.
  EXPECT_FALSE(list.Rotate());
  EXPECT_FALSE(list.OnSubCalculation);
}

TEST_F(DrawListPreview, TurnedPreviewDrawsTabletXUpTheScreen) {
  list.SetRotate(true);
  const QPoint start = list.PointToScreen(0, 0), end = list.PointToScreen(1000, 0);
  list.SetRotate(false);
  list.NewPreview(true);
  // Turned, both ends of the line share a screen x, and the turned preview draws red at their
  // midpoint.
  EXPECT_EQ(start.x(), end.x());
  EXPECT_EQ(At((start + end) / 2), 0xFFFF0000u);
  EXPECT_FALSE(list.Rotate());
}

TEST_F(DrawListPreview, PreparationNeedsSomethingToPrint) {
  std::vector<double> extents;
  list.OnPreview = [&](double a, double b, double c, double d, TJebCustomDrawList*) { extents = {a, b, c, d}; };
  int closes = 0;
  list.OnCloseRequest = [&](TJebCustomDrawList*) { ++closes; };
  EXPECT_TRUE(list.PreviewPrep());
  EXPECT_EQ(extents.size(), 4u);
  EXPECT_EQ(closes, 0);

  // With no cells PreviewPrep fails, asks once to close and reports one error.
  list.Drawings().celllist()->Clear();
  EXPECT_FALSE(list.PreviewPrep());
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(warnings.messages.size(), 1u);
  EXPECT_EQ(warnings.messages[0].text, "Nothing to print.");
  EXPECT_EQ(warnings.messages[0].type, EngineMessageType::Error);
}

}  // namespace
}  // namespace tallyfox::testing
