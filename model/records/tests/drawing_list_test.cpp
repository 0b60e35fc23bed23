/*
 * Tests for TJebDrawingList, a string list of drawing records where each line holds a drawing's
 * record and a TJebCellList of its cells. One drawing is current, chosen by DrawingNo or
 * DrawingIndex and decoded when chosen; setters rewrite the current record only when a value
 * changes, and cell values pass through to the current cell of the current drawing. Details read
 * their parent's origin, skew and registration and are hidden along with it. The tests also cover
 * visible and absolute positions, loading and copying records with comments, moving cells between
 * drawings and deletion.
 */
#include "model/records/drawing_list.h"

#include "model/records/record_errors.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// A record with the values that matter here; every other value is default.
QString Record(const QString& name, int id, bool detail = false, int parent = -1, bool deleted = false) {
  TDrawingRecord d;
  d.Name = name;
  d.DrawingIndex = id;
  d.IsDetail = detail;
  d.Parent = parent;
  d.Deleted = deleted;
  return MakeDrawingRecordText(d);
}

// A cell line with the scale in the eleventh field and the drawing index in the fourteenth.
QString Cell(const QString& address, int drawingIndex = 0, const QString& scale = "1/4\"") {
  return QString("%1=-1,-1,-1,-1,0,2,0,0,0,0,%2,48,1,%3,1,0,1,0,0,,0").arg(address, scale).arg(drawingIndex);
}

QStringList Names(const TJebDrawingList& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.getDrawingName(i);
  return out;
}

// A loaded drawing takes its values again as it becomes current (units,
// scale, style and the style set's look): a value it already holds leaves
// its record as stored, in whatever form; each value that differs rewrites
// it.
TEST(DrawingList, ASetterRewritesTheRecordOnlyWhenItChangesAValue) {
  // Short, with "0.0" reals, and a detail whose own origin is not its parent's.
  const QString shortRecord = "Short=1,5,7,0.0,2,1,1/8\",96.0,0,0,0,255,1,4,0,-1,0,0";
  // Both records store reals as 0.0 or 96.0, forms a rewrite writes as 0 and 96, so any rewrite
  // shows up as a changed string.
  const QString detailRecord = "Detail=2,0,0,0,2,1,1/8\",96,0,0,0,255,1,4,0,0,1,1,0,3,,0,0.0,,0.0";
  struct Case {
    const char* what;
    std::function<void(TJebDrawingList&)> set;
    bool rewrites;
  };
  const Case cases[] = {
      {"the values it holds", [](TJebDrawingList& l) {
         l.SetUnits(1);
         l.SetScale("1/8\"");
         l.SetFactor(96);
         l.SetRounding(0);
         l.SetRoundUp(false);
         l.SetStyle(2);
         l.SetFillStyle(4);
         l.SetLineColor(255);
         l.SetLineStyle(0);
         l.SetLineWidth(1);
         l.SetPointStyle(orskpsCross);
         l.SetScaleY("");
         l.SetFactorY(0);
         l.SetDualScale(false);
       }, false},
      {"another colour", [](TJebDrawingList& l) { l.SetLineColor(16711680); }, true},
      {"another style", [](TJebDrawingList& l) { l.SetStyle(3); }, true},
      {"another factor", [](TJebDrawingList& l) { l.SetFactor(48); }, true},
      {"another symbol", [](TJebDrawingList& l) { l.SetPointStyle(orskpsCircle); }, true},
  };
  // Each case runs with each record current in turn, and the record that is not current must stay
  // untouched.
  for (const Case& c : cases) {
    for (const QString& stored : {shortRecord, detailRecord}) {
      TJebDrawingList list;
      // Both lines are set before one is chosen, so choosing decodes the record exactly as stored.
      list.setDrawingInfo(1, shortRecord);
      list.setDrawingInfo(2, detailRecord);
      list.SetDrawingNo(stored == shortRecord ? 1 : 2);
      c.set(list);
      EXPECT_EQ(list.getDrawingInfo(list.DrawingNo()) != stored, c.rewrites) << c.what << " on " << stored.toStdString();
      const int other = list.DrawingNo() == 1 ? 2 : 1;
      EXPECT_EQ(list.getDrawingInfo(other), other == 1 ? shortRecord : detailRecord) << c.what;
    }
  }
}

