/*
 * Checks the text form of one spreadsheet cell's drawing that the engine writes and reads back.
 * compressDrawing writes a sheet line prefixed 1, the current cell's record prefixed 2 and one
 * line prefixed 3 per point, each ended by CRLF. Load reads a whole text into the engine, and
 * AppendCellData reads a text into the cell at a given address. Every test starts from the Takeoff
 * fixture, whose cell A1 on Sheet1 shows up in the expected output. The tests pin exact bytes,
 * round trips, which address and drawing a read cell lands in, deletion by an empty text, how the
 * sheet's scale applies, and error messages with the state kept after them.
 */
#include "model/engine/cell_data_text.h"

#include "model/engine/tests/benchmark_cells.h"
#include "model/engine/tests/takeoff_fixture.h"
#include "model/records/record_errors.h"

#include <utility>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::Takeoff;

// The record as the cell list holds it, address then fields. kExample carries it behind a "2,"
// prefix, between the sheet line and the two point lines.
const QString kB7Record = "B7=1200,3400,800,2100,255,2,3,0,1,0,1:20,240,1,0,1,0,3,0,0,,0";
const QString kExample =
    "1,Sheet1=3,1:20,240,,XL\r\n"
    "2,B7=1200,3400,800,2100,255,2,3,0,1,0,1:20,240,1,0,1,0,3,0,0,,0\r\n"
    "3,2,1200,800\r\n"
    "3,2,3400,2100\r\n";

// The count of two points in cell B7 of Sheet1.
void MakeExample(THeadlessDrawList& e) {
  // Setting the reference first makes B7 the current cell, so the record and points below go to it
  // and the sheet line names Sheet1.
  e.SetSRC("Sheet1!$B$7");
  TJebCellList& cells = *e.Drawings().celllist();
  cells.SetCellString(kB7Record);
  // A point line is action, x, y; action 2 is a count point, the same daPoint the draw-list tests
  // select.
  cells.pointlist()->Add("2,1200,800");
  cells.pointlist()->Add("2,3400,2100");
}

// Cell addresses in list order, taken as the text before the first '='; for example, "B7=1200,..."
// gives "B7".
QStringList Addresses(const TJebCellList& cells) {
  QStringList out;
  for (int i = 0; i < cells.Count(); ++i) out << cells.Strings(i).section('=', 0, 0);
  return out;
}

// Compares the whole text, so any change to field order, separators or line ends fails here.
TEST(CellDataText, WritesTheExampleByteForByte) {
  Takeoff t;
  MakeExample(t.engine);
  EXPECT_EQ(t.engine.compressDrawing(), kExample);
}

TEST(CellDataText, LoadReadsTheExampleBack) {
  Takeoff t;
  t.engine.Load(kExample);
  TJebCellList& cells = *t.engine.Drawings().getCells(0);
  ASSERT_EQ(cells.Count(), 1);
  EXPECT_EQ(cells.Strings(0), kB7Record);
  EXPECT_EQ(cells.CellIndex(), 0);
  EXPECT_EQ(cells.pointlist()->Text(), "2,1200,800\r\n2,3400,2100\r\n");
  // Load leaves the reference empty, so it is set before writing back; with it set, the output
  // equals the text that was read.
  EXPECT_TRUE(t.engine.SRC().isEmpty());
  t.engine.SetSRC("Sheet1!$B$7");
  EXPECT_EQ(t.engine.compressDrawing(), kExample);
}

TEST(CellDataText, WritesWhatTheCurrentDrawingHolds) {
  Takeoff t;
  t.engine.Drawings().Clear();
  // With no drawings there is no sheet line either, and the output is empty.
  EXPECT_EQ(t.engine.compressDrawing(), "");

  Takeoff empty;
  empty.engine.Drawings().celllist()->Clear();
  // An empty cell list still writes the sheet line, and nothing else.
  EXPECT_EQ(empty.engine.compressDrawing().count("\r\n"), 1);
  EXPECT_TRUE(empty.engine.compressDrawing().startsWith("1,Sheet1="));

  Takeoff noPoints;
  noPoints.engine.Drawings().celllist()->SetFactor(12.8);
  // The fixture's A1 cell without points writes -1 for each bound, and the factor set above
  // appears in both the sheet line and the record.
  EXPECT_EQ(noPoints.engine.compressDrawing(),
            "1,Sheet1=0,,12.8,,XL\r\n2,A1=-1,-1,-1,-1,0,5,0,0,0,0,,12.8,1,0,1,0,0,0,0,,0\r\n");
}

