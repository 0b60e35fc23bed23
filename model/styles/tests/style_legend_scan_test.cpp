/*
 * Tests the legend scan, which turns the styles used by a cell list into legend rows looked up in
 * a style set. The fixture's set holds group Walls, styles Default (index 1) and Brick (index 11),
 * and group Doors. Each test adds cells with chosen style indices. NewRows returns only styles not
 * yet shown, in the order of their first cell, and records them in Shown(). It must leave the
 * set's selection and the cell list's current cell as it found them.
 */
#include "model/styles/style_legend_scan.h"

#include <gtest/gtest.h>

#include "model/records/cell_list.h"

namespace tallyfox {
namespace {

class LegendScan : public ::testing::Test {
 protected:
  void SetUp() override {
    set.SetList()->Add("[Walls]=0");
    set.SetList()->Add("  Default=0,0,0,1,2,1");
    set.SetList()->Add("  Brick=255,3,1,2,5,11,3,AB");
    set.SetList()->Add("[Doors]=5");
  }
  void AddCells(std::initializer_list<int> styles) {
    for (int style : styles) {
      // Cells are named A1, A2, and so on, from the count before each one is added.
      cells.newCellInfo(QStringLiteral("A%1").arg(cells.Count() + 1));
      cells.SetStyle(style);
    }
  }
  std::vector<int> Indices(const std::vector<TStyleLegendRow>& rows) {
    std::vector<int> out;
    for (const TStyleLegendRow& row : rows) out.push_back(row.StyleIndex);
    return out;
  }

  TJebStyleSet set;
  TJebCellList cells;
  TStyleLegendScan scan;
};

TEST_F(LegendScan, EachStyleOnceInTheOrderOfItsFirstCell) {
  AddCells({11, 1, 11, 1, 1, 11, 1, 1, 11, 11});
  const std::vector<TStyleLegendRow> rows = scan.NewRows(cells, set);
  EXPECT_EQ(Indices(rows), std::vector<int>({11, 1}));
  EXPECT_EQ(rows[0].Caption, "Brick");
  EXPECT_EQ(rows[0].Style.LineColor, 255);
  EXPECT_EQ(rows[0].Style.PointText, "AB");
  EXPECT_EQ(scan.Shown(), "11;1;");
  // An exact match: 1 is not taken for 11's prefix.
  EXPECT_TRUE(scan.NewRows(cells, set).empty());
  // A new index after two scans yields just that one row; the ten earlier cells add none.
  AddCells({111});
  EXPECT_EQ(Indices(scan.NewRows(cells, set)), std::vector<int>({111}));
}

TEST_F(LegendScan, PutsBackTheSetsExactSelectionAndTheCurrentCell) {
  AddCells({1, 11});
  // Index 5 is a group line: a lookup by index would select it again.
  set.SetStyleIndex(5);
  const TStyleSelection before = set.Selection();
  cells.SetCellIndex(0);
  scan.NewRows(cells, set);
  EXPECT_EQ(set.Selection().Line, before.Line);
  EXPECT_EQ(set.StyleName(), before.StyleName);
  EXPECT_EQ(set.CurrentStyle(), before.Style);
  EXPECT_EQ(cells.CellIndex(), 0);
}

}  // namespace
}  // namespace tallyfox
