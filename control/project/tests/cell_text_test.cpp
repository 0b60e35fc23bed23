/*
 * Checks the texts shown for a cell and whether a cell's stored text is taken. IsTallyfoxCell
 * fills TCellOutputs from the stored cell line after a Sheet line, or from the drawing list's
 * current drawing when the text has no marker, and leaves them as they were when it refuses.
 * TallyfoxCellData must agree with that decision on each text.
 */
#include "control/project/cell_text.h"

#include "control/project/drawing_data_text.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Makes the C locale the default while it lives and restores the previous one, so factors print
// with a decimal point whatever the run's locale.
class PointLocale {
 public:
  PointLocale() : saved_(QLocale()) { QLocale::setDefault(QLocale::c()); }
  ~PointLocale() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

TEST(CellTextTest, CellTypeNamesTheFourTakeoffKinds) {
  const std::pair<TTabletAction, const char*> cases[] = {
      {taCount, "Count"}, {taContLine, "Cont. Ln."}, {taSecLine, "Sec. Ln."},
      {taArea, "Area"},   {taNone, "None"},          {taScale, "None"},
  };
  for (const auto& [action, text] : cases) EXPECT_EQ(CellTypeText(action), text);
}

TEST(CellTextTest, ScaleAndFactorTextsShowTheYValuesOnlyWithDualScale) {
  PointLocale point;
  TJebCellInfo cell(1);
  cell.Scale = "1/8\"";
  cell.Factor = 96;
  cell.ScaleY = "1/4\"";
  cell.FactorY = 48;
  EXPECT_EQ(CellScaleText(cell), "1/8\"");
  EXPECT_EQ(FactorStringText(cell), "96.00");
  cell.DualScale = true;
  EXPECT_EQ(CellScaleText(cell), "1/8\"-1/4\"");
  EXPECT_EQ(FactorStringText(cell), "96.00-48.00");
}

TEST(CellTextTest, FactorTextHasTwoDecimalsOfEightSignificantDigits) {
  PointLocale point;
  // A value that fits in eight significant digits keeps two decimals, so 1234567.891 rounds to
  // 1234567.90; 123456789 has nine digits and falls to exponent form with eight.
  const std::pair<double, const char*> cases[] = {
      {0, "0.00"},
      {12.345, "12.35"},
      {1234567.891, "1234567.90"},
      {99999999, "99999999.00"},
      {123456789, "1.2345679E+08"},
      {-2.5, "-2.50"},
  };
  for (const auto& [factor, text] : cases) EXPECT_EQ(FactorText(factor), text) << factor;
}

TEST(CellTextTest, FactorTextUsesTheUsersDecimalSeparator) {
  EXPECT_EQ(FactorText(96), "96,00");  // the tests' locale is German
}

class IsTallyfoxCellTest : public testing::Test {
 protected:
  IsTallyfoxCellTest() {
    drawings.AddNewDrawing("Plan A");
    drawings.SetScale("1:20");
    drawings.SetFactor(240);
  }
  bool Check(const QString& text) { return IsTallyfoxCell(text, {drawings, 2, 1}, out); }