TEST(CellDataText, AppendToTheSameAddressReplacesTheCellWhole) {
  Takeoff t;
  MakeExample(t.engine);
  const QString text = t.engine.compressDrawing();
  // A third point, added after the text was taken, must be gone once the same cell is read back.
  t.engine.Drawings().celllist()->pointlist()->Add("2,1,1");
  AppendCellData(t.engine, text, "B7");
  const TJebCellList& cells = *t.engine.Drawings().celllist();
  // A1 is kept from the fixture; B7 appears once, not twice.
  EXPECT_EQ(Addresses(cells), QStringList({"A1", "B7"}));
  EXPECT_EQ(cells.CellRef(), "B7");
  EXPECT_EQ(cells.pointlist()->Count(), 2);
  EXPECT_EQ(t.engine.compressDrawing(), kExample);
}

TEST(CellDataText, TheTargetAddressWins) {
  Takeoff t;
  MakeExample(t.engine);
  // The target address replaces the text's own B7, so a third cell, D12, is added with B7's
  // fields.
  AppendCellData(t.engine, kExample, "D12");
  TJebCellList& cells = *t.engine.Drawings().celllist();
  EXPECT_EQ(Addresses(cells), QStringList({"A1", "B7", "D12"}));
  EXPECT_EQ(cells.Strings(2), QString(kB7Record).replace("B7=", "D12="));
  EXPECT_EQ(cells.pointlist()->Text(), "2,1200,800\r\n2,3400,2100\r\n");
  // B7 is untouched; a second append replaces D12 instead of adding.
  AppendCellData(t.engine, "1,Sheet1=3,1:20,240,,XL\r\n2,B7=1,2,3,4,0,2,0,0,0,0,1:20,240\r\n3,2,5,5", "D12");
  EXPECT_EQ(Addresses(cells), QStringList({"A1", "B7", "D12"}));
  EXPECT_EQ(cells.pointlist()->Text(), "2,5,5\r\n");
  // findCellInfo returns B7's index 1, and the point list then reports B7's two points, not D12's
  // one.
  EXPECT_EQ(cells.findCellInfo("B7"), 1);
  EXPECT_EQ(cells.pointlist()->Count(), 2);
}

TEST(CellDataText, CellsGoToTheDrawingTheirIndexNames) {
  Takeoff t;
  t.engine.Drawings().AddNewDrawing("Plan A");  // DrawingIndex 1
  t.engine.Drawings().SetDrawingNo(0);
  // The last field of the record names the drawing; 1 is Plan A, added above.
  const QString onPlanA = "1,S=1,,0,,XL\r\n2,C3=-1,-1,-1,-1,0,2,0,0,0,0,,0,1,1\r\n3,2,1,1\r\n";
  AppendCellData(t.engine, onPlanA, "C3");
  EXPECT_EQ(t.engine.Drawings().DrawingNo(), 0);
  EXPECT_EQ(Addresses(*t.engine.Drawings().getCells(1)), QStringList({"C3"}));

  // Drawing 7 does not exist and 'x' is not a number, so both cells land in drawing 0, the current
  // one here.
  const QString unknownDrawing = QString(onPlanA).replace(",1,1\r\n3", ",1,7\r\n3");
  AppendCellData(t.engine, unknownDrawing, "C4");
  AppendCellData(t.engine, QString(onPlanA).replace(",1,1\r\n3", ",1,x\r\n3"), "C5");
  EXPECT_EQ(Addresses(*t.engine.Drawings().getCells(0)), QStringList({"A1", "C4", "C5"}));
}

TEST(CellDataText, AnEmptyBufferDeletesTheCell) {
  Takeoff t;
  MakeExample(t.engine);
  // An address with no cell is passed over without an error.
  AppendCellData(t.engine, "", "Z9");
  // Addresses match regardless of case, so "b7" removes B7.
  AppendCellData(t.engine, "", "b7");
  EXPECT_EQ(Addresses(*t.engine.Drawings().celllist()), QStringList({"A1"}));
}