// A new list holds one line, the (none) drawing, which is current at position 0 and hidden, with a
// version 3 cell list.
TEST(DrawingList, NewListHoldsTheHiddenNoneDrawing) {
  TJebDrawingList list;
  EXPECT_EQ(list.Text(), "(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0\r\n");
  EXPECT_EQ(list.DrawingNo(), 0);
  EXPECT_EQ(list.DrawingIndex(), 0);
  EXPECT_EQ(list.VisibleDrawingCount(), 0);
  EXPECT_TRUE(list.getHidden(0));
  ASSERT_NE(list.celllist(), nullptr);
  EXPECT_EQ(list.celllist()->Version(), 3);
}

// AddNewDrawing appends, makes the new drawing current with index 1 and parent 0, notifies once
// and writes the short form; the first setter that changes a value rewrites the record in a longer
// form with plain 0 for the reals.
TEST(DrawingList, AddNewDrawingAppendsAndRewritesOnASetter) {
  TJebDrawingList list;
  int changes = 0;
  list.OnChangeDrawing = [&](TJebCustomDrawingList*) { ++changes; };
  list.AddNewDrawing("Plan A");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.DrawingNo(), 1);
  EXPECT_EQ(list.DrawingIndex(), 1);
  EXPECT_EQ(list.Parent(), 0);
  EXPECT_FALSE(list.RoundUp());
  EXPECT_EQ(list.getDrawingInfo(1), "Plan A=1,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0");
  list.SetUnits(2);
  EXPECT_EQ(list.getDrawingInfo(1), "Plan A=1,0,0,0,1,2,,0,0,0,0,0,1,4,0,0,0,0,0,3,,0,0,,0");
  list.SetDrawingNo(1);
  EXPECT_EQ(changes, 1);  // re-reading the current drawing does not notify
  // A number past the end is ignored, and the current drawing stays.
  list.SetDrawingNo(7);
  EXPECT_EQ(list.DrawingNo(), 1);
}

// Deleted B and the hidden (none) are not visible, so the visible order is A then C;
// VisibleToAbsolute clamps any position past the end to the last visible drawing, INT_MAX
// included.
TEST(DrawingList, VisibleAndAbsolutePositions) {
  TJebDrawingList list;
  list.AddDrawingString(Record("A", 1));
  list.AddDrawingString(Record("B", 2, false, -1, true));
  list.AddDrawingString(Record("C", 3));
  EXPECT_EQ(list.AbsoluteToVisible(3), 1);
  EXPECT_EQ(list.AbsoluteToVisible(0), 0);
  EXPECT_EQ(list.VisibleToAbsolute(1), 3);
  EXPECT_EQ(list.VisibleToAbsolute(9), 3);
  EXPECT_EQ(list.VisibleDrawingCount(), 2);
  EXPECT_EQ(list.VisibleToAbsolute(2147483647), 3);
}

// A drawing is hidden when it is (none), deleted, or a detail whose parent is hidden; a detail of
// a visible drawing stays visible, and a parent out of range (99) hides nothing.
TEST(DrawingList, DetailsAreHiddenWithTheirParents) {
  TJebDrawingList list;
  list.AddDrawingString(Record("A", 1));
  list.AddDrawingString(Record("Detail of none", 2, true, 0));
  list.AddDrawingString(Record("Detail of A", 3, true, 1));
  list.AddDrawingString(Record("B", 4, false, -1, true));
  list.AddDrawingString(Record("Detail of B", 5, true, 4));
  list.AddDrawingString(Record("Detail of nothing", 6, true, 99));
  const bool hidden[] = {true, false, true, false, true, true, false};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list.getHidden(i), hidden[i]) << i;
  // Positions outside the list read as not hidden.
  EXPECT_FALSE(list.getHidden(-1));
  EXPECT_FALSE(list.getHidden(list.Count()));
}

