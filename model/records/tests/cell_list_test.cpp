/*
 * Tests for TJebCellList, a string list of cell lines (address=fields) whose objects are the
 * cells' point lists, and which keeps one current cell decoded into a record. SetCellIndex and
 * findCellInfo choose and decode a line, getters read the record, and setters rewrite the current
 * line only when a value changes. The tests also check that deletion and purging keep the current
 * position pointing at the same cell, and they cover creating, copying and assigning cells and
 * version 1 fill remapping.
 */
#include "model/records/cell_list.h"

#include "model/records/record_errors.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// A full cell line with the given address and with the kind in the sixth field; every other field
// is fixed.
QString Cell(const QString& address, TTabletAction kind) {
  return QString("%1=-1,-1,-1,-1,0,%2,0,0,0,0,1/4\",48,1,0,1,0,1,0,0,,0").arg(address).arg(int(kind));
}

// A list of cells, each with a point list holding one line that names it.
void Fill(TJebCellList& cells, const QList<std::pair<QString, TTabletAction>>& entries) {
  for (const auto& [address, kind] : entries) {
    auto points = std::make_unique<TJebPointList>();
    // The point line holds the list's count before the add, so it shows which cell it belongs to:
    // the second cell gets "2,1,0".
    points->Add("2," + QString::number(cells.Count()) + ",0");
    cells.AddObject(Cell(address, kind), std::move(points));
  }
}

// Reads back only the addresses, the text before the first "=".
QStringList Addresses(const TJebCellList& cells) {
  QStringList out;
  for (int i = 0; i < cells.Count(); ++i) out << cells.Strings(i).section('=', 0, 0);
  return out;
}

// findCellInfo matches addresses regardless of case, makes the hit current and decodes it along
// with its point list; a miss sets the index to -1 and clears the point list.
TEST(CellList, FindCellInfoIgnoresCaseAndLeavesNoCellWhenAbsent) {
  TJebCellList cells;
  Fill(cells, {{"B1", taCount}, {"A1", taArea}});
  EXPECT_EQ(cells.findCellInfo("a1"), 1);
  EXPECT_EQ(cells.CellRef(), "A1");
  EXPECT_EQ(cells.TabletAction(), taArea);
  ASSERT_NE(cells.pointlist(), nullptr);
  EXPECT_EQ(cells.pointlist()->Strings(0), "2,1,0");

  EXPECT_EQ(cells.findCellInfo("C9"), -1);
  EXPECT_EQ(cells.CellIndex(), -1);
  EXPECT_EQ(cells.pointlist(), nullptr);
  TJebCellList empty;
  EXPECT_EQ(empty.findCellInfo("A1"), -1);
}

// The whole address before the first "=" must match under case folding, so prefixes, longer names
// and text containing "=" all miss; a line with no "=" is all address, and an empty address
// matches an empty search.
TEST(CellList, FindCellInfoComparesTheWholeAddressBeforeTheFirstEquals) {
  TJebCellList cells;
  cells.Add("B12=1");
  cells.Add("b1");            // a line without "="
  cells.Add("=9");            // an empty address
  cells.Add(QStringView(u"\u212A7=1").toString());  // KELVIN SIGN folds to "k"
  cells.Add(QStringView(u"\u00C41=1").toString());  // A WITH DIAERESIS
  cells.Add("AB12=1");
  const std::pair<QString, int> cases[] = {
      {"B12", 0}, {"b12", 0}, {"B1", 1}, {"B", -1},   {"", 2},      {"k7", 3},      {"K7", 3},
      {"K", -1},  {"7", -1},  {QStringView(u"\u00E41").toString(), 4}, {"A1", -1}, {"ab12", 5}, {"B12=1", -1}, {"AB1", -1},
  };
  for (const auto& [address, line] : cases) EXPECT_EQ(cells.findCellInfo(address), line) << address.toStdString();
}