TEST(CellDataText, SheetScaleAppliesToNewCellsOfAnotherScale) {
  Takeoff t;
  // The sheet's scale 1:50 differs from the record's 1:20, so the new cell takes the sheet's units
  // 2, scale and factor 50 instead of the record's 3 and 240.
  AppendCellData(t.engine, "1,S=2,1:50,50,,XL\r\n" + ("2," + kB7Record), "E1");
  TJebCellList& cells = *t.engine.Drawings().celllist();
  EXPECT_EQ(cells.Units(), 2);
  EXPECT_EQ(cells.Scale(), "1:50");
  EXPECT_EQ(cells.Factor(), 50);
  // A sheet name holding "=" shifts the fields: the units read as 1.
  AppendCellData(t.engine, "1,a=b=3,1:50,50,,XL\r\n" + ("2," + kB7Record), "E2");
  EXPECT_EQ(cells.Units(), 1);
  EXPECT_EQ(cells.Scale(), "1:50");
  // The same scale keeps the cell's own values; replacing never adjusts.
  AppendCellData(t.engine, "1,S=2,1:20,99,,XL\r\n" + ("2," + kB7Record), "E3");
  EXPECT_EQ(cells.Units(), 3);
  EXPECT_EQ(cells.Factor(), 240);
}

TEST(CellDataText, HeaderLinesOlderTextsAndShortLines) {
  Takeoff t;
  // A line starting "0," holds the job and location split on '|'. Blank lines and a bare "5" do
  // not stop the read, and records with no fields still make cells.
  t.engine.Load("0,Job 7|Main Street|x\r\n1,S=1,,0,,XL\r\n\r\n2,A2=\r\n3,2,1,1\r\n\r\n5\r\n2,A3=\r\n3,2,2,2");
  EXPECT_EQ(t.engine.Job(), "Job 7");
  EXPECT_EQ(t.engine.Location(), "Main Street");
  EXPECT_EQ(t.engine.Version(), 1);
  const TJebCellList& cells = *t.engine.Drawings().getCells(0);
  EXPECT_EQ(Addresses(cells), QStringList({"A2", "A3"}));

  Takeoff older;
  // A text whose first line has no number gives no cells, even though a point line follows.
  older.engine.Load("Scale=1/4\"\r\n3,2,1,1");
  EXPECT_EQ(older.engine.Drawings().getCells(0)->Count(), 0);
}

TEST(CellDataText, LongCommentLinesSurviveARoundTrip) {
  Takeoff t;
  const QString comment = "21,0,0," + QString(600, 'w');
  // A comment line with 600 characters of text must come back whole through a write and a read.
  t.engine.CurrentList()->Add(comment);
  const QString text = t.engine.compressDrawing();
  Takeoff other;
  AppendCellData(other.engine, text, "A1");
  EXPECT_EQ(other.engine.CurrentList()->Strings(0), comment);
}

TEST(CellDataText, AFullSizeTextReadsAndWritesBackUnchanged) {
  Takeoff written(taContLine);
  benchmark_cells::FillFullCell(written.engine);
  const QString text = written.engine.compressDrawing();
  // The sheet's line (19 characters) and the cell's (50: no bounds yet, kind 3
  // for a continuous length), then one line of 17 characters per point: every
  // tenth point starts a run (action 1), the others continue it (action 3).
  // 19 + 50 + 1923 x 17 = 32760 characters, the most the spreadsheet keeps.
  QString expected =
      "1,Sheet1=0,,0,,XL\r\n"
      "2,B7=-1,-1,-1,-1,0,3,0,0,0,0,,0,1,0,1,0,0,0,0,,0\r\n";
  // x stays between 12000 and 20999 and y between 24000 and 30999, so every value has five digits
  // and every line is 17 characters; for example, i = 0 gives "3,1,12000,24000".
  for (int i = 0; i < 1923; ++i)
    expected += QString::asprintf("3,%d,%d,%d\r\n", i % 10 == 0 ? 1 : 3, 12000 + i * 7 % 9000, 24000 + i * 13 % 7000);
  EXPECT_EQ(text.size(), benchmark_cells::kDrawingDataLimit);
  EXPECT_EQ(text, expected);

  // Read into the cell it came from (twice: the second replaces the first),
  // into another address, and loaded whole: each writes the same text.
  Takeoff read(taContLine);
  read.engine.SetSRC("Sheet1!$B$7");
  for (int k = 0; k < 2; ++k) AppendCellData(read.engine, text, "B7");
  EXPECT_EQ(read.engine.compressDrawing(), text);
  // Replacing the cell leaves as many lines as the written cell has, not twice as many.
  EXPECT_EQ(read.engine.CurrentList()->Count(), written.engine.CurrentList()->Count());
  AppendCellData(read.engine, text, "C9");
  read.engine.SetSRC("Sheet1!$C$9");
  // Read into C9 and made current, the cell writes the same text under its new address.
  EXPECT_EQ(read.engine.compressDrawing(), QString(text).replace("2,B7=", "2,C9="));
  Takeoff loaded(taContLine);
  loaded.engine.Load(text);
  loaded.engine.SetSRC("Sheet1!$B$7");
  EXPECT_EQ(loaded.engine.compressDrawing(), text);
}

