/*
 * Table tests for IniDocument that parse fixed byte strings, read or change them, and compare the
 * values or the exact bytes Bytes returns. The read tests share one sample covering
 * case-insensitive names, shadowed duplicates, quoting, odd names and lines that are not keys. The
 * write cases pair input bytes with an edit and the expected output. Further tests cover untouched
 * bytes, round-tripping of awkward values, UTF-16LE and UTF-8 byte-order marks, and the
 * storable-name checks.
 */
#include "platform/ini/ini_document.h"

#include <QStringList>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace tallyfox::ini {
namespace {

// Each line exercises a rule: padded key and value, a full and a half quote, an empty value, two
// '=' signs, lines with no '=' or no name, a key and a section repeated in other case, names with
// a quote, an ampersand or inner blanks, and a last line without a break.
const QByteArray kSettings =
    "; settings of the control\r\n"
    "[Main]\r\n"
    "Use Styles=1\r\n"
    "  Report Title 1 =  Project:  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"x\r\n"
    "Empty=\r\n"
    "a=b=c\r\n"
    "no equals sign\r\n"
    "=no name\r\n"
    "use styles=2\r\n"
    "[main]\r\n"
    "Other=9\r\n"
    "['CAD Scale Dialog]\r\n"
    "Factor=96\r\n"
    "[Keyboard Shortcuts]\r\n"
    "&Delete Last Point Shortcut=16430\r\n"
    "[ Spaced ]\r\n"
    "k=v";

// value is nullopt where the key must read as absent.
struct ReadCase {
  const char* section;
  const char* key;
  std::optional<QString> value;
};

TEST(IniDocument, ReadsValuesWithProfileSemantics) {
  const IniDocument document = IniDocument::Parse(kSettings);
  // "Half" has only an opening quote, so it keeps it; "Other" lies in the repeated [main], which
  // FindSection never reaches.
  const ReadCase cases[] = {
      {"Main", "Use Styles", "1"},
      {"MAIN", "use STYLES", "1"},  // case-insensitive, first match wins
      {"Main", "Report Title 1", "Project:"},
      {"Main", "Quoted", "  padded  "},
      {"Main", "Single", "x"},
      {"Main", "Half", "\"x"},
      {"Main", "Empty", ""},
      {"Main", "a", "b=c"},
      {"Main", "no equals sign", std::nullopt},
      {"Main", "Other", std::nullopt},  // in the second "[main]", which is shadowed
      {"'CAD Scale Dialog", "Factor", "96"},
      {"Keyboard Shortcuts", "&Delete Last Point Shortcut", "16430"},
      {"Spaced", "k", "v"},
      {"Missing", "k", std::nullopt},
      {"Main", "Missing", std::nullopt},
  };
  // Section and key are streamed on failure to tell the cases apart.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(document.Value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value)
        << c.section << " / " << c.key;
  }
}

TEST(IniDocument, ListsSectionsAndKeysInFileOrder) {
  const IniDocument document = IniDocument::Parse(kSettings);
  // [main] is not listed again because it matches Main without regard to case.
  EXPECT_EQ(document.SectionNames(),
            QStringList({"Main", "'CAD Scale Dialog", "Keyboard Shortcuts", "Spaced"}));
  // The second "use styles" folds into "Use Styles", and "no equals sign" and "=no name" are not
  // keys.
  EXPECT_EQ(document.KeyNames(u"main"),
            QStringList({"Use Styles", "Report Title 1", "Quoted", "Single", "Half", "Empty", "a"}));
  EXPECT_TRUE(document.KeyNames(u"Missing").isEmpty());
  EXPECT_TRUE(document.SectionExists(u"'cad scale dialog"));
}

struct WriteCase {
  const char* name;
  QByteArray before;
  std::function<void(IniDocument&)> change;
  QByteArray after;
};

TEST(IniDocument, WritesOnlyWhatChanges) {
  // Cases cover an in-place rewrite, placement before a blank gap, an empty section, an appended
  // section, a file without a final break, an empty file, and erasing or deleting across names
  // repeated in other case.
  const WriteCase cases[] = {
      {"existing key in place, its case kept", "[A]\r\nx=1\r\ny=2\r\n",
       [](IniDocument& d) { d.SetValue(u"a", u"X", u"5"); }, "[A]\r\nx=5\r\ny=2\r\n"},
      {"new key after the section's last line", "[A]\r\nx=1\r\n\r\n[B]\r\n",
       [](IniDocument& d) { d.SetValue(u"A", u"z", u"3"); }, "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\n"},
      {"new key in an empty section", "[A]\r\n[B]\r\n",
       [](IniDocument& d) { d.SetValue(u"A", u"z", u"3"); }, "[A]\r\nz=3\r\n[B]\r\n"},
      {"new section at the end", "[A]\r\nx=1\r\n",
       [](IniDocument& d) { d.SetValue(u"B", u"k", u"v"); }, "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"no final line break, LF file", "[A]\nx=1",
       [](IniDocument& d) { d.SetValue(u"A", u"y", u"2"); }, "[A]\nx=1\ny=2"},
      {"new file", "", [](IniDocument& d) { d.SetValue(u"Main", u"k", u"v"); }, "[Main]\r\nk=v\r\n"},
      {"odd names", "",
       [](IniDocument& d) { d.SetValue(u"'CAD Scale Dialog", u"&Delete Last Point Shortcut", u"0"); },
       "['CAD Scale Dialog]\r\n&Delete Last Point Shortcut=0\r\n"},
      {"value that would lose its blanks is quoted", "[A]\r\n",
       [](IniDocument& d) { d.SetValue(u"A", u"t", u" Project: "); }, "[A]\r\nt=\" Project: \"\r\n"},
      {"erase every section of the name", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n",
       [](IniDocument& d) { d.EraseSection(u"A"); }, "[B]\r\ny=2\r\n"},
      {"delete a key of one section only", "[A]\r\nx=1\r\n;c\r\nX=2\r\n[B]\r\nx=3\r\n",
       [](IniDocument& d) { d.DeleteKey(u"A", u"x"); }, "[A]\r\n;c\r\n[B]\r\nx=3\r\n"},
  };
  for (const WriteCase& c : cases) {
    IniDocument document = IniDocument::Parse(c.before);
    c.change(document);
    EXPECT_EQ(document.Bytes(), c.after) << c.name;
  }
}

