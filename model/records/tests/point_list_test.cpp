/*
 * Tests `TJebPointList`, a string list whose lines each read "action,x,y", together with a chosen
 * `Index` and a `PointCount`. The tests check that choosing a line decodes it and that setting its
 * action or point rewrites its text. They also check that decoding tolerates any text, and that
 * the decoded copies the list keeps (`PointLine`, `PointLines`) match the text after every kind of
 * edit. The remaining tests cover deleting whole figures through `DeletePoint`, the bounding box
 * from `GetMinMax`, the open-figure count, and `Assign` and `Clear`.
 */
#include "model/records/point_list.h"

#include "model/records/record_errors.h"

#include <QStringList>

#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

void Fill(TJebPointList& list, const QStringList& lines) {
  // Clearing first also resets `Index` to -1 and `PointCount` to 0, as the last test shows.
  list.Clear();
  for (const QString& line : lines) list.Add(line);
}

// Copies the texts into a `QStringList` so whole lists can be compared in one check.
QStringList Lines(const text::StringList& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Strings(i);
  return out;
}

// Action 3 is `daLine` and action 4 is `daClose`.
TEST(PointList, ChoosingALineDecodesItAndSettingRewritesIt) {
  TJebPointList list;
  list.Add("3,1200,850");
  list.SetIndex(0);
  EXPECT_EQ(list.Action(), daLine);
  EXPECT_EQ(list.RealPoint().X, 1200);
  EXPECT_EQ(list.RealPoint().Y, 850);

  list.SetRealPoint(RealPoint(1200.25, 850));
  // A fractional coordinate is written with three decimals ("1200.250"), while a whole one stays
  // bare ("850").
  EXPECT_EQ(list.Strings(0), "3,1200.250,850");
  list.SetAction(daClose);
  EXPECT_EQ(list.Strings(0), "4,1200.250,850");
}

// Decoding never throws. An action that is not a number, or lies outside the known range (99, -1,
// 4294967299, -3), gives `daNone`. A bad coordinate gives 0 for that coordinate alone.
TEST(PointList, LinesDecodeTotally) {
  struct Case {
    const char* line;
    TDrawAction action;
    double x, y;
  };
  // A coordinate is rejected when it has trailing text or spaces ("1 ,2"), a leading "+", or is
  // infinite, NaN or overflows (1e400). Fields after the third are ignored, and a missing field
  // counts as 0.
  const Case cases[] = {
      {"2,10,20,extra,fields", daPoint, 10, 20},
      {"x,10,20", daNone, 10, 20},
      {"99,10,20", daNone, 10, 20},
      {"-1,10,20", daNone, 10, 20},
      {"3,abc,1.5", daLine, 0, 1.5},
      {"3,inf,nan", daLine, 0, 0},
      {"3,1e400,-1e400", daLine, 0, 0},
      {"3,10,20", daLine, 10, 20},
      {"3", daLine, 0, 0},
      {"", daNone, 0, 0},
      {"3,1,5,0", daLine, 1, 5},
      {"3,1 ,2", daLine, 0, 2},
      {"32,-5.125,7", daCircleRad, -5.125, 7},
      // Whole numbers, which are read in one pass, and texts that leave it
      // for the field by field reading.
      {"03,-0,007", daLine, 0, 7},
      {"3,123456789012345,-123456789012345", daLine, 123456789012345, -123456789012345},
      {"3,1234567890123456,1", daLine, 1234567890123456, 1},
      {"4294967299,1,2", daNone, 1, 2},
      {"-3,1,2", daNone, 1, 2},
      {"3,10,20,", daLine, 10, 20},
      {"3,10,20x", daLine, 10, 0},
      {"3,10,", daLine, 10, 0},
      {"3,10", daLine, 10, 0},
      {"3,,5", daLine, 0, 5},
      {",1,2", daNone, 1, 2},
      {"3,-,2", daLine, 0, 2},
      {"3,1-2,2", daLine, 0, 2},
      {"3,+1,2", daLine, 0, 2},
  };
  // Each line is decoded on its own with `ReadPointLineText`, outside any list.
  for (const auto& c : cases) {
    const TPointLine decoded = ReadPointLineText(QString::fromLatin1(c.line));
    EXPECT_EQ(decoded.Action, c.action) << c.line;
    EXPECT_EQ(decoded.Point.X, c.x) << c.line;
    EXPECT_EQ(decoded.Point.Y, c.y) << c.line;
  }
}

