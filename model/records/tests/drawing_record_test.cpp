/*
 * Tests the text form of a drawing record: a name, an "=", then comma-separated values. The tests
 * cover the text `NewDrawingRecordText` makes and what reading it gives. They check that writing
 * back a read record gives the same text, how one value is read as a flag and another as a
 * DualScale text, and the defaults that malformed or missing values fall back to.
 */
#include "model/records/drawing_record.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(DrawingRecord, NewDrawingRecordReadsItsDefaults) {
  const QString record = NewDrawingRecordText("(none)", 0);
  // The new record holds 18 values after the name, with reals written as "0.0".
  EXPECT_EQ(record, "(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0");
  const TDrawingRecord d = ReadDrawingRecordText(record);
  EXPECT_EQ(d.Name, "(none)");
  EXPECT_EQ(d.DrawingIndex, 0);
  EXPECT_EQ(d.Style, 1);
  EXPECT_EQ(d.Units, 1);
  EXPECT_EQ(d.FillStyle, 4);
  EXPECT_EQ(d.LineWidth, 1);
  EXPECT_FALSE(d.RoundUp);
  EXPECT_FALSE(d.IsDetail);
  EXPECT_EQ(d.Parent, 0);
  EXPECT_FALSE(d.Deleted);
  EXPECT_EQ(d.RecordVersion, 1);
  EXPECT_FALSE(d.DualScale);
  // Writing the record back gives 25 values. Reals lose their ".0", and the values the new text
  // lacked are filled in after the 18th.
  EXPECT_EQ(MakeDrawingRecordText(d), "(none)=0,0,0,0,1,1,,0,0,0,0,0,1,4,0,0,0,0,0,3,,0,0,,0");
}

// The name is everything before the "=", so it may hold commas and quotes, as "Level 2,3,7" does.
// Reals such as "0.25" and "1E-6" are written back in the same form they were read.
TEST(DrawingRecord, FullRecordsRoundTripOnACommaLocale) {
  const QString records[] = {
      "Plan A=5,10,-20,0.25,3,2,1:50,50,1,2,3,255,2,6,1,1,1,2,0,3,B7,1,0.5,1:100,0.5",
      "Level 2,3,7=12,0,0,1E-6,1,1,1/4\",48,0,0,12,-16777208,1,4,0,0,0,-1,1,3,,0,0,,0",
  };
  for (const QString& record : records) EXPECT_EQ(MakeDrawingRecordText(ReadDrawingRecordText(record)), record);
  const TDrawingRecord d = ReadDrawingRecordText(records[0]);
  EXPECT_EQ(d.Skew, 0.25);
  EXPECT_EQ(d.FactorY, 0.5);
  EXPECT_EQ(d.OriginY, -20);
  EXPECT_EQ(d.PointStyle, orskpsCircle);
  EXPECT_TRUE(d.IsDetail);
  EXPECT_EQ(d.Parent, 2);
  EXPECT_EQ(d.LastTakeoffCell, "B7");
}

TEST(DrawingRecord, DualScaleIsTrueOnlyForTheTextOne) {
  struct Case {
    const char* value;
    // In the format text below, `%1` fills values 9, 16 and 22 after the "=". Values 9 and 16 are
    // the two integer flags.
    bool dualScale, flag;  // value 22, and the same text as an integer flag
  };
  // For example, "01" reads as the integer 1, so both flags are true. DualScale stays false
  // because its text is not exactly "1".
  const Case cases[] = {{"1", true, true}, {"01", false, true}, {"2", false, false}, {"", false, false}};
  for (const auto& c : cases) {
    const QString v = QString::fromLatin1(c.value);
    const TDrawingRecord d =
        ReadDrawingRecordText(QString("P=1,0,0,0,1,1,,0,%1,0,0,0,1,4,0,%1,0,-1,0,3,,%1").arg(v));
    EXPECT_EQ(d.DualScale, c.dualScale) << c.value;
    EXPECT_EQ(d.Registered, c.flag) << c.value;
    EXPECT_EQ(d.RoundUp, c.flag) << c.value;
  }
}

TEST(DrawingRecord, MalformedValuesTakeTheirDefaults) {
  // Without an "=", the whole text becomes the name and every value takes its default.
  const TDrawingRecord d = ReadDrawingRecordText("no equals,x,y");
  EXPECT_EQ(d.Name, "no equals,x,y");
  EXPECT_EQ(d.Units, 1);
  EXPECT_EQ(d.FillStyle, 4);
  EXPECT_EQ(d.Parent, -1);
  // Reading "1.5" as value 2, "nan" as value 4 and "inf" as value 8 each gives 0. The value 99 as
  // value 11 gives `orskpsCross`.
  const TDrawingRecord e = ReadDrawingRecordText("P=a,1.5,,nan,,,,inf,,,99");
  EXPECT_EQ(e.DrawingIndex, 0);
  EXPECT_EQ(e.OriginX, 0);
  EXPECT_EQ(e.Skew, 0);
  EXPECT_EQ(e.Factor, 0);
  EXPECT_EQ(e.PointStyle, orskpsCross);
  // `DrawingRecordValue` counts values from 1 after the "=", and a count past the last value gives
  // an empty text.
  EXPECT_EQ(DrawingRecordValue("P=a,b,c", 2), "b");
  EXPECT_EQ(DrawingRecordValue("P=a,b,c", 4), "");
}

}  // namespace
}  // namespace tallyfox