// Details whose parents form a loop, or that are their own parent, all read as not hidden, and
// getHidden still returns.
TEST(DrawingList, ParentCycleIsNotHidden) {
  TJebDrawingList list;
  list.AddDrawingString(Record("A", 1, true, 2));
  list.AddDrawingString(Record("B", 2, true, 1));
  list.AddDrawingString(Record("Self", 3, true, 3));
  EXPECT_FALSE(list.getHidden(1));
  EXPECT_FALSE(list.getHidden(2));
  EXPECT_FALSE(list.getHidden(3));
  EXPECT_EQ(list.VisibleDrawingCount(), 3);
}

// SetOrigin truncates 10.5 and 20.5 to 10 and 20 and ignores a value beyond int range.
TEST(DrawingList, DetailSharesItsParentsOriginSkewAndRegistration) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.SetOrigin(RealPoint(10.5, 20.5));
  EXPECT_EQ(list.Origin().X, 10);
  EXPECT_EQ(list.Origin().Y, 20);
  list.SetOrigin(RealPoint(1E12, 0));  // beyond the integers: ignored
  EXPECT_EQ(list.Origin().X, 10);

  // Adding the detail makes it current; its origin of 10 comes from parent A.
  list.AddDrawingString(Record("A detail", 2, true, 1));
  EXPECT_EQ(list.Origin().X, 10);
  int changes = 0;
  list.OnChangeDrawing = [&](TJebCustomDrawingList*) { ++changes; };
  list.SetOrigin(RealPoint(30, 40));
  list.SetSkew(0.5);
  list.SetRegistered(true);
  EXPECT_EQ(list.DrawingNo(), 2);
  EXPECT_EQ(list.Origin().Y, 40);
  EXPECT_EQ(list.Skew(), 0.5);
  EXPECT_TRUE(list.Registered());
  // The detail's origin, skew and registration are written to A's record, and the detail's own
  // record stays as it was built.
  EXPECT_EQ(list.getDrawingInfo(1), "A=1,30,40,0.5,1,1,,0,1,0,0,0,1,4,0,0,0,0,0,3,,0,0,,0");
  EXPECT_EQ(list.getDrawingInfo(2), Record("A detail", 2, true, 1));
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(list.ParentName(), "A");
}

// With its parent position 5 past the end, the detail reads and writes its own origin and has no
// parent name.
TEST(DrawingList, DetailWithAParentOutOfRangeReadsNoParentValues) {
  TJebDrawingList list;
  TDrawingRecord d;
  d.Name = "Orphan";
  d.DrawingIndex = 1;
  d.IsDetail = true;
  d.Parent = 5;
  d.OriginX = 7;
  list.AddDrawingString(MakeDrawingRecordText(d));
  EXPECT_EQ(list.Origin().X, 7);
  EXPECT_EQ(list.ParentName(), "");
  list.SetOrigin(RealPoint(8, 9));  // stored on the detail itself
  EXPECT_EQ(list.Origin().X, 8);
  EXPECT_EQ(ReadDrawingRecordText(list.getDrawingInfo(1)).OriginX, 8);
}

