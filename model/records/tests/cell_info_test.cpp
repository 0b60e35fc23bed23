/*
 * Tests for TJebCellInfo, the record of one cell that reads and writes a line of the form
 * address=comma-separated fields. ExtractFromString parses a line according to a version number
 * and returns any text past the last known field; MakeCellInfoString and MakeDefaultString write
 * the record back. Initialize resets the record, and assign copies it together with the point list
 * it owns. The cases fix field order, number formats, defaults for missing or malformed fields,
 * version 1 fill remapping and width clamping.
 */
#include "model/records/cell_info.h"

#include "model/base/drawn_width.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Initialize drops the owned point list and resets the values checked, taking Units from its
// argument; the expected string shows the full default layout with Units in the seventeenth field.
TEST(CellInfo, InitializeGivesTheDefaults) {
  TJebCellInfo info(2);
  info.SetOwnedPointList(std::make_unique<TJebPointList>());
  info.Scale = "1/4\"";
  info.Initialize(3);
  EXPECT_EQ(info.pointlist(), nullptr);
  EXPECT_EQ(info.Units, 3);
  EXPECT_EQ(info.DrawingIndex, 0);
  EXPECT_EQ(info.MinX, -1);
  EXPECT_EQ(info.LineWidth, 1);
  EXPECT_EQ(info.Style, 1);
  EXPECT_TRUE(info.Scale.isEmpty());
  EXPECT_EQ(info.MakeCellInfoString(3), "=-1,-1,-1,-1,0,0,0,0,0,0,,0,1,0,1,0,3,0,0,,0");
}

// MakeDefaultString writes only the first 17 fields and puts 0 in the sixth, the kind field,
// although TabletAction is taArea.
TEST(CellInfo, DefaultStringOfANewCell) {
  TJebCellInfo info(1);
  info.Scale = "1/4\"";
  info.Factor = 48;
  info.TabletAction = taArea;  // a new cell is never of a kind yet
  EXPECT_EQ(info.MakeDefaultString(3, "A1"), "A1=-1,-1,-1,-1,0,0,0,0,0,0,1/4\",48,1,0,1,0,1");

  TJebCellInfo read(2);
  read.DualScale = true;
  read.ScaleY = "x";
  read.FactorY = 3;
  read.ScaleSkew = 1;
  // Reading that short line resets the dual-scale fields it lacks to their defaults, so a reused
  // record carries nothing over, and nothing is left over to return.
  EXPECT_EQ(read.ExtractFromString(3, "A1=-1,-1,-1,-1,0,0,0,0,0,0,1/4\",48,1,0,1,0,1"), "");
  EXPECT_EQ(read.CellRef, "A1");
  EXPECT_EQ(read.Scale, "1/4\"");
  EXPECT_EQ(read.Factor, 48);
  EXPECT_EQ(read.Units, 1);
  EXPECT_FALSE(read.DualScale);
  EXPECT_TRUE(read.ScaleY.isEmpty());
  EXPECT_EQ(read.FactorY, 0);
  EXPECT_EQ(read.ScaleSkew, 0);
}

// Each line must come back identical, so the writer has to reproduce forms such as 13.71, 1E-6,
// -16777208 and an empty address exactly as they were read.
TEST(CellInfo, FullStringRoundTripsOnACommaLocale) {
  const QString lines[] = {
      "B12=100,2500.5,80,900,255,5,3,2,17,4,7/8\",13.71,3,2,11,1,1,1,0.25,1:20,0.5",
      "Sheet2!C3=-1,-1,-1,-1,-16777208,2,12,4,53,0,1:1000,12000,8,0,1,0,3,0,1E-6,,0",
      "=0,0,0,0,0,0,0,0,0,0,,0,1,0,1,0,1,0,0,,0",
  };
  for (const QString& line : lines) {
    TJebCellInfo info(0);
    EXPECT_EQ(info.ExtractFromString(3, line), "");
    EXPECT_EQ(info.MakeCellInfoString(3), line);
  }
  TJebCellInfo info(1);
  info.ExtractFromString(3, lines[0]);
  // The last field is FactorY, the twelfth Factor and the second MaxX.
  EXPECT_EQ(info.FactorY, 0.5);
  EXPECT_EQ(info.Factor, 13.71);
  EXPECT_EQ(info.MaxX, 2500.5);  // extents are reals
  EXPECT_EQ(info.TabletAction, taArea);
  EXPECT_EQ(info.PointStyle, orskpsCircle);
  EXPECT_TRUE(info.RoundUp);
  EXPECT_TRUE(info.DualScale);
  EXPECT_EQ(info.ScaleSkew, 0.25);
}

// Extents are written with a fraction only when they have one: 100 prints as 100 and 2500.5 keeps
// its .5.
TEST(CellInfo, FractionalExtentsReadBack) {
  TJebCellInfo info(1);
  info.MinX = 100;
  info.MaxX = 2500.5;
  info.MinY = 80;
  info.MaxY = 900;
  const QString line = info.MakeCellInfoString(3);
  EXPECT_TRUE(line.startsWith("=100,2500.5,80,900,"));
  TJebCellInfo read(1);
  read.ExtractFromString(3, line);
  EXPECT_EQ(read.MinX, 100);
  EXPECT_EQ(read.MaxX, 2500.5);
  EXPECT_EQ(read.MinY, 80);
  EXPECT_EQ(read.MaxY, 900);
}