// Writing a decoded line back reproduces it. Large values such as "1E15" keep exponent form, and
// fractions keep three decimals.
TEST(PointList, PointLinesRoundTrip) {
  const char* lines[] = {"1,0,0", "3,1234,-850", "3,1234.500,0.125", "10,-2,12", "32,1E15,3.333"};
  for (const char* line : lines) {
    const TPointLine decoded = ReadPointLineText(QString::fromLatin1(line));
    EXPECT_EQ(MakePointLineText(decoded.Action, decoded.Point), QString::fromLatin1(line));
  }
}

// Decoded lines are kept; every way of changing a line's text is seen.
TEST(PointList, KeptDecodedLinesFollowEveryEdit) {
  TJebPointList list;
  Fill(list, {"1,5,6", "3,7,8", "4,9,10"});
  // Checks both `PointLine(i)` and the whole `PointLines()` against a fresh decode of each line's
  // text, and returns the x values.
  auto decodedX = [&list] {
    std::vector<double> xs;
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.PointLine(i).Action, ReadPointLineText(list.Strings(i)).Action) << i;
      xs.push_back(list.PointLine(i).Point.X);
    }
    EXPECT_EQ(list.PointLines().size(), xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(list.PointLines()[i].Point.X, xs[i]) << i;
    return xs;
  };
  EXPECT_EQ(decodedX(), (std::vector<double>{5, 7, 9}));
  list.SetStrings(1, "3,70,8");
  EXPECT_EQ(decodedX(), (std::vector<double>{5, 70, 9}));
  list.Insert(0, "1,1,2");
  EXPECT_EQ(decodedX(), (std::vector<double>{1, 5, 70, 9}));
  list.Delete(2);
  EXPECT_EQ(decodedX(), (std::vector<double>{1, 5, 9}));
  list.SetIndex(2);
  list.SetRealPoint(RealPoint(90.5, 10));
  EXPECT_EQ(decodedX(), (std::vector<double>{1, 5, 90.5}));
  list.SetText(u"2,11,1\r\n2,12,1\r\n");
  EXPECT_EQ(decodedX(), (std::vector<double>{11, 12}));
  TJebPointList other;
  Fill(other, {"2,13,1"});
  list.Assign(other);
  EXPECT_EQ(decodedX(), (std::vector<double>{13}));
  list.SetLines(std::vector<QStringView>{u"2,14,1", u"2,15,1"});
  EXPECT_EQ(decodedX(), (std::vector<double>{14, 15}));
  // `SetLines` leaves no line chosen.
  EXPECT_EQ(list.Index(), -1);
  // Texts of the same length are rewritten where they stand, even after
  // they were decoded.
  const QChar* room = list.Strings(0).constData();
  // Each new line has the same length as the one it replaces, so the line's existing character
  // buffer must be reused. The decoded values must still change.
  list.SetLines(std::vector<QStringView>{u"2,16,1", u"2,17,1"});
  EXPECT_EQ(list.Strings(0).constData(), room);
  EXPECT_EQ(decodedX(), (std::vector<double>{16, 17}));
  list.Clear();
  EXPECT_TRUE(list.PointLines().empty());
  list.Add("x");
  EXPECT_EQ(list.PointLine(0).Action, daNone);
  // Asking for a line past the end throws the string list's error, not the point list's.
  EXPECT_THROW(list.PointLine(1), text::EStringListError);
}

// PointLines alone, asked for after each edit, with no line decoded one by
// one in between: it must find every changed line by itself.
TEST(PointList, AllDecodedLinesFollowEditsBetweenThem) {
  // Several edits between calls to `PointLines()` must all be noticed, including a `SetStrings` on
  // a line that `Add`, `Insert` or `Delete` has just moved.
  TJebPointList list;
  Fill(list, {"1,5,6", "3,7,8", "3,9,10", "4,11,12"});
  const auto xs = [&list] {
    std::vector<double> out;
    for (const TPointLine& line : list.PointLines()) out.push_back(line.Point.X);
    return out;
  };
  EXPECT_EQ(xs(), (std::vector<double>{5, 7, 9, 11}));
  list.SetStrings(2, "3,90,10");
  list.SetStrings(0, "1,50,6");
  EXPECT_EQ(xs(), (std::vector<double>{50, 7, 90, 11}));
  list.Add("3,13,14");
  list.SetStrings(1, "3,70,8");
  EXPECT_EQ(xs(), (std::vector<double>{50, 70, 90, 11, 13}));
  list.Insert(1, "3,60,1");
  EXPECT_EQ(xs(), (std::vector<double>{50, 60, 70, 90, 11, 13}));
  list.Delete(0);
  list.SetStrings(4, "3,15,14");
  EXPECT_EQ(xs(), (std::vector<double>{60, 70, 90, 11, 15}));
  list.Delete(4);
  EXPECT_EQ(xs(), (std::vector<double>{60, 70, 90, 11}));
  // After the deletes, the last line is "4,11,12", so the last decoded action is `daClose`.
  EXPECT_EQ(list.PointLines().back().Action, daClose);
}