// SetCellIndex on a valid line decodes it and sets its point list's index to 0; a position past
// the end or below -1 throws eCellRefException, while -1 deselects.
TEST(CellList, CellIndexChoosesDecodesAndRejectsBadPositions) {
  TJebCellList cells;
  Fill(cells, {{"A1", taCount}});
  cells.pointlist()->SetIndex(-1);
  cells.SetCellIndex(0);
  EXPECT_EQ(cells.pointlist()->Index(), 0);
  try {
    cells.SetCellIndex(1);
    FAIL() << "no error";
  } catch (const eCellRefException& e) {
    EXPECT_EQ(e.Message(), "Invalid Cell List index: 1");
  }
  EXPECT_THROW(cells.SetCellIndex(-2), eCellRefException);
  cells.SetCellIndex(-1);
  EXPECT_EQ(cells.CellRef(), "A1");  // the record keeps the cell decoded last
}

// A fresh list reports index 0 although no line exists there, so extractCellInfo throws, there is
// no point list, and setters write nothing.
TEST(CellList, NoCurrentCellOnAFreshList) {
  TJebCellList cells;
  EXPECT_EQ(cells.CellIndex(), 0);
  try {
    cells.extractCellInfo();
    FAIL() << "no error";
  } catch (const eCellRefException& e) {
    EXPECT_EQ(e.Message(), "Sheet List entry does not exist");
  }
  EXPECT_EQ(cells.pointlist(), nullptr);
  cells.SetLineColor(5);  // nothing to rewrite
  EXPECT_EQ(cells.Count(), 0);
}

// The purge removes the ** line and the taNone line and keeps the current index on the same cell:
// C3 moves from 3 to 1, B2 was removed so the index goes to 0, and -1 stays -1.
TEST(CellList, PurgePhantomsKeepsMeasuredCellsAndMovesTheCurrentOne) {
  struct Case {
    int current, expected;
  };
  const Case cases[] = {{3, 1}, {2, 0}, {0, 0}, {-1, -1}};
  for (const auto& c : cases) {
    TJebCellList cells;
    Fill(cells, {{"A1", taCount}, {"**", taArea}, {"B2", taNone}, {"C3", taArea}});
    cells.SetCellIndex(c.current);
    cells.PurgePhantoms();
    EXPECT_EQ(Addresses(cells), (QStringList{"A1", "C3"}));
    EXPECT_EQ(cells.CellIndex(), c.expected) << c.current;
    if (c.expected >= 0) {
      EXPECT_EQ(cells.CellRef(), c.expected == 0 ? "A1" : "C3");
    }
  }
}

// Counts the lines a purge would keep, minus the named address if it is one of them; B2 would not
// be kept, so naming it still gives 2.
TEST(CellList, MeasuredCellsAreThoseAPurgeKeepsLessTheOneLeftOut) {
  TJebCellList cells;
  Fill(cells, {{"A1", taCount}, {"**", taArea}, {"B2", taNone}, {"C3", taArea}});
  cells.SetCellIndex(2);
  EXPECT_EQ(cells.MeasuredCellCount(QString()), 2);
  EXPECT_EQ(cells.MeasuredCellCount("C3"), 1);
  EXPECT_EQ(cells.MeasuredCellCount("B2"), 2);
  EXPECT_EQ(cells.CellIndex(), 2);  // counting moves no cell
  EXPECT_EQ(TJebCellList().MeasuredCellCount(QString()), 0);
}