// An empty scale field on reading keeps both Scale and Factor as they were, here 12 rather than
// the 48 that was written, while later fields such as LineWidth are still read.
TEST(CellInfo, EmptyScaleKeepsTheScaleAndFactorDecodedBefore) {
  TJebCellInfo info(1);
  info.Factor = 48;
  info.LineWidth = 5;
  const QString line = info.MakeCellInfoString(3);
  EXPECT_TRUE(line.contains(",,48,5,")) << line.toStdString();

  TJebCellInfo read(1);
  read.Scale = "1 1/2\"\"";
  read.Factor = 12;
  read.ExtractFromString(3, line);
  EXPECT_EQ(read.Scale, "1 1/2\"\"");
  EXPECT_EQ(read.Factor, 12);
  EXPECT_EQ(read.LineWidth, 5);
}

// For version 1 the fill style is shifted down by one, and 0 or an unparsable value becomes 52;
// version 3 takes the number as written, or 0 if it does not parse.
TEST(CellInfo, Version1FillStylesAreRemapped) {
  struct Case {
    const char* fill;
    int version1, version3;
  };
  const Case cases[] = {{"0", 52, 0}, {"1", 0, 1}, {"5", 4, 5}, {"53", 52, 53}, {"x", 52, 0}};
  for (const auto& c : cases) {
    const QString line = QString("A1=0,0,0,0,0,2,0,0,%1,0,,0,1").arg(c.fill);
    TJebCellInfo info(1);
    info.ExtractFromString(1, line);
    EXPECT_EQ(info.FillStyle, c.version1) << c.fill;
    info.ExtractFromString(3, line);
    EXPECT_EQ(info.FillStyle, c.version3) << c.fill;
  }
}

// Fields missing at the end go back to their defaults instead of keeping earlier values.
TEST(CellInfo, MissingAndMalformedFieldsTakeTheirDefaults) {
  TJebCellInfo info(2);
  info.DrawingIndex = 4;
  info.Style = 9;
  info.RoundUp = true;
  info.DualScale = true;
  EXPECT_EQ(info.ExtractFromString(3, "A1=1,2,3,4,5,2,0,0,0,0,1\",12,1"), "");
  EXPECT_EQ(info.DrawingIndex, 0);
  EXPECT_EQ(info.Style, 1);
  EXPECT_FALSE(info.RoundUp);
  EXPECT_EQ(info.Units, 1);
  EXPECT_FALSE(info.DualScale);

  info.ExtractFromString(3, "A1=x,1.5.5,,inf,red,99,13,-,,,,,");
  // Malformed or out-of-range fields also take defaults: extents -1, colour 0, kind taNone, point
  // style orskpsCross, width 1.
  EXPECT_EQ(info.MinX, -1);
  EXPECT_EQ(info.MaxX, -1);
  EXPECT_EQ(info.MinY, -1);
  EXPECT_EQ(info.MaxY, -1);
  EXPECT_EQ(info.LineColor, 0);
  EXPECT_EQ(info.TabletAction, taNone);
  EXPECT_EQ(info.PointStyle, orskpsCross);
  EXPECT_EQ(info.LineWidth, 1);

  // A width beyond what can be drawn is held to it.
  info.ExtractFromString(3, "A1=0,0,0,0,0,0,0,0,0,0,,0,2147483647");
  EXPECT_EQ(info.LineWidth, kMaxLineWidth);

  // A line with no "=" is taken whole as the address.
  info.ExtractFromString(3, "no equals sign");
  EXPECT_EQ(info.CellRef, "no equals sign");

  // Text past the last known field is returned untouched as the leftover.
  EXPECT_EQ(info.ExtractFromString(3, "A1=0,0,0,0,0,0,0,0,0,0,,0,1,0,1,0,1,0,0,,0,left,over"), "left,over");
}

// Only the exact text 1 sets RoundUp and DualScale; 2, -1, empty text and words all read as false.
TEST(CellInfo, FlagsAreTrueOnlyForOne) {
  const char* values[] = {"1", "2", "-1", "0", "", "yes"};
  for (const char* v : values) {
    TJebCellInfo info(1);
    info.ExtractFromString(3, QString("A1=0,0,0,0,0,0,0,0,0,0,,0,1,0,1,%1,1,%1").arg(v));
    const bool one = QString(v) == "1";
    EXPECT_EQ(info.RoundUp, one) << v;
    EXPECT_EQ(info.DualScale, one) << v;
  }
}

// assign copies every written value and the StyleModified flag, and gives the copy its own point
// list holding the same lines; a source without points still leaves the copy an empty list rather
// than none.
TEST(CellInfo, AssignCopiesValuesExtentsAndPoints) {
  TJebCellInfo source(1);
  source.ExtractFromString(3, "B2=100,2500.5,80,900,255,5,3,2,17,4,7/8\",13.71,3,2,11,1,1,1,0.25,1:20,0.5");
  auto points = std::make_unique<TJebPointList>();
  points->Add("1,100,80");
  points->Add("4,2500.5,900");
  source.SetOwnedPointList(std::move(points));
  source.StyleModified = true;

  TJebCellInfo copy(2);
  copy.assign(source);
  EXPECT_EQ(copy.MakeCellInfoString(3), source.MakeCellInfoString(3));
  EXPECT_TRUE(copy.StyleModified);
  ASSERT_NE(copy.pointlist(), nullptr);
  EXPECT_NE(copy.pointlist(), source.pointlist());
  EXPECT_EQ(copy.pointlist()->Text(), "1,100,80\r\n4,2500.5,900\r\n");

  TJebCellInfo empty(1);
  copy.assign(empty);
  ASSERT_NE(copy.pointlist(), nullptr);
  EXPECT_EQ(copy.pointlist()->Count(), 0);
}

}  // namespace
}  // namespace tallyfox