// setDrawingInfo pads with empty lines up to the position, each with a cell list, and makes it
// current; a negative position, or one 4096 or more past the end, throws.
TEST(DrawingList, SetDrawingInfoPadsButRefusesBadPositions) {
  TJebDrawingList list;
  list.setDrawingInfo(3, Record("D", 3) + "\r\n");
  EXPECT_EQ(Names(list), (QStringList{"(none)", "", "", "D"}));
  EXPECT_EQ(list.DrawingNo(), 3);
  EXPECT_EQ(list.DrawingName(), "D");
  ASSERT_NE(list.getCells(2), nullptr);
  EXPECT_THROW(list.setDrawingInfo(-1, "X=1"), text::EStringListError);
  EXPECT_THROW(list.setDrawingInfo(list.Count() + 4096, "X=1"), text::EStringListError);
  EXPECT_EQ(list.Count(), 4);
  // 4095 past the end is still allowed: 4 lines padded to 4100.
  list.setDrawingInfo(list.Count() + 4095, "X=1");
  EXPECT_EQ(list.Count(), 4 + 4096);
}

// DrawingIndex -1 leaves no current drawing: the name reads (None), DrawingIndex still returns 1,
// and setters write nothing.
TEST(DrawingList, DrawingIndexMinusOneLeavesTheDefaultsAndWritesNothing) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  const QString before = list.Text();
  list.SetDrawingIndex(-1);
  EXPECT_EQ(list.DrawingNo(), -1);
  EXPECT_EQ(list.DrawingName(), "(None)");
  EXPECT_EQ(list.DrawingIndex(), 1);
  list.SetDeleted(true);
  list.SetUnits(3);
  list.SetLastTakeoffCell("A1");
  EXPECT_EQ(list.Text(), before);
  list.SetDrawingIndex(1);
  EXPECT_EQ(list.DrawingName(), "A");
}

// ChangeDrawingIndex moves the current cell, the same point list object included, to the drawing
// at the given position, makes that drawing current and writes its identifier, 7, into the cell;
// with no current cell it throws, and a position past the end moves nothing.
TEST(DrawingList, ChangeDrawingIndexMovesTheCellAndNamesTheDrawingsIdentifier) {
  TJebDrawingList list;
  list.AddDrawingString(Record("Seven", 7));
  list.AddDrawingString(Record("Eight", 8));
  TJebCellList* eight = list.celllist();
  EXPECT_THROW(list.ChangeDrawingIndex(1), eCellRefException);  // no current cell
  eight->newCellInfo("A1");
  TJebPointList* points = eight->pointlist();
  points->Add("2,5,5");
  eight->SetDrawingIndex(8);
  list.ChangeDrawingIndex(9);  // no such drawing: nothing moves
  EXPECT_EQ(eight->Count(), 1);

  list.ChangeDrawingIndex(1);
  EXPECT_EQ(list.DrawingNo(), 1);
  EXPECT_EQ(eight->Count(), 0);
  EXPECT_EQ(eight->pointlist(), nullptr);
  TJebCellList* seven = list.celllist();
  EXPECT_EQ(seven->CellRef(), "A1");
  EXPECT_EQ(seven->DrawingIndex(), 7);
  EXPECT_EQ(seven->pointlist(), points);
  EXPECT_EQ(points->Strings(0), "2,5,5");
  EXPECT_EQ(list.FindDrawingNo("A1"), 1);
}

// A record matching an existing drawing, here by name and identifier, replaces it without changing
// the current drawing; a new record is appended and made current. Lines after the record become
// its comments, with blank lines dropped.
TEST(DrawingList, LoadDrawingInfoReplacesOrAppendsWithComments) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.AddNewDrawing("B");
  list.LoadDrawingInfo(Record("A", 1) + "\r\n");
  EXPECT_EQ(list.getDrawingInfo(1), Record("A", 1));
  EXPECT_EQ(list.DrawingNo(), 2);

  list.LoadDrawingInfo(Record("A", 1) + "\r\nfirst note\r\n\r\nsecond note\r\n");
  EXPECT_EQ(list.getDrawingComments(1), "first note\r\nsecond note\r\n");

  list.LoadDrawingInfo(Record("New", 3) + "\r\nits note\r\n");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.getDrawingInfo(3), Record("New", 3));
  EXPECT_EQ(list.getDrawingComments(3), "its note\r\n");
  EXPECT_EQ(list.DrawingNo(), 3);
  EXPECT_EQ(list.LastDrawingIndex(), 3);
}

