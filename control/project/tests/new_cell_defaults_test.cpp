/*
 * Checks SetSRC, which moves the current cell to a new address. A cell the drawing list holds is
 * read from its drawing, and that drawing is selected when the project uses drawing names; an
 * unknown address takes the current drawing's defaults.
 */
#include "control/project/new_cell_defaults.h"

#include "model/records/record_errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallyfox {
namespace {

// Drawings "(none)", A, B and C; cell B7 is measured on drawing C.
class SetSRCTest : public testing::Test {
 protected:
  SetSRCTest() {
    for (const char* name : {"A", "B", "C"}) drawings.AddNewDrawing(name);
    drawings.SetScale("1:50");
    drawings.SetFactor(600);
    drawings.celllist()->newCellInfo("B7");
    drawings.celllist()->SetTabletAction(taArea);
    // Drawing 1 is selected after B7 is stored, so finding drawing 3 selected later shows the move
    // to the cell's drawing.
    drawings.SetDrawingNo(1);
  }
  TJebDrawingList drawings;
  TJebCellInfo current{1};
};

TEST_F(SetSRCTest, StoredCellIsReadFromItsDrawingWhenTheProjectUsesDrawingNames) {
  SetSRC(current, drawings, true, "Sheet1!$B$7");
  EXPECT_EQ(drawings.DrawingNo(), 3);
  EXPECT_EQ(current.CellRef, "B7");
  EXPECT_EQ(current.TabletAction, taArea);
  EXPECT_EQ(current.Scale, "1:50");
}

TEST_F(SetSRCTest, WithoutDrawingNamesDrawingZeroHoldsTheCell) {
  SetSRC(current, drawings, false, "Sheet1!$B$7");
  EXPECT_EQ(drawings.DrawingNo(), 0);
  EXPECT_EQ(current.CellRef, "B7");
  EXPECT_EQ(current.TabletAction, taNone);
  EXPECT_EQ(current.DrawingIndex, 0);
}

TEST_F(SetSRCTest, NewCellTakesTheCurrentDrawingsDefaults) {
  drawings.SetDrawingNo(2);
  drawings.SetScale("1:20");
  SetSRC(current, drawings, true, "C3");
  EXPECT_EQ(drawings.DrawingNo(), 2);
  EXPECT_EQ(current.CellRef, "C3");
  EXPECT_EQ(current.Scale, "1:20");
  EXPECT_EQ(current.DrawingIndex, 2);
  // A new cell's extent starts inverted, at the largest double and its negative.
  EXPECT_EQ(current.MinX, std::numeric_limits<double>::max());
  EXPECT_EQ(current.MaxY, -std::numeric_limits<double>::max());
}

// Only column and row are compared: dollar signs and the sheet are ignored, so the repeats keep
// the changed scale and the selected drawing.
TEST_F(SetSRCTest, SameAddressAgainChangesNothingWhateverDollarSignsOrSheet) {
  SetSRC(current, drawings, true, "Sheet1!$B$7");
  current.Scale = "changed";
  drawings.SetDrawingNo(1);
  for (const char* again : {"B7", "$B$7", "Sheet2!B$7"}) SetSRC(current, drawings, true, again);
  EXPECT_EQ(current.Scale, "changed");
  EXPECT_EQ(drawings.DrawingNo(), 1);
}

// Each refusal comes before any change: the current cell stays empty and drawing 1 stays selected.
TEST_F(SetSRCTest, AddressHoldingEqualsOrCommaIsRefused) {
  for (const char* bad : {"Sheet1!A1=2", "A1,B2"}) {
    EXPECT_THROW(SetSRC(current, drawings, true, bad), eCellRefException) << bad;
  }
  EXPECT_EQ(current.CellRef, "");
  EXPECT_EQ(drawings.DrawingNo(), 1);
}

TEST_F(SetSRCTest, CellFromTheDrawingListTakesTheCurrentCellsScaleWhereNewDefaultsTakeTheDrawings) {
  drawings.SetDrawingNo(3);
  drawings.celllist()->findCellInfo("B7");
  drawings.celllist()->SetScale("1:5");
  TJebCellInfo fromList(1), fresh(1);
  LoadCellFromDrawingList(fromList, drawings);
  LoadNewCellDefaults(fresh, drawings);
  EXPECT_EQ(fromList.Scale, "1:5");
  EXPECT_EQ(fresh.Scale, "1:50");
  EXPECT_EQ(fromList.DrawingIndex, 3);
  EXPECT_EQ(fromList.TabletAction, taNone);
}

}  // namespace
}  // namespace tallyfox
