/*
 * Tests for TAnnotation, which reads a CRLF-separated text of comma-separated records into
 * comment, arrow and highlight records and writes them back with Text(). The helpers build that
 * text (Lines) and flatten point lists into pairs (Points) so they can be compared. The free tests
 * cover parsing, round trips, truncated and malformed blocks, width clamping, one-point shapes,
 * and geometry through the measuring and point-mapping callbacks. The AnnotationSelection fixture
 * loads one fixed set of records and checks hit testing, change notifications, deletion, and how
 * adding a record clears the selection.
 */
#include "model/records/annotation.h"

#include "model/base/drawn_width.h"
#include "platform/base/exception.h"
#include "platform/text/string_list.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tallyfox {
namespace {

// Font fields placed after the "27,0,0," prefix in comment blocks; the tests rely only on its name
// reading back as Tahoma.
const QString kFont = "1,255,-13,Tahoma,0,0,10,0,0,0,0";

// Ends every line with CRLF, the last one too, so the result matches Text() byte for byte.
QString Lines(std::initializer_list<QString> lines) {
  QString out;
  for (const QString& line : lines) out += line + "\r\n";
  return out;
}

// Reduces points to (X, Y) pairs so whole lists can be compared with one EXPECT_EQ.
std::vector<std::pair<double, double>> Points(const std::vector<TJebRealPoint>& points) {
  std::vector<std::pair<double, double>> out;
  for (const auto& p : points) out.emplace_back(p.X, p.Y);
  return out;
}

// The comment text is everything after the third field, so "First, second" stays one line and is
// not split at its comma; CommentLines reads it back behind a leading 255 and a comma.
TEST(Annotation, CommentKeepsCommasInItsText) {
  TAnnotation a;
  a.SetText(Lines({"20,100,200,1,0", "27,0,0," + kFont, "21,0,0,First, second", "22"}));
  ASSERT_EQ(a.CommentCount(), 1);
  const TCommentInfo& c = a.getCommentInfo(0);
  EXPECT_EQ(c.X, 100);
  EXPECT_EQ(c.Y, 200);
  EXPECT_EQ(c.Width, 1);
  EXPECT_EQ(c.Style, 0);
  EXPECT_EQ(c.Comment, QStringList{"First, second"});
  EXPECT_EQ(c.Font.Name, "Tahoma");
  EXPECT_EQ(a.CommentLines(), "255,First, second\r\n");
}

// Reading and writing every record kind gives back the same text, including the fractional
// coordinates 100.5 and 30.25 and an empty comment line.
TEST(Annotation, EveryKindRoundTrips) {
  const QString text = Lines({
      "20,100.5,200,1,2",
      "27,0,0," + kFont,
      "21,0,0,First, second",
      "21,0,0,",
      "22",
      "28,10,20,3,1,16711935,0,4",
      "29,30.25,40,",
      "29,50,60,",
      "30",
      "8,0,0,2,0,255",
      "9,10,0",
      "10,0,10",
      "11,0,0,4,1,65280",
      "12,10,0",
      "13,10,10",
      "23,1,1,2,0,255",
      "24,2,2,",
      "24,3,3,",
      "25,4,4",
      "31,5,5,2,0,255",
      "32,8,9",
  });
  TAnnotation a;
  a.SetText(text);
  EXPECT_EQ(a.Text(), text);
  EXPECT_EQ(a.ArrowCount(), 1);
  // Four highlights, in text order: the 8 to 10, 11 to 13, 23 to 25 and 31 to 32 blocks; the 28 to
  // 30 block is the only arrow.
  EXPECT_EQ(a.HighlightCount(), 4);
  const TArrowInfo& arrow = a.getArrowInfo(0);
  // The head line gives (10,20) and each 29 line adds one point; the 30 end line adds none, so
  // there are three points.
  EXPECT_EQ(Points(arrow.PointList), (std::vector<std::pair<double, double>>{{10, 20}, {30.25, 40}, {50, 60}}));
  EXPECT_EQ(arrow.Color, 16711935);
  EXPECT_EQ(arrow.AssociatedPosition, 4);
  EXPECT_EQ(a.getHighlightInfo(2).Action, daHighlightStart);
  // Four points: one from the 23 line, two from the 24 lines and one from the 25 line.
  EXPECT_EQ(a.getHighlightInfo(2).PointList.size(), 4u);
  EXPECT_EQ(a.getHighlightInfo(3).Action, daCircleCtr);
}

// Three write-and-read cycles must leave exactly (1,1), (2,2), (3,3); if the closing point were
// duplicated on either side, extra entries would show up here.
TEST(Annotation, StrokeDoesNotGainItsLastPointOnEveryRoundTrip) {
  TAnnotation a;
  a.SetText(Lines({"23,1,1,2,0,255", "24,2,2,", "25,3,3"}));
  for (int round = 0; round < 3; ++round) a.SetText(a.Text());
  EXPECT_EQ(Points(a.getHighlightInfo(0).PointList), (std::vector<std::pair<double, double>>{{1, 1}, {2, 2}, {3, 3}}));
}

// A block that is never closed is dropped, and the start of a new block ends the open one instead
// of being read into it.
TEST(Annotation, TruncatedBlocksAreSkipped) {
  TAnnotation a;
  // An arrow without its end line at the end of the text.
  a.SetText(Lines({"28,0,0,2,0,255,-1,0", "29,5,5,"}));
  EXPECT_EQ(a.ArrowCount(), 0);
  // A comment without its end line does not swallow the arrow after it.
  a.SetText(Lines({"20,1,1,2,0", "21,0,0,lost", "28,0,0,2,0,255,-1,0", "29,5,5,", "30"}));
  EXPECT_EQ(a.CommentCount(), 0);
  ASSERT_EQ(a.ArrowCount(), 1);
  // Two points: the 28 head line and the single 29 line.
  EXPECT_EQ(a.getArrowInfo(0).PointList.size(), 2u);
  // A stroke cut short by a comment.
  a.SetText(Lines({"23,1,1,2,0,255", "24,2,2,", "20,1,1,2,0", "22"}));
  // The stroke is dropped, but the comment that cut it short is still read and closed by its own
  // 22 line.
  EXPECT_EQ(a.HighlightCount(), 0);
  EXPECT_EQ(a.CommentCount(), 1);
}

// Outside blocks, unknown record numbers and a line that is not a record are skipped; a coordinate
// that does not parse falls back to 0, and missing style fields take width 2, colour 255 and
// association -1.
TEST(Annotation, DefaultsAndSkippedLines) {
  TAnnotation a;
  // Inside the stroke, the unknown 5 line is ignored and the block still closes at 25, so the
  // stroke has two points.
  a.SetText(Lines({"3,1,1", "x", "28,abc,5", "2,0,0", "30", "23,7,8", "5,0,0", "25,9,9"}));
  ASSERT_EQ(a.ArrowCount(), 1);
  const TArrowInfo& arrow = a.getArrowInfo(0);
  EXPECT_EQ(arrow.PointList[0].X, 0);
  EXPECT_EQ(arrow.Width, 2);
  EXPECT_EQ(arrow.Color, 255);
  EXPECT_EQ(arrow.Associated, -1);
  ASSERT_EQ(a.HighlightCount(), 1);
  EXPECT_EQ(a.getHighlightInfo(0).PointList.size(), 2u);
}

// Widths beyond what can be drawn are held to it, and none is negative.
TEST(Annotation, WidthsAreHeldToWhatCanBeDrawn) {
  TAnnotation a;
  // The comment's INT_MAX width and the stroke's 1001 are above kMaxLineWidth and are clamped to
  // it; the arrow's INT_MIN width becomes 0.
  a.SetText(Lines({"20,0,0,2147483647,0", "22", "28,0,0,-2147483648,0", "30", "23,0,0,1001,0,255", "25,1,1"}));
  ASSERT_EQ(a.CommentCount(), 1);
  ASSERT_EQ(a.ArrowCount(), 1);
  ASSERT_EQ(a.HighlightCount(), 1);
  EXPECT_EQ(a.getCommentInfo(0).Width, kMaxLineWidth);
  EXPECT_EQ(a.getArrowInfo(0).Width, 0);
  EXPECT_EQ(a.getHighlightInfo(0).Width, kMaxLineWidth);
}

// A non-numeric action field inside an open block throws EConvertError, and the records from the
// earlier SetText are kept, so nothing from the failed text is half loaded.
TEST(Annotation, BadActionInsideABlockRaisesAndKeepsTheRecords) {
  TAnnotation a;
  a.SetText(Lines({"20,1,1,2,0", "22"}));
  try {
    a.SetText(Lines({"28,0,0", "oops,1,1", "30"}));
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'oops' is not a valid integer value");
  }
  EXPECT_EQ(a.CommentCount(), 1);
  EXPECT_EQ(a.ArrowCount(), 0);
}

// A one-point highlight writes that point on both its start line and its end line; an arrow or
// highlight with no points writes nothing.
TEST(Annotation, OnePointShapeAndEmptyRecords) {
  TAnnotation a;
  THighlightInfo dot;
  dot.PointList = {RealPoint(4, 4)};
  a.AddHighlight(dot);
  a.AddArrow(TArrowInfo{});
  a.AddHighlight(THighlightInfo{});
  EXPECT_EQ(a.Text(), Lines({"23,4,4,2,0,255", "25,4,4"}));
  // An index past the arrows throws text::EStringListError and gives no default record.
  EXPECT_THROW(a.getArrowInfo(1), text::EStringListError);
}

// The eight positions run from (Left,Top) down the left side, along the bottom, up the right side
// and back along the top; midpoints are integer halves, e.g. (20 + 41) / 2 = 30 and (10 + 31) / 2
// = 20. A position outside 0 to 7, or a comment that does not exist, gives an empty point.
TEST(Annotation, ArrowStartsOnTheCommentsBox) {
  TAnnotation a;
  TCommentInfo c;
  c.Box = TRect{10, 20, 31, 41};
  a.AddComment(c);
  const TPoint expected[] = {{10, 20}, {10, 30}, {10, 41}, {20, 41}, {31, 41}, {31, 30}, {31, 20}, {20, 20}};
  for (int position = 0; position < 8; ++position) EXPECT_EQ(a.getArrowStart(0, position), expected[position]);
  EXPECT_EQ(a.getArrowStart(0, 8), TPoint{});
  EXPECT_EQ(a.getArrowStart(1, 0), TPoint{});
}

// With no callbacks set, the box is empty; once they are set, the anchor (10,20) maps to (20,40)
// and the measured size 30.5 by 12.5 is added with truncation, giving right 50 and bottom 52.
TEST(Annotation, CommentBoxIsTheMeasuredTextAtTheMappedAnchor) {
  TAnnotation a;
  TCommentInfo c;
  c.X = 10;
  c.Y = 20;
  c.Comment = QStringList{"one", "two"};
  EXPECT_EQ(a.CommentBox(c), TRect{});
  a.OffsetScalePointEvent = [](double x, double y, TPoint& p, const TAnnotation*) { p = {int(x * 2), int(y * 2)}; };
  QString measured;
  a.MeasureTextEvent = [&](const TFontSpec&, const QString& text) {
    measured = text;
    return QSizeF(30.5, 12.5);
  };
  EXPECT_EQ(a.CommentBox(c), (TRect{20, 40, 50, 52}));
  // The measured text is the comment lines joined with CRLF, with no trailing break.
  EXPECT_EQ(measured, "one\r\ntwo");
}

// Two comments, arrows from comment 1, from nothing and from comment 0, and
// a rectangle highlight whose first point is comment 0's anchor.
class AnnotationSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    a.SetText(Lines({"20,10,10,1,0", "27,0,0," + kFont, "21,0,0,First", "22",
                     "20,100,100,1,0", "27,0,0," + kFont, "21,0,0,Second", "22",
                     "28,200,10,1,0,255,1,0", "29,250,10,", "30",
                     "28,300,10,1,0,255,-1,0", "29,350,10,", "30",
                     "28,400,10,1,0,255,0,0", "29,450,10,", "30",
                     "11,10,10,1,0,255", "12,50,10", "13,50,50"}));
    // A point hits a record point when it lies in a square of this half-size around it, edges
    // included: (255,15) is 5 and 5 away from (250,10).
    a.SelectionRadius = 5;
    // Counts notifications and checks that the sender is this fixture's annotation.
    a.OnSelectionChange = [this](TAnnotation* sender) {
      EXPECT_EQ(sender, &a);
      ++changes;
    };
  }
  // Bundles kind, record index and point index so one EXPECT_EQ compares the whole selection.
  std::tuple<TAnnotationSelection, int, int> Selection() const {
    return {a.Selected(), a.SelectedIndex(), a.SelectedPoint()};
  }

  TAnnotation a;
  int changes = 0;
};