// Every line decoded as each line alone decodes.
void ExpectDecodedAsAlone(const TJebPointList& list) {
  // `ASSERT` stops this check when the sizes differ, before the loop indexes past the kept lines.
  ASSERT_EQ(list.PointLines().size(), static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    const TPointLine alone = ReadPointLineText(list.Strings(i));
    const TPointLine& kept = list.PointLines()[static_cast<std::size_t>(i)];
    EXPECT_EQ(kept.Action, alone.Action) << i;
    EXPECT_EQ(kept.Point.X, alone.Point.X) << i;
    EXPECT_EQ(kept.Point.Y, alone.Point.Y) << i;
    EXPECT_EQ(list.PointLine(i).Point.X, alone.Point.X) << i;
  }
}

// Lines read as a whole are decoded as they are read, and kept no copies
// of: every edit after it is still seen, also where a line moves onto the
// place of another.
TEST(PointList, LinesDecodedAsReadFollowEveryEdit) {
  const std::vector<QStringView> read{u"1,5,6", u"", u"3,7.5,8", u"x", u"4,9,10"};
  TJebPointList list(read);
  EXPECT_EQ(Lines(list), QStringList({"1,5,6", "", "3,7.5,8", "x", "4,9,10"}));
  EXPECT_EQ(list.Index(), 0);
  ExpectDecodedAsAlone(list);
  EXPECT_EQ(list.PointLine(2).Point.X, 7.5);
  list.Delete(0);  // the empty line moves onto the first line's place
  ExpectDecodedAsAlone(list);
  EXPECT_EQ(list.PointLine(0).Action, daNone);
  list.SetStrings(2, "3,70,8");
  ExpectDecodedAsAlone(list);
  list.Insert(1, "2,1,1");
  ExpectDecodedAsAlone(list);
  list.Delete(list.Count() - 1);
  ExpectDecodedAsAlone(list);
  list.SetLines(read);
  ExpectDecodedAsAlone(list);
  list.SetIndex(4);
  list.SetRealPoint(RealPoint(90, 10));
  ExpectDecodedAsAlone(list);
  EXPECT_EQ(list.PointLines().back().Point.X, 90);
  // An empty `SetLines` leaves no decoded lines behind.
  list.SetLines({});
  EXPECT_TRUE(list.PointLines().empty());
  // A list read whole whose lines are all deleted decodes none.
  const std::vector<QStringView> one{u"8,0,0,"};
  TJebPointList emptied(one);
  emptied.Delete(0);
  EXPECT_TRUE(emptied.PointLines().empty());
}

// `SetIndex` accepts -1 up to `Count() - 1`. Any other value throws `eCellRefException` with this
// message and keeps the old index.
TEST(PointList, IndexAcceptsMinusOneToTheLastLine) {
  TJebPointList list;
  Fill(list, {"1,5,6", "3,7,8"});
  list.SetIndex(1);
  try {
    list.SetIndex(2);
    FAIL() << "no error";
  } catch (const eCellRefException& e) {
    EXPECT_EQ(e.Message(), "Invalid Point List index");
  }
  EXPECT_THROW(list.SetIndex(-2), eCellRefException);
  EXPECT_EQ(list.Index(), 1);
  list.SetIndex(-1);
  // After `SetIndex(-1)`, reading still gives `daLine` and x 7, the values of "3,7,8".
  EXPECT_EQ(list.Action(), daLine);
  EXPECT_EQ(list.RealPoint().X, 7);
}

