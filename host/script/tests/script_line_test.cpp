/*
 * Checks ParseScriptLine's splitting and error messages, and ParseScriptValue's typing, against
 * tables of inputs and expected results. The Tokens helper flattens a parsed line to word|arg|...,
 * with "&" marking references and angle brackets around quoted texts, so each case is a single
 * string comparison.
 */
#include "host/script/script_line.h"

#include "host/testing/qt_printers.h"

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

// The tokens of a line, each written back as "text", with "&" and quotes
// marking references and quoted texts.
QString Tokens(const QString& line) {
  const std::optional<ScriptCommand> command = ParseScriptLine(line);
  if (!command) return "(none)";
  QStringList parts{command->word};
  for (const ScriptToken& token : command->arguments) {
    parts.append(QString(token.byReference ? "&" : "") + (token.quoted ? "<" + token.text + ">" : token.text));
  }
  return parts.join('|');
}

TEST(ScriptLineTest, LinesSplitIntoWordsAndTexts) {
  // "open my#book.json" shows that '#' starts a comment only as a line's first non-blank, and the
  // trailing "\r" counts as a blank.
  const std::pair<QString, QString> cases[] = {
      {"", "(none)"},
      {"   \t", "(none)"},
      {"  # member SRC", "(none)"},
      {"quit", "quit"},
      {"  select   Sheet1!A1\tSheet1!$B$2  ", "select|Sheet1!A1|Sheet1!$B$2"},
      {R"(member Load "//Drawing Data//\r\n1,x")", "member|Load|<//Drawing Data//\r\n1,x>"},
      {R"(member X "a \"b\" \\ c" "" &"t" &-1.5 &true)", "member|X|<a \"b\" \\ c>|<>|&<t>|&-1.5|&true"},
      {"open my#book.json", "open|my#book.json"},
      {"member X 1\r", "member|X|1"},
  };
  for (const auto& [line, tokens] : cases) EXPECT_EQ(Tokens(line), tokens) << line.toStdString();
}

TEST(ScriptLineTest, MalformedLinesRaiseWithTheColumn) {
  // Columns are one-based: in member X "open the quote is index 9, reported as column 10.
  const std::pair<QString, QString> cases[] = {
      {R"(member X "open)", "a text without its closing quote at column 10"},
      {R"(member X "ends in \)", "a text without its closing quote at column 10"},
      {R"(member X "\t")", "an unknown escape at column 11"},
      {R"(member X "a"b)", "a blank must follow a quoted text at column 13"},
      {R"(member X a"b")", "a quote inside a word at column 11"},
      {"member X & 1", "\"&\" without a value at column 10"},
      {R"("member" X)", "the line does not begin with a command word"},
      {"&member", "the line does not begin with a command word"},
  };
  for (const auto& [line, message] : cases) {
    try {
      ParseScriptLine(line);
      // Reached only when no exception was raised, which counts as a failure of the case.
      ADD_FAILURE() << line.toStdString();
    } catch (const EScriptSyntaxError& error) {
      EXPECT_EQ(error.Message(), message) << line.toStdString();
    }
  }
}

TEST(ScriptLineTest, ValuesAreIntegersRealsBooleansOrTexts) {
  EXPECT_EQ(ParseScriptValue({"42", false, false}), ScriptValue(qint32{42}));
  // The lowest 32-bit integer is written as -2147483647 - 1 because 2147483648 itself does not
  // fit.
  EXPECT_EQ(ParseScriptValue({"-2147483648", false, false}), ScriptValue(qint32{-2147483647 - 1}));
  EXPECT_EQ(ParseScriptValue({"2.5", false, false}), ScriptValue(2.5));
  EXPECT_EQ(ParseScriptValue({"-0.25e1", false, false}), ScriptValue(-2.5));
  EXPECT_EQ(ParseScriptValue({"true", false, false}), ScriptValue(true));
  // The byReference flag does not change how the value is typed.
  EXPECT_EQ(ParseScriptValue({"false", false, true}), ScriptValue(false));
  // A quoted token stays text even when it reads as a number.
  EXPECT_EQ(ParseScriptValue({"12", true, false}), ScriptValue(QString("12")));
  // "2147483648" overflows 32 bits and, like "1e5", has no '.' to be tried as a real; "nan." has a
  // '.' but is still rejected.
  for (const char* bad : {"2,5", "2147483648", "1e5", "True", "0x10", "inf", "nan.", "abc", ".", "1.2.3"}) {
    EXPECT_THROW(ParseScriptValue({bad, false, false}), EScriptSyntaxError) << bad;
  }
}

}  // namespace
}  // namespace tallyfox::host