// Arrows are tested first, then comments, then highlights: at (12,8) the comment anchor and the
// highlight's first point both lie in the square, and the comment wins.
TEST_F(AnnotationSelection, ArrowsThenCommentsThenHighlightsAreHitInTheSquare) {
  EXPECT_EQ(Selection(), std::tuple(ats_None, -1, -1));
  const struct {
    double x, y;
    TAnnotationSelection kind;
    int index, point;
  } cases[] = {
      {255, 15, ats_Arrow, 0, 1},       // the square's edge is in it
      {12, 8, ats_Comment, 0, 0},       // the comment before the highlight at the same point
      {50, 47, ats_Highlight, 0, 2},
      {345, 6, ats_Arrow, 1, 1},
      {256, 10, ats_None, -1, -1},
      {97, 103, ats_Comment, 1, 0},
  };
  int expectedChanges = 0;
  // Each case selects a different record from the one before, so each call raises exactly one
  // change; (256,10) is 6 from the arrow point and selects nothing.
  for (const auto& c : cases) {
    a.TestSelection(RealPoint(c.x, c.y), RealPoint(0, 0));
    EXPECT_EQ(Selection(), std::tuple(c.kind, c.index, c.point)) << c.x << "," << c.y;
    EXPECT_EQ(changes, ++expectedChanges) << c.x << "," << c.y;
  }
  // The same record again, at another of its points: nothing changes.
  a.TestSelection(RealPoint(255, 10), RealPoint(0, 0));
  // The same arrow, now at its head point 0: the selection keeps point 1 and raises no change.
  a.TestSelection(RealPoint(200, 10), RealPoint(0, 0));
  EXPECT_EQ(Selection(), std::tuple(ats_Arrow, 0, 1));
  EXPECT_EQ(changes, expectedChanges + 1);
  // Clearing the selection raises no notification either.
  a.ClearSelection();
  EXPECT_EQ(Selection(), std::tuple(ats_None, -1, -1));
  EXPECT_EQ(changes, expectedChanges + 1);
}

