/*
 * Tests StringList: splitting text at every kind of line break and writing CR LF back, ownership
 * of attached objects, index checks, in-place SetLines, revisions, the ObjectAs type test and
 * case-blind IndexOf. Lines copies a list's texts into a QStringList, so each test can compare a
 * whole list at once. Tracked counts its live instances through a shared int, which shows when the
 * list destroys an object.
 */
#include "platform/text/string_list.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

QStringList Lines(const StringList& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Strings(i);
  return out;
}

TEST(StringList, TextSplitsAtEveryLineBreakKind) {
  struct Case {
    const char* text;
    QStringList lines;
  };
  // A trailing break ends the last line rather than starting an empty one. CR LF counts as one
  // break, but LF followed by CR is two, with an empty line between them.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      // Breaks in every place of the eight characters searched at once,
      // and control characters beside CR and LF that break nothing.
      {"1234567\r\n12345678\n123456789\r1234567890", {"1234567", "12345678", "123456789", "1234567890"}},
      {"\rabcdefgh\r\n\r\nijklmnopqrstuvw\nx", {"", "abcdefgh", "", "ijklmnopqrstuvw", "x"}},
      {"line one\r\nline two, longer\nthree\rfour", {"line one", "line two, longer", "three", "four"}},
      {"\t\x0b\x0c\x0e\x1f 0123456789abcdef\x0b\r\n", {"\t\x0b\x0c\x0e\x1f 0123456789abcdef\x0b"}},
  };
  // One list is reused across cases, so SetText must drop every line of the previous case.
  StringList list;
  for (const auto& c : cases) {
    list.SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
  // Code units one of whose bytes is a CR or an LF break nothing.
  const QString wide = QString::fromUtf16(u"\u0D0A\u0A0D\u0D0D\u0A0A\u010D\u0D01\u0A00\u000D\u0A0D");
  list.SetText(wide + u'\n');
  EXPECT_EQ(Lines(list), QStringList({wide.first(7), wide.last(1)}));
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
  StringList list;
  list.Add("1,0,0");
  list.Add("");
  list.Add("3,10,0");
  // Every line gets CR LF, the empty one and the last one included, and reading the text back
  // gives the same three lines.
  EXPECT_EQ(list.Text(), QStringLiteral("1,0,0\r\n\r\n3,10,0\r\n"));
  StringList copy;
  copy.SetText(list.Text());
  EXPECT_EQ(Lines(copy), Lines(list));
}

struct Tracked : ListObject {
  explicit Tracked(int* alive) : alive(alive) { ++*alive; }
  ~Tracked() override { --*alive; }
  int* alive;
};

TEST(StringList, OwnsItsObjects) {
  int alive = 0;
  {
    StringList list;
    list.AddObject("a", std::make_unique<Tracked>(&alive));
    list.AddObject("b", std::make_unique<Tracked>(&alive));
    list.InsertObject(0, "c", std::make_unique<Tracked>(&alive));
    EXPECT_EQ(alive, 3);
    // Deleting index 1 removes a and destroys its object.
    list.Delete(1);
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(Lines(list), (QStringList{"c", "b"}));
    // TakeObject leaves the line in place without an object; the object lives until the caller
    // resets it.
    auto taken = list.TakeObject(0);
    EXPECT_EQ(list.Objects(0), nullptr);
    taken.reset();
    EXPECT_EQ(alive, 1);
    StringList copy;
    // Assign copies texts only: alive stays at 1, and the copy's lines have no objects.
    copy.Assign(list);
    EXPECT_EQ(copy.Objects(1), nullptr);
    EXPECT_EQ(alive, 1);
  }
  // Destroying the list destroys the one object it still owned.
  EXPECT_EQ(alive, 0);
}

TEST(StringList, BadIndexRaises) {
  StringList list;
  list.Add("x");
  EXPECT_THROW(list.Strings(1), EStringListError);
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(2, "y"), EStringListError);
  // The message carries the index exactly as passed, 5, although the list has one line.
  try {
    list.Strings(5);
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (5)"));
  }
  // The failed calls above leave the list as it was.
  EXPECT_EQ(Lines(list), QStringList{"x"});
}

// Lines are rewritten in place, so a copy taken before must keep its text.
TEST(StringList, SetLinesReplacesEveryLineAndLeavesCopiesAlone) {
  int alive = 0;
  StringList list;
  list.AddObject("first line", std::make_unique<Tracked>(&alive));
  list.Add("second line");
  list.AddObject("third", std::make_unique<Tracked>(&alive));
  const QString copy = list.Strings(1);
  const QStringView fewer[] = {u"a", u"a much longer line than before"};
  // Two lines replace three: the third line goes, and so do the objects on every replaced line, so
  // no Tracked is left.
  list.SetLines(fewer);
  EXPECT_EQ(Lines(list), (QStringList{"a", "a much longer line than before"}));
  EXPECT_EQ(copy, "second line");
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(list.Objects(0), nullptr);
  const QStringView more[] = {u"x", u"y", u"", u"z"};
  list.SetLines(more);
  EXPECT_EQ(Lines(list), (QStringList{"x", "y", "", "z"}));
  // An empty span removes every line.
  list.SetLines({});
  EXPECT_TRUE(list.IsEmpty());
}