TEST(PointList, SettingWithoutAChosenLineChangesNothing) {
  // A fresh list has `Index` 0 even though it holds no line. Setting then adds no line and changes
  // nothing.
  TJebPointList fresh;  // Index 0 on an empty list
  EXPECT_EQ(fresh.Index(), 0);
  fresh.SetAction(daLine);
  fresh.SetRealPoint(RealPoint(4, 5));
  EXPECT_EQ(fresh.Count(), 0);
  EXPECT_EQ(fresh.Action(), daNone);
  EXPECT_EQ(fresh.RealPoint().X, 0);

  TJebPointList list;
  Fill(list, {"1,5,6"});
  // With `Index` -1, setting leaves the text untouched.
  list.SetIndex(-1);
  list.SetAction(daLine);
  list.SetRealPoint(RealPoint(4, 5));
  EXPECT_EQ(Lines(list), QStringList{"1,5,6"});
}

TEST(PointList, FiguresAreFoundAndDeletedWhole) {
  TJebPointList list;
  // Actions 1, 3, 3, 4 (start, line, line, close) make one figure, and action 2 is a separate
  // point.
  Fill(list, {"1,0,0", "3,10,0", "3,10,10", "4,0,10", "2,5,5"});
  // `findFirst` and `findLast` search from the given line without moving `Index`.
  EXPECT_EQ(list.findFirst(2), 0);
  EXPECT_EQ(list.Index(), 2);
  EXPECT_EQ(list.findLast(2), 3);
  EXPECT_EQ(list.Index(), 2);
  list.SetPointCount(4);
  // Deleting from any line of the figure removes all four lines. `PointCount` goes from 4 to 0,
  // one less for each deleted line.
  list.DeletePoint(2);
  EXPECT_EQ(Lines(list), QStringList{"2,5,5"});
  EXPECT_EQ(list.PointCount(), 0);
  // Here `PointCount` is already 0 and stays 0 after the point is deleted.
  list.DeletePoint(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.PointCount(), 0);  // never below 0
}

TEST(PointList, CountedPointDeletesAloneAndCountsDown) {
  TJebPointList list;
  // Actions 2 and 26 are single lines, so `DeletePoint` removes just the chosen one and lowers the
  // count by one.
  Fill(list, {"2,1,1", "2,2,2", "26,3,3"});
  list.SetPointCount(3);
  list.DeletePoint(1);
  EXPECT_EQ(Lines(list), (QStringList{"2,1,1", "26,3,3"}));
  EXPECT_EQ(list.PointCount(), 2);
}

TEST(PointList, FigureAtTheEndStopsBeforeTheNextRunsFirstPoint) {
  TJebPointList list;
  // Without a close line, the figure ends at the line before the next line with action 1.
  Fill(list, {"1,0,0", "3,10,0", "3,20,0", "1,50,50"});
  EXPECT_EQ(list.findLast(1), 2);
  list.DeletePoint(1);
  EXPECT_EQ(Lines(list), QStringList{"1,50,50"});
}

TEST(PointList, CirclesDeleteAsThreeLinesFromAnyOfTheirPoints) {
  for (int chosen = 0; chosen < 3; ++chosen) {
    TJebPointList list;
    // Actions 8, 9 and 10 are a circle's three points. Deleting from any of them removes all
    // three.
    Fill(list, {"2,1,1", "8,0,0", "9,10,0", "10,0,10", "2,9,9"});
    list.DeletePoint(chosen + 1);
    EXPECT_EQ(Lines(list), (QStringList{"2,1,1", "2,9,9"})) << chosen;
  }
  TJebPointList truncated;  // a third point at the top removes what there is
  Fill(truncated, {"13,0,0", "2,1,1"});
  truncated.DeletePoint(0);
  EXPECT_EQ(Lines(truncated), QStringList{"2,1,1"});
}

TEST(PointList, PendingStatesAndArrowLinesAreNotDeleted) {
  TJebPointList list;
  // `DeletePoint` leaves lines with actions 28, 29 and 16 in place and keeps the count. An index
  // past the end throws.
  Fill(list, {"28,0,0", "29,1,1", "16,2,2"});
  list.SetPointCount(2);
  for (int i = 0; i < 3; ++i) list.DeletePoint(i);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.PointCount(), 2);
  EXPECT_THROW(list.DeletePoint(3), eCellRefException);
}