// Deleting comment 0 also deletes the arrow tied to it and shifts the other arrow's association
// from 1 to 0; the arrow with no comment keeps -1.
TEST_F(AnnotationSelection, DeletingACommentTakesItsArrowsAndRenumbersTheOthers) {
  a.TestSelection(RealPoint(10, 10), RealPoint(0, 0));
  ASSERT_EQ(a.Selected(), ats_Comment);
  a.DeleteSelected();
  EXPECT_EQ(Selection(), std::tuple(ats_None, -1, -1));
  // Two changes: selecting the comment, then the deletion that clears the selection.
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(a.CommentCount(), 1);
  EXPECT_EQ(a.getCommentInfo(0).Comment, QStringList{"Second"});
  ASSERT_EQ(a.ArrowCount(), 2);
  EXPECT_EQ(a.getArrowInfo(0).Associated, 0);  // follows comment "Second"
  EXPECT_EQ(a.getArrowInfo(1).Associated, -1);
  EXPECT_EQ(a.HighlightCount(), 1);

  // The unassociated arrow, then the highlight: each select-and-delete pair adds two changes, so 2
  // + 4 = 6.
  a.TestSelection(RealPoint(350, 10), RealPoint(0, 0));
  a.DeleteSelected();
  a.TestSelection(RealPoint(50, 50), RealPoint(0, 0));
  a.DeleteSelected();
  EXPECT_EQ(a.ArrowCount(), 1);
  EXPECT_EQ(a.HighlightCount(), 0);
  EXPECT_EQ(changes, 6);
  a.DeleteSelected();  // nothing selected
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(a.CommentCount(), 1);
}

// Adding a record of any kind clears the selection and notifies, even when nothing was selected:
// select 1, first add 2, then two more adds reach 4.
TEST_F(AnnotationSelection, AddingARecordClearsTheSelectionAndSaysSo) {
  a.TestSelection(RealPoint(10, 10), RealPoint(0, 0));
  a.AddArrow(TArrowInfo{});
  EXPECT_EQ(Selection(), std::tuple(ats_None, -1, -1));
  EXPECT_EQ(changes, 2);
  a.AddComment(TCommentInfo{});
  a.AddHighlight(THighlightInfo{});
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace tallyfox