TEST(DrawingList, AStoredProjectsDrawingsKeepTheirPlacesWhateverTheirNames) {
  // A drawing and a detail of one name, two drawings of one name, a drawing
  // named "(none)": every record stays, at its place, with its comments.
  text::StringList texts;
  const QString none = "(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0";
  const QStringList records{none,
                            Record("Y", 1),
                            Record("Site", 2),
                            Record("Y", 3, true, 2),
                            Record("Y", 4),
                            Record("(none)", 5)};
  for (const QString& record : records) texts.Add(record);
  texts.SetStrings(2, texts.Strings(2) + "\r\nits note\r\n");
  TJebDrawingList list;
  // Even after Empty, loading gives exactly six lines, with the stored (none) at position 0.
  list.Empty();
  list.LoadDrawingInfos(texts, 0, texts.Count());
  ASSERT_EQ(list.Count(), records.size());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.getDrawingInfo(i), records[i]) << i;
  EXPECT_EQ(list.getDrawingComments(2), "its note\r\n");
  EXPECT_EQ(list.getDrawingComments(1), "");
  // The last record loaded becomes current.
  EXPECT_EQ(list.DrawingNo(), 5);
  EXPECT_EQ(list.IndexOfDrawingIndex(1), 1);
  EXPECT_EQ(list.IndexOfDrawingIndex(3), 3);
}

// Lines whose identifier does not parse, and empty padding lines, are skipped; identifier 0 finds
// the (none) line.
TEST(DrawingList, IndexOfDrawingIndexSkipsRecordsWithoutAnIdentifier) {
  TJebDrawingList list;
  list.AddDrawingString("Broken=x,1,2");
  list.AddDrawingString(Record("Five", 5));
  list.setDrawingInfo(4, Record("Six", 6));
  EXPECT_EQ(list.IndexOfDrawingIndex(5), 2);
  EXPECT_EQ(list.IndexOfDrawingIndex(0), 0);
  EXPECT_EQ(list.IndexOfDrawingIndex(6), 4);
  EXPECT_EQ(list.IndexOfDrawingIndex(9), -1);
}

// CopyDrawingInfo gives the target the same lines at the same positions, so parent references
// still name the right drawing; the target gets empty cell lists and no comments and takes the
// source's current drawing.
TEST(DrawingList, CopyDrawingInfoKeepsPositionsSoParentsStayTrue) {
  TJebDrawingList source;
  source.AddNewDrawing("A");
  source.AddDrawingString(Record("A detail", 2, true, 1));
  source.celllist()->newCellInfo("B2");
  source.setDrawingComments(1, "note\r\n");

  TJebDrawingList preview;
  preview.AddNewDrawing("Old");
  preview.getCells(1)->newCellInfo("Z1");
  source.CopyDrawingInfo(preview);
  EXPECT_EQ(Names(preview), (QStringList{"(none)", "A", "A detail"}));
  EXPECT_EQ(preview.Text(), source.Text());
  EXPECT_EQ(preview.DrawingNo(), 2);
  EXPECT_EQ(preview.ParentName(), "A");
  EXPECT_TRUE(preview.getHidden(2) == source.getHidden(2));
  for (int i = 0; i < preview.Count(); ++i) {
    EXPECT_EQ(preview.getCellCount(i), 0);
    EXPECT_EQ(preview.IndexOfDrawingIndex(i), i);
  }
  EXPECT_EQ(preview.getDrawingComments(1), "");
}

