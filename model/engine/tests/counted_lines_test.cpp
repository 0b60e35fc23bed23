/*
 * Checks that CountedLines gives the number of lines in a point list that are neither comment nor
 * highlighter lines, and that the count it keeps follows the list. After each edit in a sequence,
 * the kept count is compared with a fresh count over every line. A second list must be counted on
 * its own rather than given the first list's count.
 */
#include "model/engine/counted_lines.h"
#include "model/engine/line_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tallyfox {
namespace {

// The reference count: every line walked again, skipping comment and highlighter actions.
int CountedAnew(const TJebPointList& list) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (!IsCommentOrHighlightLine(list.PointLine(i).Action)) ++count;
  return count;
}

// Builds one point line for an action at (x, 2); varying x makes appended lines differ.
QString Line(TDrawAction action, double x = 1) { return MakePointLineText(action, {x, 2}); }

// Each edit in turn, counted after it: the kept count must be what counting
// every line again gives, whether the edit appended lines or changed,
// inserted or removed earlier ones.
TEST(CountedLines, FollowsEveryEditOfTheList) {
  TJebPointList list;
  CountedLines counted;
  const struct {
    const char* edit;
    std::function<void()> apply;
  } edits[] = {
      {"an empty list", [] {}},
      {"a first point", [&] { list.Add(Line(daMove)); }},
      {"points appended", [&] {
         list.Add(Line(daLine));
         list.Add(Line(daLine, 3));
       }},
      {"a comment appended", [&] {
         list.Add(Line(daAnnotateStart));
         list.Add(Line(daAnnotateEnd));
       }},
      {"nothing changed", [] {}},
      {"the last line made a point", [&] { list.SetStrings(list.Count() - 1, Line(daLine, 5)); }},
      {"a point made a highlighter line", [&] { list.SetStrings(1, Line(daHighlightLine)); }},
      {"a highlighter line inserted", [&] { list.Insert(0, Line(daHighlightStart)); }},
      {"a point deleted", [&] { list.Delete(2); }},
      {"the last line deleted, one appended", [&] {
         list.Delete(list.Count() - 1);
         list.Add(Line(daClose));
       }},
      {"two edits between counts", [&] {
         list.Add(Line(daLine));
         // Reading the lines between two appends must not leave the count short of the second
         // append.
         list.PointLines();
         list.Add(Line(daLine, 7));
       }},
      {"the lines replaced", [&] { list.SetText(u"3,0,0\r\n20,1,1\r\n2,5,5\r\n"); }},
      {"cleared", [&] { list.Clear(); }},
      {"a point after the clear", [&] { list.Add(Line(daPoint)); }},
  };
  for (const auto& [edit, apply] : edits) {
    apply();
    EXPECT_EQ(counted.Of(list), CountedAnew(list)) << "after " << edit;
  }
}

// A count kept for one cell's list is not taken for another's.
TEST(CountedLines, CountsAnotherListAnew) {
  TJebPointList first, second;
  for (int i = 0; i < 3; ++i) first.Add(Line(daPoint));
  second.Add(Line(daAnnotateStart));
  second.Add(Line(daPoint));
  CountedLines counted;
  // Three points give 3; in the second list the comment start is not counted, giving 1.
  EXPECT_EQ(counted.Of(first), 3);
  EXPECT_EQ(counted.Of(second), 1);
  first.Add(Line(daPoint));
  // 4 after the append shows that first's count was not replaced by second's.
  EXPECT_EQ(counted.Of(first), 4);
}

}  // namespace
}  // namespace tallyfox