// Setting an equal value leaves the line and the style flag alone; a new colour rewrites the line
// and sets StyleModified.
TEST(CellList, SettersRewriteOnlyOnChangeAndTrackStyle) {
  TJebCellList cells;
  Fill(cells, {{"A1", taCount}});
  cells.SetCellIndex(0);
  const QString before = cells.CellString();
  cells.SetLineColor(0);
  EXPECT_EQ(cells.CellString(), before);
  EXPECT_FALSE(cells.StyleModified());
  cells.SetLineColor(255);
  EXPECT_TRUE(cells.StyleModified());
  EXPECT_EQ(cells.CellString(), "A1=-1,-1,-1,-1,255,2,0,0,0,0,1/4\",48,1,0,1,0,1,0,0,,0");

  cells.SetStyleModified(false);
  cells.setStyleInfo(3, 7, 1, 2, orskpsBox);
  // setStyleInfo rewrites the line without setting StyleModified.
  EXPECT_FALSE(cells.StyleModified());
  EXPECT_EQ(cells.CellString(), "A1=-1,-1,-1,-1,7,2,2,1,3,0,1/4\",48,2,0,1,0,1,0,0,,0");
  cells.setScaleInfo(2, "1:50", 50);
  cells.setRoundingInfo(3, true);
  cells.SetDualScale(true);
  cells.SetFactorY(0.5);
  // Rounding 3 goes to the tenth field, scale and factor to the eleventh and twelfth, round-up to
  // the sixteenth, units 2 to the seventeenth, the dual-scale flag to the eighteenth and FactorY
  // last.
  EXPECT_EQ(cells.CellString(), "A1=-1,-1,-1,-1,7,2,2,1,3,3,1:50,50,2,0,1,1,2,1,0,,0.5");
}

// SetDrawingIndex does nothing while the current cell has an empty address; once SetCellRef names
// it, the index is written to the fourteenth field.
TEST(CellList, DrawingIndexNeedsAnAddress) {
  TJebCellList cells;
  cells.AddObject("=0,0,0,0,0,0,0,0,0,0,,0,1,0,1,0,1,0,0,,0", std::make_unique<TJebPointList>());
  cells.SetCellIndex(0);
  cells.SetDrawingIndex(4);
  EXPECT_EQ(cells.DrawingIndex(), 0);
  cells.SetCellRef("A1");
  cells.SetDrawingIndex(4);
  EXPECT_EQ(cells.CellString(), "A1=0,0,0,0,0,0,0,0,0,0,,0,1,4,1,0,1,0,0,,0");
}

// newCellInfo appends a line and makes it current; the line takes the style and colour of the
// record decoded before, resets the kind to taNone, writes only 17 fields and gets an empty point
// list.
TEST(CellList, NewCellStartsFromTheCellDecodedBefore) {
  TJebCellList cells;
  Fill(cells, {{"A1", taArea}});
  cells.SetCellIndex(0);
  cells.SetStyle(7);
  cells.SetLineColor(255);
  cells.newCellInfo("B5");
  EXPECT_EQ(cells.CellIndex(), 1);
  EXPECT_EQ(cells.CellString(), "B5=-1,-1,-1,-1,255,0,0,0,0,0,1/4\",48,1,0,7,0,1");
  ASSERT_NE(cells.pointlist(), nullptr);
  EXPECT_EQ(cells.pointlist()->Count(), 0);
  EXPECT_EQ(cells.TabletAction(), taNone);
}

// Deleting a line before the current one shifts the index down, so it still names C1 and its
// points; deleting the current line leaves no current cell, and an out-of-range delete throws.
TEST(CellList, DeletingLinesKeepsTheCurrentCellTrue) {
  TJebCellList cells;
  Fill(cells, {{"A1", taCount}, {"B1", taCount}, {"C1", taCount}});
  cells.SetCellIndex(2);
  cells.Delete(0);
  EXPECT_EQ(cells.CellIndex(), 1);
  EXPECT_EQ(cells.CellString().section('=', 0, 0), "C1");
  EXPECT_EQ(cells.pointlist()->Strings(0), "2,2,0");

  cells.Delete(1);  // the current cell
  EXPECT_EQ(cells.CellIndex(), -1);
  EXPECT_EQ(cells.pointlist(), nullptr);
  EXPECT_EQ(cells.CellInfo().pointlist(), nullptr);
  cells.SetLineColor(9);  // no current line to rewrite
  EXPECT_EQ(Addresses(cells), QStringList{"B1"});
  EXPECT_THROW(cells.Delete(1), eCellRefException);
  EXPECT_THROW(cells.Delete(-1), eCellRefException);
}