TEST(IniDocument, KeepsUntouchedBytesExactly) {
  // Mixed line breaks, tabs, an invalid UTF-8 byte, comments and text before
  // the first section all survive a change elsewhere.
  const QByteArray before =
      "loose text\n; comment \xff\r[Other]\tx\r\n  Key\t=\t'v'  \n\r\n[Main]\r\nWindowState=0\r\n";
  // The lone CR after the comment and the text after ']' are kept; "Key" is still found in
  // [Other], its tabs and quotes stripped.
  IniDocument document = IniDocument::Parse(before);
  document.SetValue(u"Main", u"WindowState", u"2");
  // Only the changed line may differ from the input.
  QByteArray expected = before;
  expected.replace("WindowState=0", "WindowState=2");
  EXPECT_EQ(document.Bytes(), expected);
  EXPECT_EQ(document.Value(u"other", u"key"), QString("v"));
}

TEST(IniDocument, ValuesReadBackAsWritten) {
  for (const QString& value : {QString(), QString(" a"), QString("\"q\""), QString("'"), QString("x=y"),
                               QString("tab\t"), QString::fromUtf8("Größe ½")}) {
    // Each value is written to a fresh document and parsed back: " a", "q" in quotes and "tab\t"
    // get stored inside quotes, while a lone quote is too short to count as quoted.
    IniDocument document = IniDocument::Parse(IniDocument().Bytes());
    document.SetValue(u"S", u"k", value);
    EXPECT_EQ(IniDocument::Parse(document.Bytes()).Value(u"S", u"k"), value) << value.toStdString();
  }
}

// Copies the string's UTF-16 units as bytes in host order, matching the FF FE mark on a
// little-endian machine.
QByteArray Utf16Le(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST(IniDocument, ReadsAndKeepsUtf16LittleEndian) {
  const QByteArray bom = "\xff\xfe";
  IniDocument document = IniDocument::Parse(bom + Utf16Le(QString::fromUtf8("[Main]\r\nName=Müller\r\n")));
  EXPECT_EQ(document.Value(u"Main", u"Name"), QString::fromUtf8("Müller"));
  document.SetValue(u"Main", u"Units", u"2");
  // The new key takes the file's first line break, CR LF encoded as UTF-16.
  EXPECT_EQ(document.Bytes(), bom + Utf16Le(QString::fromUtf8("[Main]\r\nName=Müller\r\nUnits=2\r\n")));
}

TEST(IniDocument, Utf16FileEndingInHalfACodeUnitStaysAligned) {
  const QByteArray bom = "\xff\xfe";
  // The stray 0x01 is half a unit; it is chopped before new text follows, and the new lines take
  // the file's LF and its missing final break.
  IniDocument document = IniDocument::Parse(bom + Utf16Le("[A]\nk=v") + "\x01");
  document.SetValue(u"B", u"x", u"1");
  EXPECT_EQ(document.Bytes(), bom + Utf16Le("[A]\nk=v\n[B]\nx=1"));
}

TEST(IniDocument, KeepsUtf8ByteOrderMark) {
  IniDocument document = IniDocument::Parse("\xef\xbb\xbf[A]\r\nx=1\r\n");
  EXPECT_EQ(document.Value(u"A", u"x"), QString("1"));
  document.SetValue(u"A", u"x", u"2");
  // The mark is kept apart from the lines and written back in front of them.
  EXPECT_EQ(document.Bytes(), QByteArray("\xef\xbb\xbf[A]\r\nx=2\r\n"));
}

TEST(IniDocument, TellsWhichEntriesCanBeStored) {
  EXPECT_TRUE(IniDocument::IsStorableKey(u"&Delete Last Point Shortcut"));
  EXPECT_TRUE(IniDocument::IsStorableSection(u"'CAD Scale Dialog"));
  // Rejected keys: empty, all blank, holding '=', starting like a section or comment, or holding
  // either break character.
  for (const QString& key : {QString(), QString(" "), QString("a=b"), QString("[x"), QString(";x"),
                             QString("a\rb"), QString("a\nb")}) {
    EXPECT_FALSE(IniDocument::IsStorableKey(key)) << key.toStdString();
  }
  EXPECT_FALSE(IniDocument::IsStorableSection(u"a]b"));
  EXPECT_FALSE(IniDocument::IsStorableSection(u"a\nb"));
  EXPECT_FALSE(IniDocument::IsStorableValue(u"line\r\nbreak"));
  EXPECT_TRUE(IniDocument::IsStorableValue(u"no break"));
}

}  // namespace
}  // namespace tallyfox::ini