// Scale, style and rounding are read from the current cell when there is one, and from the list's
// cell record otherwise; a colour change is written to the cell, marks the style as modified and
// is also stored in the drawing's record and as the last colour.
TEST(DrawingList, ValuesReachThroughToTheCurrentCell) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.SetFactorY(0.5);
  EXPECT_EQ(ReadDrawingRecordText(list.getDrawingInfo(1)).FactorY, 0.5);
  // FactorY is the last field of the longer record form.
  EXPECT_TRUE(list.getDrawingInfo(1).endsWith(",0.5"));

  TJebCellList* cells = list.celllist();
  cells->Add(Cell("A1", 1, "1:50"));
  EXPECT_EQ(list.Scale(), "");  // no current cell yet
  EXPECT_EQ(list.Style(), 1);   // the cell record of the list
  cells->SetCellIndex(0);
  EXPECT_EQ(list.Scale(), "1:50");
  list.SetLineColor(255);
  EXPECT_EQ(cells->LineColor(), 255);
  EXPECT_TRUE(list.StyleModified());
  EXPECT_EQ(list.LastLineColor(), 255);
  EXPECT_EQ(ReadDrawingRecordText(list.getDrawingInfo(1)).LineColor, 255);
  list.SetScale("1:100");
  EXPECT_EQ(cells->CellString(), "A1=-1,-1,-1,-1,255,2,0,0,0,0,1:100,48,1,1,1,0,1,0,0,,0");
  EXPECT_EQ(list.Scale_Dwg(), "1:100");
  list.SetRoundUp(true);
  EXPECT_TRUE(cells->RoundUp());
  cells->SetCellIndex(-1);
  EXPECT_TRUE(list.RoundUp());       // the cell record
  EXPECT_EQ(list.Factor(), 0);       // the drawing's own factor
}

// While cell values alone are passed, the current cell takes them and the
// drawing keeps its own values and its record, byte for byte.
TEST(DrawingList, CellValuesOnlyLeaveTheDrawingsRecord) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.SetScale("1/8\"");
  const QString record = list.getDrawingInfo(1);
  TJebCellList* cells = list.celllist();
  cells->Add(Cell("A1", 1));
  cells->SetCellIndex(0);
  {
    const TJebDrawingList::CellValuesOnly cellOnly(list);
    list.SetUnits(3);
    list.SetScale("1:20");
    list.SetFactor(240);
    list.SetDualScale(true);
    list.SetRounding(2);
    list.SetStyle(4);
    // Scale() reads the cell's value here, not the drawing's.
    EXPECT_EQ(list.Scale(), "1:20");
  }
  EXPECT_EQ(cells->CellString(), "A1=-1,-1,-1,-1,0,2,0,0,0,2,1:20,240,1,1,4,0,3,1,0,,0");
  EXPECT_EQ(list.getDrawingInfo(1), record);
  EXPECT_EQ(list.Scale_Dwg(), "1/8\"");
  EXPECT_EQ(list.Units_Dwg(), 1);
  // Once the scope ends, the setters reach the drawing again.
  list.SetScale("1/4\"");
  EXPECT_EQ(list.Scale_Dwg(), "1/4\"");
}

// GetDrawingBaseName cuts a name at its first comma; IndexOfDrawingName matches the exact,
// case-sensitive name, and IndexOfDetail finds a detail by name under a given parent position.
TEST(DrawingList, NamesBaseNamesAndDetailsAreFound) {
  TJebDrawingList list;
  list.AddDrawingString(Record("Plan,1,2", 1));
  list.AddDrawingString(Record("Plan", 2));
  list.AddDrawingString(Record("Plan", 3, true, 2));
  EXPECT_EQ(list.GetDrawingBaseName(1), "Plan");
  EXPECT_EQ(list.GetDrawingBaseName(2), "Plan");
  EXPECT_EQ(list.GetDrawingBaseName(9), "");
  EXPECT_EQ(list.IndexOfDrawingName("Plan"), 2);
  EXPECT_EQ(list.IndexOfDrawingName("plan"), -1);
  EXPECT_EQ(list.IndexOfDetail("Plan", 2), 3);
  EXPECT_EQ(list.IndexOfDetail("Plan", 1), -1);
  list.setDrawingName(3, "Part");
  EXPECT_EQ(list.DrawingName(), "Part");
  EXPECT_EQ(list.getDrawingInfo(3), Record("Part", 3, true, 2));
}

