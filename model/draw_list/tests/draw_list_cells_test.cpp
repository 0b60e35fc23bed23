/*
 * Checks how the draw list gives cells their settings: what a new cell takes from its drawing or
 * the style set, and what switching cells or drawings brings. It also covers how units turn scale
 * factors into adjustment factors, ChangeStyle's results, cell queries by address, Load and
 * external drawing names. The tests expect style 5 to resolve to the set's Red line: colour 255,
 * line style 1, width 2, fill 9 and circle points.
 */
#include <gtest/gtest.h>

#include "model/draw_list/tests/draw_list_fixture.h"

namespace tallyfox::testing {
namespace {

class DrawListCells : public ::testing::Test, public DrawListFixture {
 protected:
  DrawListCells() {
    for (const char* line : {"[Default]=0", "  Default=0,0,0,1,2,1", "  Red=255,3,1,2,9,5,3,AB"}) {
      styles.SetList()->Add(line);
    }
  }

  // The drawing's own settings, set while no cell is current.
  void SetDrawingSettings() {
    Cells().SetCellIndex(-1);
    TJebDrawingList& d = list.Drawings();
    d.SetUnits(2);
    d.SetScale("1:50");
    d.SetFactor(50);
    d.SetRounding(3);
    d.SetRoundUp(true);
    d.SetStyle(5);
    d.SetLineColor(16711680);
    d.SetLineStyle(2);
    d.SetLineWidth(3);
    d.SetFillStyle(7);
    d.SetPointStyle(orskpsBox);
  }

