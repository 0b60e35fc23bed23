/*
 * Table-driven tests of the token and tag helpers: each case gives an input, the expected head or
 * value and, for splitters, the tail left behind. The LastToken cases run on QString,
 * std::u16string and QByteArray alike, holding the three variants to one rule.
 */
#include "foundation/strings/jeb_strings.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(JebStrings, NextTokenWalksEveryField) {
  QString s = Q("a,,b");
  EXPECT_EQ(NextComma(s), Q("a"));
  EXPECT_EQ(NextComma(s), Q(""));
  EXPECT_EQ(NextComma(s), Q("b"));
  EXPECT_TRUE(s.isEmpty());
  // Once S is empty further calls keep returning an empty token, so an empty token alone does not
  // mark the end.
  EXPECT_EQ(NextComma(s), Q(""));
  EXPECT_TRUE(s.isEmpty());
}

struct SplitCase {
  const char* text;
  char delim;
  const char* head;
  const char* tail;
};

TEST(JebStrings, NextTokenSplitsAtFirstDelimiter) {
  const SplitCase cases[] = {
      {"", ',', "", ""},          {"abc", ',', "abc", ""},      {"a,", ',', "a", ""},
      {",a", ',', "", "a"},       {"k=v=w", '=', "k", "v=w"},   {"x|y|z", '|', "x", "y|z"},
      {"1.2.3", '.', "1", "2.3"},
  };
  for (const auto& c : cases) {
    QString s = Q(c.text);
    EXPECT_EQ(NextToken(s, QChar::fromLatin1(c.delim)), Q(c.head)) << c.text;
    EXPECT_EQ(s, Q(c.tail)) << c.text;
  }
  // The named forms use their own delimiters.
  QString s = Q("a=b,c|d.e");
  EXPECT_EQ(NextEquals(s), Q("a"));
  EXPECT_EQ(NextComma(s), Q("b"));
  EXPECT_EQ(NextBar(s), Q("c"));
  EXPECT_EQ(NextDot(s), Q("d"));
  EXPECT_EQ(s, Q("e"));
}

// Every variant of LastToken follows one rule; each case runs on all three.
TEST(JebStrings, LastTokenSplitsAtLastDelimiter) {
  const SplitCase cases[] = {
      {"a.b.c", '.', "a.b", "c"}, {"", '.', "", ""},  {"abc", '.', "abc", ""},
      {"a.", '.', "a", ""},       {".a", '.', "", "a"}, {"x,y,z", ',', "x,y", "z"},
  };
  for (const auto& c : cases) {
    QString s = Q(c.text);
    EXPECT_EQ(LastToken(s, QChar::fromLatin1(c.delim)), Q(c.head)) << c.text;
    EXPECT_EQ(s, Q(c.tail)) << c.text;

    std::u16string w = Q(c.text).toStdU16String();
    EXPECT_EQ(LastTokenW(w, char16_t(c.delim)), Q(c.head).toStdU16String()) << c.text;
    EXPECT_EQ(w, Q(c.tail).toStdU16String()) << c.text;

    QByteArray a(c.text);
    EXPECT_EQ(LastTokenA(a, c.delim), QByteArray(c.head)) << c.text;
    EXPECT_EQ(a, QByteArray(c.tail)) << c.text;
  }
  QString s = Q("1,2,3");
  EXPECT_EQ(LastCommaSplit(s), Q("1,2"));
  QByteArray v("4.1.22");
  EXPECT_EQ(LastDotSplitA(v), QByteArray("4.1"));
  EXPECT_EQ(v, QByteArray("22"));
}

// A 5000-character tail is left intact in each kind, which checks that only the head and its
// delimiter are erased.
TEST(JebStrings, LastTokenKeepsALongTailWhole) {
  const QString tail(5000, u'x');
  QString s = Q("head,") + tail;
  EXPECT_EQ(LastCommaSplit(s), Q("head"));
  EXPECT_EQ(s, tail);

  std::u16string w = u"head," + tail.toStdU16String();
  LastTokenW(w, u',');
  EXPECT_EQ(w.size(), 5000u);

  QByteArray a = "head," + QByteArray(5000, 'x');
  LastTokenA(a, ',');
  EXPECT_EQ(a.size(), 5000);
}