// HavePoints is true once any cell of the current drawing has points; D4 copies the 1:20 scale
// decoded before, so MultipleScales stays false until D4 is given 1:50.
TEST(DrawingList, CellsAreFoundExtentsWidenedAndScalesCompared) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.AddNewDrawing("B");
  TJebCellList* cells = list.celllist();
  cells->newCellInfo("C3");
  cells->SetScale("1:20");
  cells->pointlist()->SetText(u"1,100,80\r\n3,2500.5,900");
  cells->newCellInfo("D4");
  EXPECT_TRUE(list.HavePoints());
  EXPECT_FALSE(list.MultipleScales());
  cells->SetScale("1:50");
  EXPECT_TRUE(list.MultipleScales());
  EXPECT_EQ(cells->CellIndex(), 1);

  // Cell addresses are found regardless of case, and the result is the drawing's position.
  EXPECT_EQ(list.FindDrawingNo("c3"), 2);
  EXPECT_EQ(list.FindDrawingNo("Q9"), -1);
  EXPECT_EQ(list.getCellCount(2), 2);
  EXPECT_EQ(list.getCellCount(5), 0);

  list.SetDrawingNo(2);
  // Starting bounds chosen so that MinMax widens each one to the points' extent.
  double minX = 1E9, maxX = 0, minY = 1E9, maxY = 0;
  list.MinMax(minX, maxX, minY, maxY);
  EXPECT_EQ((std::vector<double>{minX, maxX, minY, maxY}), (std::vector<double>{100, 2500.5, 80, 900}));
  EXPECT_EQ(list.getDrawingDualScale(2), false);
}

// Deleting A, which sits before the current drawing B, moves the current number to 1; deleting B,
// now current, leaves no current drawing and no cell list.
TEST(DrawingList, EmptyStartsOverAndDeleteKeepsTheCurrentDrawingTrue) {
  TJebDrawingList list;
  list.AddNewDrawing("A");
  list.AddNewDrawing("B");
  list.celllist()->newCellInfo("A1");
  list.Delete(1);
  EXPECT_EQ(list.DrawingNo(), 1);
  EXPECT_EQ(list.DrawingName(), "B");
  list.Delete(1);
  EXPECT_EQ(list.DrawingNo(), -1);
  EXPECT_EQ(list.celllist(), nullptr);
  list.SetDeleted(true);  // no current drawing: nothing written
  EXPECT_EQ(Names(list), QStringList{"(none)"});

  list.AddNewDrawing("C");
  // Empty goes back to the single (none) line, current at 0, with the last drawing index reset to
  // 0.
  list.Empty();
  EXPECT_EQ(list.Text(), "(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0\r\n");
  EXPECT_EQ(list.DrawingNo(), 0);
  EXPECT_EQ(list.LastDrawingIndex(), 0);
}

// A drawing whose line holds an object of another type has no cells, and a
// cell whose line holds one has no points: they are passed over, not taken.
TEST(DrawingList, ObjectsOfAnotherTypeAreNoCellsAndNoPoints) {
  TJebDrawingList list;
  list.AddNewDrawing("Plan A");
  // Replacing the object with a point list leaves drawing 1 without a cell list.
  list.SetObject(1, std::make_unique<TJebPointList>());
  EXPECT_EQ(list.getCells(1), nullptr);
  EXPECT_EQ(list.celllist(), nullptr);
  EXPECT_EQ(list.getCellCount(1), 0);
  EXPECT_FALSE(list.HavePoints());
  ASSERT_NE(list.getCells(0), nullptr);
  TJebCellList& cells = *list.getCells(0);
  cells.AddObject(Cell("A1"), std::make_unique<TJebCellList>());
  cells.SetCellIndex(0);
  EXPECT_EQ(cells.pointlist(), nullptr);
}

}  // namespace
}  // namespace tallyfox