TEST(PointList, BoundingBoxOfPointsAndCircles) {
  TJebPointList list;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  list.GetMinMax(minX, minY, maxX, maxY);
  // An empty list reports -1 for all four bounds.
  EXPECT_EQ((std::vector<double>{minX, minY, maxX, maxY}), (std::vector<double>{-1, -1, -1, -1}));

  Fill(list, {"8,0,0", "9,10,0", "10,0,10"});
  list.SetIndex(1);
  list.GetMinMax(minX, minY, maxX, maxY);
  // The circle through (0,0), (10,0) and (0,10) has its centre at (5,5) and a radius of about
  // 7.07. Its bounds round to -2 and 12. Measuring leaves `Index` and the decoded action where
  // they were.
  EXPECT_EQ((std::vector<double>{minX, minY, maxX, maxY}), (std::vector<double>{-2, -2, 12, 12}));
  EXPECT_EQ(list.Index(), 1);
  EXPECT_EQ(list.Action(), daCircle2);

  Fill(list, {"21,0,0,First", "22", "27,5,5"});
  list.GetMinMax(minX, minY, maxX, maxY);
  // Lines with actions 21, 22 and 27 add no point, so the bounds keep their starting values:
  // 2147483647 for the minimum and 0 for the maximum.
  EXPECT_EQ((std::vector<double>{minX, minY, maxX, maxY}), (std::vector<double>{2147483647, 2147483647, 0, 0}));
}

TEST(PointList, CircleWithoutACircleIsAPlainPoint) {
  struct Case {
    QStringList lines;
    std::vector<double> box;  // MinX, MinY, MaxX, MaxY
  };
  // A third circle point with no two points before it, three collinear points, or points too large
  // for integers each count as plain points in the box.
  const Case cases[] = {
      {{"10,30,40"}, {30, 40, 30, 40}},                                  // third point first
      {{"8,0,0", "10,30,40"}, {0, 0, 30, 40}},                           // third point second
      {{"8,0,0", "9,10,10", "10,20,20"}, {0, 0, 20, 20}},                // collinear
      {{"8,0,0", "9,1E15,0", "10,0,1E15"}, {0, 0, 1E15, 1E15}},          // beyond integers
  };
  for (const auto& c : cases) {
    TJebPointList list;
    Fill(list, c.lines);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    list.GetMinMax(minX, minY, maxX, maxY);
    EXPECT_EQ((std::vector<double>{minX, minY, maxX, maxY}), c.box) << c.lines.join(" / ").toStdString();
  }
}

TEST(PointList, CurrentPointCountCountsTheOpenFigure) {
  struct Case {
    QStringList lines;
    int open;
  };
  // The count covers the lines of a figure still open at the end of the list. A closed figure,
  // single points (2) and actions 28 and 29 give 0. In the fourth case, the line with action 6
  // counts as part of the open figure that starts at action 1.
  const Case cases[] = {
      {{}, 0},
      {{"1,0,0", "3,10,0", "4,10,10"}, 0},
      {{"1,0,0", "3,10,0"}, 2},
      {{"2,5,5", "1,0,0", "3,10,0", "6,5,5"}, 3},
      {{"8,0,0", "9,10,0"}, 2},
      {{"2,0,0", "2,1,1"}, 0},
      {{"28,0,0", "29,1,1"}, 0},
  };
  for (const auto& c : cases) {
    TJebPointList list;
    Fill(list, c.lines);
    EXPECT_EQ(list.CurrentPointCount(), c.open) << c.lines.join(" / ").toStdString();
  }
}

// `Assign` copies the lines and the chosen line, but the copy keeps its own `PointCount`.
TEST(PointList, AssignCopiesTheChosenLineButNotTheCount) {
  TJebPointList source;
  Fill(source, {"1,0,0", "3,7,8"});
  source.SetIndex(1);
  source.SetPointCount(2);
  TJebPointList copy;
  copy.SetPointCount(5);
  copy.Assign(source);
  EXPECT_EQ(Lines(copy), Lines(source));
  EXPECT_EQ(copy.Index(), 1);
  EXPECT_EQ(copy.Action(), daLine);
  EXPECT_EQ(copy.RealPoint().Y, 8);
  EXPECT_EQ(copy.PointCount(), 5);

  copy.Clear();
  // `Clear` resets both the index and the count.
  EXPECT_EQ(copy.Index(), -1);
  EXPECT_EQ(copy.PointCount(), 0);
}

}  // namespace
}  // namespace tallyfox