TEST(StringList, RevisionChangesWithEveryEditAndOnlyThen) {
  StringList list, other;
  // Two new lists already differ, since each starts in a range of its own.
  EXPECT_NE(list.Revision(), other.Revision());
  other.Add("b");
  const std::function<void()> edits[] = {
      [&] { list.Add("a"); },         [&] { list.Insert(0, "c"); },    [&] { list.SetStrings(1, "d"); },
      [&] { list.Delete(0); },        [&] { list.Assign(other); },     [&] { list.SetText(u"e\r\nf"); },
      [&] { list.SetLines(std::vector<QStringView>{u"h"}); },
      [&] { list.Clear(); },
  };
  // Each kind of edit must move the revision on and never land on the other list's value.
  for (std::size_t k = 0; k < std::size(edits); ++k) {
    const std::uint64_t before = list.Revision();
    edits[k]();
    EXPECT_NE(list.Revision(), before) << k;
    EXPECT_NE(list.Revision(), other.Revision()) << k;
  }
  list.Add("g");
  const std::uint64_t revision = list.Revision();
  (void)list.Strings(0);
  (void)list.Text();
  // Reads, Reserve and SetObject leave the revision alone; attached objects are not part of what
  // it names.
  list.Reserve(10);
  list.SetObject(0, std::make_unique<ListObject>());
  EXPECT_EQ(list.Revision(), revision);
}

// What was worked out from a freed list must not pass for a list made in
// its place, at whatever revision either stands.
TEST(StringList, ListMadeAfterAnotherNeverTakesUpItsRevisions) {
  std::vector<std::uint64_t> seen;
  auto first = std::make_unique<StringList>();
  seen.push_back(first->Revision());
  // The freed list's revisions are recorded, and none of the second list's first four may match
  // them.
  for (int k = 0; k < 3; ++k) {
    first->Add("a");
    seen.push_back(first->Revision());
  }
  first.reset();
  const auto second = std::make_unique<StringList>();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), second->Revision()), 0) << k;
    second->Add("b");
  }
}

// A list edited through its whole range of revisions goes on in a range of
// its own, never in the range of the list made after it.
TEST(StringList, ListEditedThroughItsRangeNeverTakesUpAnothersRevisions) {
  StringList edited;
  edited.Add("a");
  const StringList next;
  const std::uint64_t nextFirst = next.Revision();
  const QString text = QStringLiteral("a");
  std::uint64_t before = edited.Revision();
  // Runs a full range of 2^24 edits, so edited must draw a new range. The unsigned difference from
  // nextFirst falls below kRevisionRange only for a value inside next's range; values below
  // nextFirst wrap to a huge number.
  for (std::uint64_t k = 0; k < StringList::kRevisionRange; ++k) {
    // Setting the same text still counts as an edit.
    edited.SetStrings(0, text);
    const std::uint64_t revision = edited.Revision();
    ASSERT_NE(revision, before) << k;
    ASSERT_GE(revision - nextFirst, StringList::kRevisionRange) << k;
    before = revision;
  }
}

// ObjectAs accepts only final types.
struct Wanted final : StringList {};
struct Other final : ListObject {};

// A line's object is taken as a type only when it is one, whatever else it
// is: another list, another object, the base list itself, or none.
TEST(StringList, ObjectAsTakesOnlyObjectsOfItsType) {
  StringList list;
  list.AddObject(QStringLiteral("wanted"), std::make_unique<Wanted>());
  list.AddObject(QStringLiteral("other"), std::make_unique<Other>());
  list.AddObject(QStringLiteral("plain list"), std::make_unique<StringList>());
  list.Add(QStringLiteral("none"));
  EXPECT_EQ(ObjectAs<Wanted>(list.Objects(0)), dynamic_cast<Wanted*>(list.Objects(0)));
  EXPECT_NE(ObjectAs<Wanted>(list.Objects(0)), nullptr);
  for (int i = 1; i < list.Count(); ++i) EXPECT_EQ(ObjectAs<Wanted>(list.Objects(i)), nullptr) << i;
  EXPECT_EQ(ObjectAs<Other>(list.Objects(0)), nullptr);
  EXPECT_EQ(ObjectAs<Other>(list.Objects(1)), list.Objects(1));
}

TEST(StringList, IndexOfIgnoresCase) {
  StringList list;
  list.SetText(u"Plan A\r\nplan b\r\nPLAN B\r\n");
  EXPECT_EQ(list.IndexOf(u"PLAN b"), 1);
  EXPECT_EQ(list.IndexOf(u"Plan C"), -1);
}

}  // namespace
}  // namespace tallyfox::text