// The area and the continuous length of the current cell.
std::pair<double, double> Measures(THeadlessDrawList& engine) {
  engine.CalcArea(true);
  const double area = engine.digArea();
  engine.CalcContLength();
  return {area, engine.digLength()};
}

// A cell's point lines are decoded as they are read, into a new cell and
// into one they replace: the cell measures as the one its text came from,
// and still does after edits that move lines onto other lines' places.
TEST(CellDataText, ReadPointsMeasureAsTheCellTheyCameFrom) {
  // The lines mix several actions and one fractional y of 1000.5. The read cell must match them
  // action by action and x by x.
  const QStringList lines{"1,1000,1000", "3,5000,1000.5", "6,6000,3000", "7,5000,5000", "3,1000,5000",
                          "4,1000,1000", "5,2000,2000", "3,2500,2000", "3,2500,2500", "4,2000,2000"};
  const QString text = Takeoff(taArea, lines).engine.compressDrawing();
  // replaced already holds a square of its own, which reading into its cell must discard.
  Takeoff fresh(taArea), replaced(taArea, {"1,0,0", "3,7,7", "3,9,0", "4,0,0"});
  AppendCellData(fresh.engine, text, "B7");
  // fresh has no reference set, so ChangeSRC makes B7 current before its points are checked.
  fresh.engine.ChangeSRC("B7");
  replaced.engine.SetSRC("Sheet1!$B$7");
  AppendCellData(replaced.engine, text, "B7");
  for (Takeoff* read : {&fresh, &replaced}) {
    Takeoff written(taArea, lines);
    const TJebPointList& source = *written.engine.CurrentList();
    TJebPointList& points = *read->engine.CurrentList();
    ASSERT_EQ(points.Text(), source.Text());
    for (int i = 0; i < points.Count(); ++i) {
      EXPECT_EQ(points.PointLine(i).Action, source.PointLine(i).Action) << i;
      EXPECT_EQ(points.PointLine(i).Point.X, source.PointLine(i).Point.X) << i;
    }
    EXPECT_EQ(Measures(read->engine), Measures(written.engine));
    points.Delete(0);
    points.Insert(0, "1,1000,1000");
    points.SetStrings(4, "3,1000,6000");
    written.engine.CurrentList()->SetStrings(4, "3,1000,6000");
    EXPECT_EQ(Measures(read->engine), Measures(written.engine));
    // Replacing the last line with an identical one tests the end of the list the same way.
    points.Delete(points.Count() - 1);
    points.Add("4,2000,2000");
    EXPECT_EQ(Measures(read->engine), Measures(written.engine));
  }
}

TEST(CellDataText, FormatErrorNamesTheLineAndKeepsWhatWasRead) {
  struct ErrorCase {
    QString text;
    QString appendCell;
    QString message;
  };
  // In the first case the point line follows a second sheet line, in the third it follows a blank
  // line, and in the second a cell line has no sheet line before it. Each message names the line,
  // counted from 1, the total number of lines, and the cell address taken from the reference,
  // which is blank when the reference is empty.
  const ErrorCase cases[] = {
      {"1,S=1,,0,,XL\r\n2,A2=\r\n3,2,1,1\r\n\r\n1,S=1,,0,,XL\r\n3,2,5,5", "Sheet1!$D$12",
       "Invalid drawing format in cell D12 on line 6 of 6 - \"3,2,5,5\"."},
      {"2,A2=", "", "Invalid drawing format in cell  on line 1 of 1 - \"2,A2=\"."},
      {"1,S=1,,0,,XL\r\n2,A2=\r\n\r\n3,2,1,1", "", "Invalid drawing format in cell  on line 4 of 4 - \"3,2,1,1\"."},
  };
  for (const ErrorCase& c : cases) {
    Takeoff t;
    try {
      AppendCellData(t.engine, c.text, c.appendCell);
      ADD_FAILURE() << "no error for " << c.text.toStdString();
    } catch (const eDrawListException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  Takeoff t;
  // Load fails on the same text but keeps A2, which was read before the bad line.
  EXPECT_THROW(t.engine.Load(cases[0].text), eDrawListException);
  EXPECT_EQ(Addresses(*t.engine.Drawings().getCells(0)), QStringList({"A2"}));
}

}  // namespace
}  // namespace tallyfox