  TJebStyleSet styles;
};

// B7 is made from the drawing's settings and then changed; C7, made next, must still match the
// drawing, not B7. Its drawing index is 0 as no drawing was added.
TEST_F(DrawListCells, ANewCellTakesTheDrawingsSettings) {
  SetDrawingSettings();
  list.ChangeSRC("Sheet1!$B$7");
  Cells().SetLineColor(99);  // the cell's own change does not reach the next new cell
  list.ChangeSRC("Sheet1!$C$7");
  const TJebCellInfo& cell = Cells().CellInfo();
  EXPECT_EQ(cell.CellRef, "C7");
  EXPECT_EQ(cell.Units, 2);
  EXPECT_EQ(cell.Scale, "1:50");
  EXPECT_EQ(cell.Factor, 50);
  EXPECT_EQ(cell.Rounding, 3);
  EXPECT_TRUE(cell.RoundUp);
  EXPECT_EQ(cell.Style, 5);
  EXPECT_EQ(cell.LineColor, 16711680);
  EXPECT_EQ(cell.LineStyle, 2);
  EXPECT_EQ(cell.LineWidth, 3);
  EXPECT_EQ(cell.FillStyle, 7);
  EXPECT_EQ(cell.PointStyle, orskpsBox);
  EXPECT_EQ(cell.DrawingIndex, 0);
}

// Style 5 comes from the drawing, but colour, line style, width, fill and point style come from
// the set's Red entry, overriding the drawing's 16711680, 2, 3 and 7.
TEST_F(DrawListCells, ANewCellTakesTheStyleSetsLookOfTheDrawingsStyle) {
  SetDrawingSettings();
  list.UseStyles = true;
  list.SetStyleControl(&styles);
  list.ChangeSRC("Sheet1!$B$7");
  const TJebCellInfo& cell = Cells().CellInfo();
  EXPECT_EQ(cell.Style, 5);
  EXPECT_EQ(cell.LineColor, 255);
  EXPECT_EQ(cell.PointStyle, orskpsCircle);
  EXPECT_EQ(cell.LineStyle, 1);
  EXPECT_EQ(cell.LineWidth, 2);
  EXPECT_EQ(cell.FillStyle, 9);
  EXPECT_EQ(list.LineColor(), 255);  // the view's colour is the style set's
}

// AddNewDrawing makes the new drawing current, number 1, and a cell made next joins it.
TEST_F(DrawListCells, WithDrawingsANewCellTakesTheCurrentDrawing) {
  list.UseDrawings = true;
  list.Drawings().AddNewDrawing("Ground floor");
  list.ChangeSRC("Sheet1!$B$7");
  EXPECT_EQ(Cells().CellInfo().DrawingIndex, list.Drawings().DrawingNo());
  EXPECT_EQ(list.Drawings().DrawingNo(), 1);
}

// Drawing 1 gets the settings. Leaving it for drawing 0 and coming back must bring its scale,
// units and style, with the style set's index following to 5.
TEST_F(DrawListCells, ADrawingChangeBringsTheDrawingsSettingsAndStyle) {
  list.UseDrawings = true;
  list.UseStyles = true;
  list.SetStyleControl(&styles);
  list.Drawings().AddNewDrawing("Roof");
  SetDrawingSettings();
  list.Drawings().SetDrawingNo(0);
  list.ChangeSRC("Sheet1!$A$1");
  list.Drawings().SetDrawingNo(1);
  EXPECT_EQ(list.Scale(), "1:50");
  EXPECT_EQ(list.Units(), 2);
  EXPECT_EQ(list.Style(), 5);
  EXPECT_EQ(styles.StyleIndex(), 5);
  EXPECT_EQ(list.Drawings().LastLineColor(), 255);  // the drawing takes the style set's look
  EXPECT_EQ(list.Drawings().LastFillStyle(), 9);
  EXPECT_EQ(list.LineColor(), 255);

  list.UseDrawings = false;
  list.Drawings().SetDrawingNo(0);
  EXPECT_EQ(list.Drawings().Scale_Dwg(), "");  // nothing written without drawings
}

// A1, with points, is in drawing 0 and B7 in the new drawing 1; returning to A1 makes drawing 0
// current and selects its first point line.
TEST_F(DrawListCells, SwitchingToAKnownCellMakesItsDrawingCurrentAndSelectsItsFirstLine) {
  SetCell(taContLine, {"1,0,0", "3,10,0"});
  list.Drawings().AddNewDrawing("Ground floor");
  list.ChangeSRC("Sheet1!$B$7");
  list.ChangeSRC("Sheet1!$A$1");
  EXPECT_EQ(list.Drawings().DrawingNo(), 0);
  EXPECT_EQ(Cells().CellRef(), "A1");
  EXPECT_EQ(list.CurrentList()->Index(), 0);
  EXPECT_EQ(list.Sheet(), "Sheet1");
}

// A cell of its own scale and look, shown again and its settings applied,
// is measured at its own scale; its drawing's record stays byte for byte.
TEST_F(DrawListCells, AShownCellLeavesItsDrawingsRecord) {
  SetDrawingSettings();
  list.ChangeSRC("Sheet1!$B$7");
  // B7 gets a scale of its own, unlike the drawing's 1:50.
  Cells().setScaleInfo(1, "1/4\"", 48);
  Cells().setRoundingInfo(1, false);
  Cells().setStyleInfo(0, 255, 0, 1, orskpsCross);
  const QString record = list.Drawings().getDrawingInfo(0);
  list.ChangeSRC("Sheet1!$A$1");
  list.ChangeSRC("Sheet1!$B$7");
  // B7's own scale of 1/4" with factor 48 in units 1 gives an adjustment factor of 48 / 12 = 4.
  list.ApplySettings();
  EXPECT_EQ(list.Scale(), "1/4\"");
  EXPECT_EQ(list.Units(), 1);
  EXPECT_EQ(list.AdjFactor(), 4);
  EXPECT_EQ(list.Drawings().getDrawingInfo(0), record);
}

// The fixture's first ChangeSRC came before these handlers, so two cell changes and one
// ApplySettings give three pairs.
TEST_F(DrawListCells, CellChangesRaiseChangeCellThenGetStyle) {
  QStringList events;
  list.OnChangeCell = [&](TJebCustomDrawList*) { events << "change cell"; };
  list.OnGetStyle = [&](TJebCustomDrawList*) { events << "get style"; };
  list.ChangeSRC("Sheet1!$B$7");
  list.ChangeSRC("Sheet1!$A$1");
  list.ApplySettings();
  EXPECT_EQ(events, QStringList({"change cell", "get style", "change cell", "get style", "change cell", "get style"}));
}

TEST_F(DrawListCells, AdjustmentFactorsPerMetreAndPerFoot) {
  struct Case {
    int units;
    double factor, factorY;
    bool dual;
    double adj, adjY;
  };
  const Case cases[] = {
      {2, 100, 50, true, 1, 0.5},  // metres: / 100
      {2, 100, 50, false, 1, 1},   // without dual scale Y takes the main factor
      {1, 48, 24, true, 4, 2},     // feet: / 12
      {3, 96, 24, false, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    // Each case resets the same cell, so no case leans on the one before.
    Cells().setScaleInfo(c.units, "s", c.factor);
    Cells().SetScaleY("y");
    Cells().SetFactorY(c.factorY);
    Cells().SetDualScale(c.dual);
    list.ApplySettings();
    EXPECT_DOUBLE_EQ(list.AdjFactor(), c.adj);
    EXPECT_DOUBLE_EQ(list.AdjFactorY(), c.adjY);
    EXPECT_EQ(list.YScale(), c.dual ? "y" : "s");
    EXPECT_EQ(list.Units(), c.units);
    EXPECT_EQ(list.DualScale(), c.dual);            // the cell's flag
    EXPECT_FALSE(list.Drawings().DualScale_Dwg());  // the drawing keeps its own
  }
}

// The cell's own colour 7 gives way to style 5's 255 from the set.
TEST_F(DrawListCells, ApplySettingsTakesTheStyleSetsLookOfTheCellsStyle) {
  list.UseStyles = true;
  list.SetStyleControl(&styles);
  Cells().SetStyle(5);
  Cells().SetLineColor(7);
  list.ApplySettings();
  EXPECT_EQ(styles.StyleIndex(), 5);
  EXPECT_EQ(Cells().LineColor(), 255);
  EXPECT_EQ(list.FillStyle(), 9);
}

// A set with only a group line has no style 5, so ChangeStyle gives the same 3 as with no set at
// all.
TEST_F(DrawListCells, ASetWithoutAStyleLeavesTheCellItsOwnLook) {
  TJebStyleSet groupsOnly;
  groupsOnly.SetList()->Add("[Walls]=0");
  list.UseStyles = true;
  list.SetStyleControl(&groupsOnly);
  Cells().SetStyle(5);
  Cells().SetLineColor(7);
  list.ApplySettings();
  EXPECT_EQ(Cells().LineColor(), 7);
  EXPECT_EQ(list.ChangeStyle(5), 3);
}

// Load replaces only cells: the drawing count stays 2, drawing 1 keeps its record and comments,
// the fixture's A1 leaves drawing 0 and B2 lands in drawing 1.
TEST_F(DrawListCells, LoadReplacesTheCellsAndKeepsTheDrawings) {
  TJebDrawingList& drawings = list.Drawings();
  drawings.AddNewDrawing("Plan");
  drawings.SetScale("1/8\"");
  drawings.setDrawingComments(1, "North wing\r\n");
  const QString plan = drawings.getDrawingInfo(1);
  list.Load("1,Sheet1=1,1/8\",96,,XL\r\n2,B2=1000,3000,1000,1000,255,2,0,0,4,0,1/8\",96,1,1,1,0,1,0,0,,0\r\n"
            "3,2,1000,1000\r\n");
  ASSERT_EQ(drawings.Count(), 2);
  EXPECT_EQ(drawings.getDrawingInfo(1), plan);
  EXPECT_EQ(drawings.getDrawingComments(1), "North wing\r\n");
  EXPECT_EQ(drawings.getCellCount(0), 0);  // A1 is gone
  ASSERT_EQ(drawings.getCellCount(1), 1);  // B2 is in its own drawing
  EXPECT_EQ(drawings.FindDrawingNo("B2"), 1);
}

// ChangeStyle gives 3 until styles are in use and a set is given, then 1, after which the list
// takes style 5's look.
TEST_F(DrawListCells, ChangeStyleNeedsStylesInUse) {
  EXPECT_EQ(list.ChangeStyle(5), 3);
  list.UseStyles = true;
  EXPECT_EQ(list.ChangeStyle(5), 3);  // no style set
  list.SetStyleControl(&styles);
  EXPECT_EQ(list.ChangeStyle(5), 1);
  EXPECT_EQ(list.Style(), 5);
  EXPECT_EQ(list.LineColor(), 255);
  EXPECT_EQ(list.PointStyle(), orskpsCircle);
  EXPECT_EQ(list.LineWidth(), 2);
}

TEST_F(DrawListCells, CellInfoTellsKindScaleAndDrawing) {
  struct Case {
    TTabletAction kind;
    const char* text;
  };
  // taScale reports the same text as taNone.
  const Case cases[] = {{taCount, "Count"}, {taContLine, "Cont. Ln."}, {taSecLine, "Sec. Ln."},
                        {taArea, "Area"},   {taNone, "None"},          {taScale, "None"}};
  list.Drawings().AddNewDrawing("Ground floor");
  // Each pass makes D4 in drawing 1, current since AddNewDrawing, with a new kind, then leaves it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    list.ChangeSRC("Sheet1!$D$4");
    list.SetTabletAction(c.kind);
    Cells().setScaleInfo(1, "1/4\"", 48);
    Cells().SetLineColor(255);
    list.ChangeSRC("Sheet1!$A$9");  // the question does not depend on the current cell
    QString scale, drawing, type;
    int color = 0;
    bool isNew = true;
    list.get_CellInfo("Sheet1!$D$4", scale, drawing, type, color, isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(scale, "1/4\"");
    EXPECT_EQ(drawing, "Ground floor");
    EXPECT_EQ(type, c.text);
    EXPECT_EQ(color, 255);
    EXPECT_EQ(Cells().CellRef(), "A9");
  }
}

// An unknown address gives the current drawing's name and scale and type None, and leaves the
// colour as passed.
TEST_F(DrawListCells, CellInfoOfAnUnknownCellIsANewCellOfTheCurrentDrawing) {
  list.Drawings().AddNewDrawing("Ground floor");
  list.Drawings().SetScale("1:100");
  QString scale, drawing, type = "x";
  int color = 77;
  bool isNew = false;
  list.get_CellInfo("Sheet1!$Z$99", scale, drawing, type, color, isNew);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(drawing, "Ground floor");
  EXPECT_EQ(scale, DrawingRecordValue(list.Drawings().Strings(1), dvScale));
  EXPECT_EQ(type, "None");
  EXPECT_EQ(color, 77);

  scale = "kept";
  // An empty address leaves the outputs as they were.
  list.get_CellInfo("", scale, drawing, type, color, isNew);
  EXPECT_EQ(scale, "kept");
}

// B7 stays in drawing 1 after drawing 0 is made current, so its name follows its own drawing; an
// unknown Q1 gets the current drawing 0's.
TEST_F(DrawListCells, ExternalDrawingNameIsTheBaseNameOfTheCellsDrawing) {
  list.Drawings().AddNewDrawing("Ground floor");
  list.ChangeSRC("Sheet1!$B$7");
  list.Drawings().SetDrawingNo(0);
  EXPECT_EQ(list.ExtDrawingName("Sheet1!$B$7"), list.Drawings().GetDrawingBaseName(1));
  EXPECT_EQ(list.ExtDrawingName("Sheet1!$Q$1"), list.Drawings().GetDrawingBaseName(0));
}

}  // namespace
}  // namespace tallyfox::testing