TEST(JebStrings, PosA) {
  EXPECT_EQ(PosA("b", "abcb"), 2);
  EXPECT_EQ(PosA("abc", "abc"), 1);
  // An empty Sub gives 0 even though it occurs everywhere.
  EXPECT_EQ(PosA("", "abc"), 0);
  EXPECT_EQ(PosA("a", ""), 0);
  EXPECT_EQ(PosA("abcd", "abc"), 0);
  EXPECT_EQ(PosA("x", "abc"), 0);
}

struct TagCase {
  const char* text;
  const char* value;
};

TEST(JebStrings, ExtractTag) {
  // The value comes from the first opening and first closing tag found, whatever follows them.
  const TagCase cases[] = {
      {"<Code>12</Code>", "12"},
      {"x<Code>12</Code><Code>13</Code>", "12"},
      {"<Code>12", ""},                    // no closing tag
      {"<Code></Code>", ""},               // nothing between the tags
      {"abcdefgh</Code>", ""},             // no opening tag: nothing, not text from a fixed place
      {"</Code><Code>12</Code>", ""},      // the first closing tag comes first
      {"<code>12</code>", ""},             // tags are case-sensitive
      {"<Code>a<b>c</Code>", "a<b>c"},
  };
  for (const auto& c : cases) {
    // The byte and UTF-16 versions must agree on every case.
    EXPECT_EQ(ExtractTag("Code", c.text), QByteArray(c.value)) << c.text;
    EXPECT_EQ(ExtractTagW(u"Code", Q(c.text).toStdU16String()), Q(c.value).toStdU16String()) << c.text;
  }
}

TEST(JebStrings, DropFirstTagStepsToTheNextElement) {
  // Each drop steps past the first closing tag, so repeating it walks a list of elements.
  const TagCase cases[] = {
      {"<F>1</F><F>2</F>", "<F>2</F>"},
      {"<F>1</F>", ""},
      {"<F>1", ""},  // no closing tag: nothing is left to step to
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DropFirstTag("F", c.text), QByteArray(c.value)) << c.text;
}

TEST(JebStrings, ParseNameNumbers) {
  struct Case {
    const char* line;
    const char* name;
    const char* rest;
    int a;
    int b;
  };
  // Rest is cut at the first '=', so a later '=' stays in it; the numbers come from the last two
  // comma fields, and a field that is not an integer gives A 0 or B -1.
  const Case cases[] = {
      {"Plan A,3,7=x", "Plan A", "x", 3, 7},
      {"Plan=x", "Plan", "x", 0, -1},
      {"Plan,5=x", "Plan", "x", 0, 5},
      {"A,B,C,1,2=y=z", "A,B,C", "y=z", 1, 2},
      {"Plan,x,y", "Plan", "", 0, -1},
      {"Plan,,", "Plan", "", 0, -1},
      {"", "", "", 0, -1},
  };
  for (const auto& c : cases) {
    // Outputs start as "old" and 99 so that each case shows all four are overwritten, even for an
    // empty line.
    QString name = Q("old");
    QString rest = Q("old");
    int a = 99;
    int b = 99;
    ParseNameNumbers(Q(c.line), name, rest, a, b);
    EXPECT_EQ(name, Q(c.name)) << c.line;
    EXPECT_EQ(rest, Q(c.rest)) << c.line;
    EXPECT_EQ(a, c.a) << c.line;
    EXPECT_EQ(b, c.b) << c.line;
  }
}

TEST(JebStrings, TrimCRLFRemovesOnePair) {
  const TagCase cases[] = {
      {"a\r\n", "a"}, {"a\r\n\r\n", "a\r\n"}, {"a\n", "a\n"}, {"a\r", "a\r"}, {"\r", "\r"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimCRLF(Q(c.text)), Q(c.value)) << c.text;
}

}  // namespace
}  // namespace tallyfox