  PointLocale point;
  TJebDrawingList drawings;
  // Outputs start at values no taken text here produces, so a refused text can be seen to leave
  // them alone.
  TCellOutputs out{7, "old", "old", "old", false};
};

// A stored cell line for B7: its sixth field after "=", 5, reads as "Area", and its eleventh and
// twelfth, 1:50 and 600, become the scale and factor texts.
constexpr char kCellLine[] = "2,B7=1200,3400,800,2100,255,5,3,0,1,0,1:50,600,1,1,1,0,2,0,0,,0";

TEST_F(IsTallyfoxCellTest, TextWithoutMarkerIsANewCellWithTheDrawingsDefaults) {
  EXPECT_TRUE(Check(""));
  EXPECT_EQ(out.CellType, "None");
  EXPECT_TRUE(out.NewCell);
  EXPECT_EQ(out.CellScale, "1:20");
  EXPECT_EQ(out.FactorString, "240.00");
  EXPECT_EQ(out.DrawingNo, drawings.AbsoluteToVisible(drawings.DrawingNo()));
}

TEST_F(IsTallyfoxCellTest, XlTagIsTakenWithTheStoredCellsValues) {
  for (const char* breakText : {"\r\n", "\n", "\r"}) {
    // NewCell starts true, so reading false shows that the text set it.
    out = TCellOutputs{7, "old", "old", "old", true};
    const QString text = QString("//Drawing Data//%1\r\n1,Sheet1=2,1:50,600,,XL\r\n  \r\n%2\r\n2,1200,800")
                             .arg(breakText, kCellLine);
    ASSERT_TRUE(Check(text)) << breakText;
    EXPECT_EQ(out.CellType, "Area");
    EXPECT_FALSE(out.NewCell);
    EXPECT_EQ(out.CellScale, "1:50");
    EXPECT_EQ(out.FactorString, "600.00");
    EXPECT_EQ(out.DrawingNo, drawings.AbsoluteToVisible(1));
  }
}

TEST_F(IsTallyfoxCellTest, OtherSourcesAndMalformedTextsAreRefusedWithOutputsUnchanged) {
  // Refused in turn: a Sheet line tagged OS, a Sheet line with no cell line after it, a Sheet line
  // numbered 2, a line numbered 3 where the cell line should be, and an untagged cell line.
  const QString refused[] = {
      QString("//Drawing Data//\r\n1,Sheet1=2,1:50,600,,OS\r\n%1").arg(kCellLine),
      "//Drawing Data//\r\n1,Sheet1=2,1:50,600,,XL",
      QString("//Drawing Data//\r\n2,Sheet1=2,1:50,600,,XL\r\n%1").arg(kCellLine),
      "//Drawing Data//\r\n1,Sheet1=2,1:50,600,,XL\r\n3,1,1",
      // no tag and 24 commas after "="
      "//Drawing Data//\r\n1,Sheet1=2\r\n2,B7=0,0,0,0,0,4,0,0,0,0,s,1,1,1,1,0,2,0,0,,0,,,,",
  };
  for (const QString& text : refused) {
    EXPECT_FALSE(Check(text)) << text.toStdString();
    EXPECT_EQ(out.CellType, "old");
    EXPECT_EQ(out.DrawingNo, 7);
  }
}

TEST_F(IsTallyfoxCellTest, CellDataIsTheStrippedTextOfEveryTextTaken) {
  const QString texts[] = {
      "",
      "no marker\r\n2,B7=1",
      QString("x//Drawing Data//\n1,Sheet1=2,1:50,600,,XL\r\n \t\r\r%1\r3,1,1\n").arg(kCellLine),
      QString("//Drawing Data//\r\n1,Sheet1=2,1:50,600,,OS\r\n%1").arg(kCellLine),
      "//Drawing Data//\r\n1,Sheet1=2,1:50,600,,XL",
  };
  for (const QString& text : texts) {
    TCellOutputs checked;
    const bool taken = IsTallyfoxCell(text, {drawings, 2, 1}, checked);
    const std::optional<QString> data = TallyfoxCellData(text);
    ASSERT_EQ(data.has_value(), taken) << text.toStdString();
    if (taken) {
      EXPECT_EQ(*data, StripDataHeader(text)) << text.toStdString();
      EXPECT_EQ(data->isEmpty(), checked.NewCell) << text.toStdString();
    }
  }
}

// Without the XL tag a cell line is still taken with 25 commas after "=", one more than the
// refused case; its sixth field, 2, reads as "Count".
TEST_F(IsTallyfoxCellTest, UntaggedCellLineWithMoreThan24CommasIsTaken) {
  EXPECT_TRUE(Check("//Drawing Data//\r\n1,Sheet1=2\r\n2,B7=0,0,0,0,0,2,0,0,0,0,s,1,1,1,1,0,2,0,0,,0,,,,,"));
  EXPECT_EQ(out.CellType, "Count");
  EXPECT_EQ(out.CellScale, "s");
}

// Fields are counted from the first "=" only: a later "=" stays inside a field, fields after the
// fifth are ignored, and a line without "=" has no tag.
TEST(SourceTagTest, FifthFieldAfterTheFirstEquals) {
  EXPECT_EQ(SourceTag("1,Sheet=1=3,1:20,240,,XL"), "XL");
  EXPECT_EQ(SourceTag("1,Sheet1=3,1:20,240,,XL,more"), "XL");
  EXPECT_EQ(SourceTag("1,Sheet1"), "");
}

}  // namespace
}  // namespace tallyfox