// A line added with Add has no point list. Clear removes every line and its point list and sets
// the index to -1, but the decoded record stays, so newCellInfo still starts from A1's values.
TEST(CellList, ClearFreesPointListsAndKeepsTheRecord) {
  TJebCellList cells;
  Fill(cells, {{"A1", taCount}});
  cells.Add(Cell("B1", taArea));  // a line without a point list
  cells.SetCellIndex(1);
  EXPECT_EQ(cells.pointlist(), nullptr);
  cells.SetCellIndex(0);
  cells.Clear();
  EXPECT_EQ(cells.Count(), 0);
  EXPECT_EQ(cells.CellIndex(), -1);
  EXPECT_EQ(cells.pointlist(), nullptr);
  EXPECT_EQ(cells.CellRef(), "A1");
  cells.newCellInfo("D4");
  EXPECT_EQ(cells.CellString(), "D4=-1,-1,-1,-1,0,0,0,0,0,0,1/4\",48,1,0,1,0,1");
}

// AddCell needs a source with a current cell, so passing a list without one throws; it appends the
// source's values under the new address, with a separate copy of the points.
TEST(CellList, AssignAndAddCellCopyTheCurrentCell) {
  TJebCellList from;
  Fill(from, {{"A1", taArea}});
  from.SetCellIndex(0);
  from.SetMaxX(2500.5);

  TJebCellList to;
  EXPECT_THROW(to.AddCell(to, "X1"), eCellRefException);
  to.AddCell(from, "Z9");
  EXPECT_EQ(to.CellString(), "Z9=-1,2500.5,-1,-1,0,5,0,0,0,0,1/4\",48,1,0,1,0,1,0,0,,0");
  EXPECT_EQ(to.pointlist()->Text(), "2,0,0\r\n");
  EXPECT_NE(to.pointlist(), from.pointlist());

  to.newCellInfo("Q1");
  to.Assign(from);  // record and points into the current cell, no rewrite
  EXPECT_EQ(to.CellRef(), "A1");
  // Q1's line still reads as newCellInfo wrote it from Z9's record, MaxX included, while the
  // decoded record now holds A1.
  EXPECT_EQ(to.CellString(), "Q1=-1,2500.5,-1,-1,0,0,0,0,0,0,1/4\",48,1,0,1,0,1");
  EXPECT_EQ(to.pointlist()->Text(), "2,0,0\r\n");

  text::StringList plain;
  plain.Add(Cell("P1", taCount));
  // Assigning a plain string list replaces the lines and leaves no point lists and no current
  // cell.
  to.Assign(plain);
  EXPECT_EQ(Addresses(to), QStringList{"P1"});
  EXPECT_EQ(to.CellIndex(), -1);
  to.SetCellIndex(0);
  EXPECT_EQ(to.pointlist(), nullptr);
}

// Setpointlist installs the list as the current cell's, and updateMinMax writes its extents into
// the line: X from 100 to 2500.5, Y from 80 to 900.
TEST(CellList, PointListReplacementAndExtents) {
  TJebCellList cells;
  Fill(cells, {{"A1", taArea}});
  cells.SetCellIndex(0);
  auto points = std::make_unique<TJebPointList>();
  points->SetText(QStringLiteral("1,100,80\r\n3,2500.5,80\r\n4,2500.5,900"));
  TJebPointList* raw = points.get();
  cells.Setpointlist(std::move(points));
  EXPECT_EQ(cells.pointlist(), raw);
  cells.updateMinMax();
  EXPECT_EQ(cells.CellString(), "A1=100,2500.5,80,900,0,5,0,0,0,0,1/4\",48,1,0,1,0,1,0,0,,0");
}

// A version 1 list decodes fill styles with the version 1 mapping, so 0 reads as 52.
TEST(CellList, Version1ListRemapsFillStyles) {
  TJebCellList cells;
  cells.SetVersion(1);
  cells.Add("A1=0,0,0,0,0,5,0,0,0,0,,0,1");
  cells.SetCellIndex(0);
  EXPECT_EQ(cells.FillStyle(), 52);
}

}  // namespace
}  // namespace tallyfox
