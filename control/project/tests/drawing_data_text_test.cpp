/*
 * Checks the helpers that cut a project data text at its "//Drawing Data//" marker, tidy it into
 * CR LF lines and build it back.
 */
#include "control/project/drawing_data_text.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Data begins after the first line break of any kind following the marker. Text before the marker
// and the rest of its line are dropped, a marker ending the text gives empty data, and a text
// without the exact marker gives no value.
TEST(DrawingDataTextTest, DataStartsAfterTheMarkerLinesBreakWhateverItIs) {
  struct Case {
    QString text;
    std::optional<QString> data;
  } cases[] = {
      {"//Drawing Data//\r\n1,a\r\n2,b", "1,a\r\n2,b"},
      {"//Drawing Data//\n1,a\n2,b", "1,a\n2,b"},
      {"//Drawing Data//\r1,a", "1,a"},
      {"//Drawing Data//\r\n\r\n1,a", "\r\n1,a"},
      {"kept by the add-in\r\n//Drawing Data// rest of line\r\n1,a", "1,a"},
      {"//Drawing Data//", ""},
      {"", std::nullopt},
      {"//Drawing Data/\r\n1,a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAfterMarkerLine(c.text), c.data) << c.text.toStdString();
}

TEST(DrawingDataTextTest, StripDataHeaderDropsBlankLinesAndJoinsWithCrLf) {
  EXPECT_EQ(StripDataHeader("x//Drawing Data//\n1,a\n  \n\n2,b\r\n3,c\r\n"), "1,a\r\n2,b\r\n3,c");
  EXPECT_EQ(StripDataHeader("1,a\r\n2,b"), "");
}

TEST(DrawingDataTextTest, DrawingDataRoundTripsACellDataText) {
  const QString cell =
      "1,Sheet1=3,1:20,240,,XL\r\n"
      "2,B7=1200,3400,800,2100,255,2,3,0,1,0,1:20,240,1,0,1,0,3,0,0,,0\r\n"
      "2,1200,800\r\n2,3400,2100";
  EXPECT_EQ(StripDataHeader(MakeDrawingData(cell)), cell);
}

TEST(DrawingDataTextTest, StripLineBreaksRemovesEveryCrAndLf) {
  EXPECT_EQ(StripLineBreaks("Job\r\nDualScale=1\rx\ny"), "JobDualScale=1xy");
}

}  // namespace
}  // namespace tallyfox
