/*
 * Tests TJebStyleSet on style files written into a temporary directory. They cover how loading
 * drops and renumbers lines, how selecting by index decodes a line, and how saving goes to the
 * file, keeping a custom symbol as -1 in the file and 12 in memory. They also cover the palette,
 * list and menu builders fed from the loaded lines, and running an editor through ExecuteWith. The
 * StyleSet fixture writes the lines, points the set at them and loads, in that order. TwoStyleSets
 * loads one file into two sets, so each save must merge into what the other one wrote, and it
 * collects the conflict messages the second set reports.
 */
#include "model/styles/jeb_style_set.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "model/styles/tests/style_test_support.h"
#include "platform/text/text_file.h"
#include "testsupport/file_bytes.h"

namespace tallyfox {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// The lines a set holds when it has no style file it can read. The tests compare against it after
// loading or saving without a file.
const QStringList kDefaultSet = {"[Default]=0", "  Default=0,0,0,1,2,1"};

class StyleSet : public ::testing::Test {
 protected:
  // Loads the file's lines (joined with CR LF) into the set.
  bool Load(const QStringList& lines) {
    // Every line, the last included, ends in CR LF. The result of LoadStyleSets is returned so
    // tests can check it: true for the full files, false for the short files of
    // AFileOfOneGroupAndOneStyleIsNotRenumbered.
    EXPECT_TRUE(WriteFileBytes(path, (lines.join("\r\n") + "\r\n").toUtf8()));
    set.SetStyleFile(path);
    return set.LoadStyleSets();
  }

  // Members are initialised in declaration order, so dir must come before path, which is built
  // from it. Each test gets its own directory and set.
  QTemporaryDir dir;
  QString path = dir.filePath("styles.sty");
  TJebStyleSet set;
};

// No file set and a path to a file that does not exist both give kDefaultSet. A line added before
// the second load is dropped by it.
TEST_F(StyleSet, WithoutAFileHoldsExactlyTheDefaultSet) {
  EXPECT_TRUE(set.LoadStyleSets());
  EXPECT_EQ(Lines(*set.SetList()), kDefaultSet);
  set.SetStyleFile(dir.filePath("none.sty"));
  set.SetList()->Add("  Extra=1");
  EXPECT_TRUE(set.LoadStyleSets());
  EXPECT_EQ(Lines(*set.SetList()), kDefaultSet);
}

// A named pipe in the style file's place is refused with a message, not
// read (it would block) nor taken for a missing file.
TEST_F(StyleSet, ANamedPipeForAFileIsRefusedWithAMessage) {
  // Creates a FIFO with owner read and write at the style file's path.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  set.SetStyleFile(path);
  // A try block instead of EXPECT_THROW so that the message text can be compared. ADD_FAILURE
  // records the case where nothing was thrown.
  try {
    set.LoadStyleSets();
    ADD_FAILURE() << "the pipe was loaded";
  } catch (const text::EFOpenError& error) {
    EXPECT_EQ(error.Message().toStdString(),
              QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path).toStdString());
  }
}

TEST_F(StyleSet, LoadingDropsLinesThatAreNeitherGroupsNorStyles) {
  // Dropped lines: the blank, the comment, " One blank" with a single leading blank, the
  // unindented "Plain", and both lines without "=". Brick comes back with a trailing comma added.
  EXPECT_TRUE(Load({"[Default]=0", "", "  Default=0,0,0,1,2,1", "; comment", " One blank=1", "Plain=2", "[NoValue]",
                    "  NoValue", "[Walls]=2", "  Brick=255,0,0,1,2,3"}));
  EXPECT_EQ(Lines(*set.SetList()),
            QStringList({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=2", "  Brick=255,0,0,1,2,3,"}));
  // What was dropped is not written back with an edit.
  set.SetList()->SetStrings(3, "  Brick=128,0,0,1,2,3,");
  set.SaveStyleSets();
  EXPECT_EQ(ReadFileBytes(path), "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n[Walls]=2\r\n  Brick=128,0,0,1,2,3,\r\n");
}

TEST_F(StyleSet, RenumbersStyleIndexZeroFromTheThirdLineOn) {
  // The highest style index from the third line on is Block's 9, so the zeros become Brick 10 and
  // Tile 11 in line order. Stud has no index field and takes its position, 5. Brick's "x" becomes
  // 0, and Tile's fields after the index stay.
  EXPECT_TRUE(Load({"[Default]=0", "  Default=0,0,0,1,2,0", "[Walls]=20", "  Brick=255,x,0,1,2,0,3,B",
                    "  Block=1,0,0,1,2,9", "  Stud=1,0,0,1,2", "  Tile=1,0,0,1,2,0,3,,extra"}));
  EXPECT_EQ(Lines(*set.SetList()), QStringList({
                                       "[Default]=0",
                                       "  Default=0,0,0,1,2,0",  // the first two lines take no part
                                       "[Walls]=20",             // group indices do not count
                                       "  Brick=255,0,0,1,2,10,3,B",
                                       "  Block=1,0,0,1,2,9,",
                                       "  Stud=1,0,0,1,2,5,",  // a missing index is the line's position
                                       "  Tile=1,0,0,1,2,11,3,,extra",
                                   }));
}

TEST_F(StyleSet, AFileOfOneGroupAndOneStyleIsNotRenumbered) {
  // In both files the set keeps two or fewer lines. LoadStyleSets returns false and nothing is
  // rewritten: the "x" and the index 0 stay.
  EXPECT_FALSE(Load({"[Only]=0", "  One=7,1,x,1,2,0"}));
  EXPECT_EQ(Lines(*set.SetList()), QStringList({"[Only]=0", "  One=7,1,x,1,2,0"}));
  EXPECT_FALSE(Load({"; only a comment", "  One=7,1,0,1,2,0"}));
  EXPECT_EQ(Lines(*set.SetList()), QStringList({"  One=7,1,0,1,2,0"}));
}

// -1 in the symbol field reads as orskpsCustom. The save writes -1 back while the list keeps 12,
// and a reload still gives a custom symbol.
TEST_F(StyleSet, CustomSymbolSurvivesSaveAndReload) {
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "  Text=255,-1,0,2,1,2,3,AB"});
  set.SetStyleIndex(2);
  EXPECT_EQ(set.PointStyle(), orskpsCustom);
  EXPECT_EQ(set.PointText(), "AB");
  set.SaveStyleSets();
  EXPECT_TRUE(ReadFileBytes(path).endsWith("\r\n  Text=255,-1,0,2,1,2,3,AB\r\n"));
  EXPECT_EQ(set.SetList()->Strings(2), "  Text=255,12,0,2,1,2,3,AB");
  set.LoadStyleSets();
  set.SetStyleIndex(2);
  EXPECT_EQ(set.PointStyle(), orskpsCustom);
}

TEST_F(StyleSet, SelectingDecodesTheFirstLineWithTheIndex) {
  // Brick and Again both carry 7, and the first line with the index wins. Bad's unreadable fields
  // take defaults: colour 0, symbol 99 gives orskpsCross, empty line style 0, width "x" 1, fill
  // "y" 4.
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=2", "  Brick=255,5,3,4,0,7,3,ZZ", "  Again=1,1,1,1,1,7",
        "  Bad=red,99,,x,y,8"});
  set.SetStyleIndex(7);
  EXPECT_EQ(set.StyleName(), "  Brick");
  EXPECT_EQ(set.CurrentStyle(), (TJebStyleInfo{7, 255, orskpsDiamond, 3, 4, 0, "ZZ"}));
  set.SetStyleIndex(8);
  EXPECT_EQ(set.StyleName(), "  Bad");
  EXPECT_EQ(set.CurrentStyle(), (TJebStyleInfo{8, 0, orskpsCross, 0, 1, 4, ""}));

  // An index no line carries selects the default style; a negative one nothing.
  set.SetStyleIndex(42);
  EXPECT_EQ(set.StyleName(), "  Default");
  EXPECT_EQ(set.StyleIndex(), 1);
  EXPECT_EQ(set.FillStyle(), 2);
  set.SetStyleIndex(7);
  set.SetStyleIndex(-1);
  EXPECT_EQ(set.StyleName(), "  Brick");
}

TEST_F(StyleSet, PointTextByIndex) {
  // A style's text is its eighth field; a group's is its third ("[Walls]=2,x,GroupText"). An index
  // with no text or no line gives an empty string.
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=2,x,GroupText", "  Text=0,12,0,1,2,5,3,AB",
        "  None=0,12,0,1,2,6"});
  EXPECT_EQ(set.GetPointText(5), "AB");
  EXPECT_EQ(set.GetPointText(6), "");
  EXPECT_EQ(set.GetPointText(2), "GroupText");
  EXPECT_EQ(set.GetPointText(0), "");
  EXPECT_EQ(set.GetPointText(99), "");
}

// A save with no file neither throws nor keeps the edit: the list goes back to kDefaultSet.
TEST_F(StyleSet, SavingWithoutAStyleFileRestoresTheDefaultSet) {
  set.LoadStyleSets();
  set.SetList()->Add("  Edited=1,0,0,1,2,2");
  EXPECT_NO_THROW(set.SaveStyleSets());
  EXPECT_EQ(Lines(*set.SetList()), kDefaultSet);
}

// With ShareStyles but not AllowWriting, the save reloads from the file instead of writing it. The
// junk line goes, New's index 0 becomes 1, Edited is lost and the file bytes stay.
TEST_F(StyleSet, SharedStylesWithoutWritingAreReloadedCleanAndRenumbered) {
  const QByteArray bytes = "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n; junk\r\n  New=5,0,0,1,2,0\r\n";
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  set.SetStyleFile(path);
  set.ShareStyles = true;
  set.LoadStyleSets();
  set.SetList()->Add("  Edited=1");
  set.SaveStyleSets();
  EXPECT_EQ(Lines(*set.SetList()), QStringList({"[Default]=0", "  Default=0,0,0,1,2,1", "  New=5,0,0,1,2,1,"}));
  EXPECT_EQ(ReadFileBytes(path), bytes);

  // With AllowWriting the renumbered list plus the new line is written out.
  set.AllowWriting = true;
  set.SetList()->Add("  Edited=1");
  set.SaveStyleSets();
  EXPECT_EQ(ReadFileBytes(path), "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n  New=5,0,0,1,2,1,\r\n  Edited=1\r\n");
}

// The folder "gone" does not exist, so creating the file fails. The list still holds 12 for the
// custom symbol.
TEST_F(StyleSet, AFailedSaveKeepsTheSetInMemory) {
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "  Text=255,-1,0,1,2,2,3,AB"});
  set.SetStyleFile(dir.filePath("gone/styles.sty"));
  EXPECT_THROW(set.SaveStyleSets(), text::EFCreateError);
  EXPECT_EQ(set.SetList()->Strings(2), "  Text=255,12,0,1,2,2,3,AB");
}

// Records each callback as one string, so the whole call sequence is checked in a single
// comparison.
struct RecordedPalette : TJebStylePaletteTarget {
  void Clear() override { entries << "clear"; }
  void AddGroup(const QString& name, int index) override { entries << QString("group %1 %2").arg(name).arg(index); }
  void AddStyle(const QString& name, const TJebStyleInfo& s) override {
    entries << QString("style %1 %2 %3,%4,%5,%6,%7,%8")
                   .arg(name)
                   .arg(s.StyleIndex)
                   .arg(s.LineColor)
                   .arg(int(s.PointStyle))
                   .arg(s.LineStyle)
                   .arg(s.LineWidth)
                   .arg(s.FillStyle)
                   .arg(s.PointText);
  }
  void SetPaletteWidth(int width) override { entries << QString("width %1").arg(width); }
  QStringList entries;
};

TEST_F(StyleSet, PaletteTakesDefaultsForMalformedValues) {
  // "[Walls]=x" has no readable index and takes its position, 2. Bad's index "z" likewise becomes
  // 4, and its colour, line style, width and fill take 0, 0, 1 and 4.
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=x", "  Concrete Block Wall=1,2,3,4,5,6"});
  set.SetList()->Add("  Bad=red,12,,x,y,z,3,T");
  RecordedPalette palette;
  // The width is 68 plus the widest caption line times the second argument: 68 + 10 × 7 = 138.
  set.CreatePalette(palette, 7);
  EXPECT_EQ(palette.entries, QStringList({
                                 "clear",
                                 "width 138",  // "Concrete " and "Block Wall": 10 characters
                                 "group [Default] 0",
                                 "style   Default 1 0,0,0,1,2,",
                                 "group [Walls] 2",
                                 "style   Concrete Block Wall 6 1,2,3,4,5,",
                                 "style   Bad 4 0,12,0,1,4,T",
                             }));
  EXPECT_EQ(set.StylePaletteWidth(), 138);
}

TEST_F(StyleSet, PaletteWidthFollowsTheWidestCaptionLine) {
  struct Case {
    QStringList captions;
    int chars;
  };
  // A caption breaks at its last blank within the first half, else at its first blank, and the
  // blank stays on the first part. "Verylongword X" has its only blank at 12 of 14, so the parts
  // are "Verylongword " (13) and "X".
  const Case cases[] = {
      {{"Brick"}, 5},
      {{"A Verylongword"}, 12},    // last blank within the first half
      {{"Verylongword X"}, 13},    // no blank there: the first blank
      {{"Ab Cd Ef", "Tiles"}, 5},  // "Ab " and "Cd Ef"
      {{"Wall", "Concrete"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captions.join('|').toStdString());
    set.SetList()->Clear();
    // The blanks around the caption do not count: "Brick" gives 5.
    for (const QString& caption : c.captions) set.SetList()->Add("  " + caption + " =0");
    RecordedPalette palette;
    set.CreatePalette(palette, 1);
    EXPECT_EQ(set.StylePaletteWidth(), 68 + c.chars);
  }
  set.SetList()->Clear();
  // An empty list makes only the clear call, with no width.
  RecordedPalette empty;
  set.CreatePalette(empty, 1);
  EXPECT_EQ(empty.entries, QStringList({"clear"}));
}

TEST_F(StyleSet, ListHoldsCaptionsWithTheirIndices) {
  // The "[Walls]=x" group again takes its position, 2, as its index.
  Load({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=x", "  Brick=0,0,0,1,2,9"});
  text::StringList list;
  list.Add("old");
  // The old line goes. The captions lose their brackets and indent, and each carries a
  // TStyleListIndex with the line's index.
  set.CreateList(list);
  ASSERT_EQ(Lines(list), QStringList({"Default", "Default", "Walls", "Brick"}));
  const int expected[] = {0, 1, 2, 9};
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(static_cast<TStyleListIndex*>(list.Objects(i))->Value, expected[i]);
}

TEST_F(StyleSet, MenuFlattensTheFirstAndTheDefaultGroup) {
  // The first group, [Main], and the group named Default get no submenu, so their styles stand at
  // the top (parent -1). Walls becomes a submenu with image 0 and tag 2, and its styles point to
  // that entry's place in the vector, 1.
  Load({"[Main]=0", "  Main style=0,0,0,1,2,1", "[Walls]=2", "  Brick=255,0,0,1,2,3", "  Default=9,9,9,9,9,4",
        "[Default]=5", "  Plain=0,0,0,1,2,6", "  Default=16711680,3,2,3,0,7,3,DD"});
  const std::vector<TStyleMenuEntry> entries = set.CreateMenuEntries();
  struct Expected {
    bool submenu;
    const char* caption;
    int image, tag, parent;
  };
  const Expected expected[] = {
      {false, "Main style", 1, 1, -1}, {true, "Walls", 0, 2, -1},  {false, "Brick", 1, 3, 1},
      {false, "Default", 1, 4, 1},     {false, "Plain", 1, 6, -1}, {false, "Default", 1, 7, -1},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].Submenu, expected[i].submenu);
    EXPECT_EQ(entries[i].Caption, expected[i].caption);
    EXPECT_EQ(entries[i].ImageIndex, expected[i].image);
    EXPECT_EQ(entries[i].Tag, expected[i].tag);
    EXPECT_EQ(entries[i].Parent, expected[i].parent);
  }
  // The "Default" style directly in the menu is the default and current style.
  EXPECT_EQ(set.DefaultStyleIndex(), 7);
  EXPECT_EQ(set.DefaultStyle(), (TJebStyleInfo{7, 16711680, orskpsCircle, 2, 3, 0, "DD"}));
  EXPECT_EQ(set.StyleIndex(), 7);
  EXPECT_EQ(set.StyleName(), "  Default");
  set.SetStyleIndex(99);
  EXPECT_EQ(set.StyleName(), "  Default");
  EXPECT_EQ(set.StyleIndex(), 7);
}

TEST_F(StyleSet, ExecuteWithSharingStartsFromTheFileAndKeepsTheListWhenItCannotBeRead) {
  ASSERT_TRUE(Load({"[Default]=0", "  Default=0,0,0,1,2,1", "  Mine=1,0,0,1,2,2"}));
  set.ShareStyles = true;
  set.AllowWriting = true;
  // Someone else saved meanwhile.
  ASSERT_TRUE(WriteFileBytes(path, "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n  Theirs=2,0,0,1,2,3\r\n"));
  QStringList seen;
  // The editor receives the set and a selection to fill in, and returns whether the edit was
  // accepted.
  const auto editor = [&seen](TJebStyleSet& edited, int& selected) {
    seen = Lines(*edited.SetList());
    selected = 3;
    return true;
  };
  EXPECT_TRUE(set.ExecuteWith(editor));
  EXPECT_EQ(seen.last(), "  Theirs=2,0,0,1,2,3,");
  EXPECT_EQ(set.StyleIndex(), 3);

  // A file of two lines cannot be used: the list as it is goes to the editor.
  ASSERT_TRUE(WriteFileBytes(path, "[Default]=0\r\n"));
  EXPECT_TRUE(set.ExecuteWith(editor));
  EXPECT_EQ(seen.last(), "  Theirs=2,0,0,1,2,3,");
  const QByteArray saved = ReadFileBytes(path);

  // Refused edits are neither selected nor saved.
  set.SetStyleIndex(1);
  // A refused edit neither applies its selection nor writes the file.
  EXPECT_FALSE(set.ExecuteWith([](TJebStyleSet&, int& selected) {
    selected = 3;
    return false;
  }));
  EXPECT_EQ(set.StyleIndex(), 1);
  EXPECT_EQ(ReadFileBytes(path), saved);
  EXPECT_FALSE(set.Execute());  // no editor installed
}

TEST_F(StyleSet, AFailedSaveAfterAcceptedEditsIsHandedBackOrRaised) {
  // The folder is missing, so the save after any accepted edit fails.
  set.SetStyleFile(dir.filePath("missing/styles.sty"));
  const auto accept = [](TJebStyleSet& edited, int& selected) {
    edited.SetList()->Add("  New=0,0,0,1,3,5,3,");
    selected = 5;
    return true;
  };
  std::exception_ptr failure;
  // With an exception_ptr the save failure is stored, ExecuteWith still returns true and the
  // selection still changes. Without one it throws EFCreateError.
  EXPECT_TRUE(set.ExecuteWith(accept, &failure));
  EXPECT_TRUE(failure);
  EXPECT_EQ(set.StyleIndex(), 5);
  EXPECT_THROW(set.ExecuteWith(accept), text::EFCreateError);
}

// Two programs on one style set, each with the set as it was when it
// loaded it: each save makes its own edits on the file as the other left it.
class TwoStyleSets : public StyleSet {
 protected:
  // Both sets load kUnchanged from one path. Only other reports conflicts into messages.
  void SetUp() override {
    ASSERT_TRUE(Load(kUnchanged));
    other.SetStyleFile(path);
    ASSERT_TRUE(other.LoadStyleSets());
    other.OnSaveConflict = [this](const QString& message) { messages << message; };
  }
  // Replaces the line of `edited` that starts with `start`.
  static void Edit(TJebStyleSet& edited, const QString& start, const QString& line) {
    for (int i = 0; i < edited.SetList()->Count(); ++i) {
      if (edited.SetList()->Strings(i).startsWith(start)) return edited.SetList()->SetStrings(i, line);
    }
    ADD_FAILURE() << start.toStdString();
  }
  static void Remove(TJebStyleSet& edited, const QString& start) {
    for (int i = 0; i < edited.SetList()->Count(); ++i) {
      if (edited.SetList()->Strings(i).startsWith(start)) return edited.SetList()->Delete(i);
    }
    ADD_FAILURE() << start.toStdString();
  }
  // The file ends in CR LF, so the split leaves an empty last element, which is removed.
  QStringList FileLines() const {
    QStringList lines = QString::fromUtf8(ReadFileBytes(path)).split("\r\n");
    lines.removeLast();
    return lines;
  }

  const QStringList kUnchanged = {"[Demo House]=0",           "  Ground Floor=255,0,0,1,4,1,3,",
                                  "  Outlets=16711680,-1,0,1,4,2,3,Out", "  Walls=32768,4,2,3,7,3,3,",
                                  "[Site]=4",                 "  Fence=0,0,1,1,4,5,3,"};
  TJebStyleSet other;
  QStringList messages;
};

TEST_F(TwoStyleSets, ASaveWithoutEditsWritesNothingAndKeepsTheOthersRename) {
  // This set renames Outlets and saves. The other then rewrites two lines with their own unchanged
  // values, and its save must leave the file byte for byte, with no message.
  Edit(set, "  Outlets", "  Sockets=16711680,12,0,1,4,2,3,Out");
  set.SaveStyleSets();
  const QByteArray renamed = ReadFileBytes(path);
  ASSERT_TRUE(renamed.contains("  Sockets="));
  // The other program rewrites lines as the editor does, with the same values.
  Edit(other, "  Ground Floor", "  Ground Floor=255,0,0,1,4,1,3,");
  Edit(other, "  Fence", "  Fence=0,0,1,1,4,5,3,");
  other.SaveStyleSets();
  EXPECT_EQ(ReadFileBytes(path), renamed);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TwoStyleSets, EachSaveMakesOnlyItsOwnEditsByIdentity) {
  struct Case {
    const char* name;
    std::function<void(TJebStyleSet&)> first, second;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"a rename and an added style",
       [](TJebStyleSet& s) { Edit(s, "  Outlets", "  Sockets=16711680,12,0,1,4,2,3,Out"); },
       [](TJebStyleSet& s) { s.SetList()->Insert(6, "  Gate=0,0,0,1,4,6,3,"); },
       {"[Demo House]=0", "  Ground Floor=255,0,0,1,4,1,3,", "  Sockets=16711680,-1,0,1,4,2,3,Out",
        "  Walls=32768,4,2,3,7,3,3,", "[Site]=4", "  Fence=0,0,1,1,4,5,3,", "  Gate=0,0,0,1,4,6,3,"}},
      {"a changed colour and a deleted style", [](TJebStyleSet& s) { Edit(s, "  Walls", "  Walls=1,4,2,3,7,3,3,"); },
       [](TJebStyleSet& s) { Remove(s, "  Fence"); },
       {"[Demo House]=0", "  Ground Floor=255,0,0,1,4,1,3,", "  Outlets=16711680,-1,0,1,4,2,3,Out",
        "  Walls=1,4,2,3,7,3,3,", "[Site]=4"}},
      {"a style moved to another group beside an added group", [](TJebStyleSet& s) { s.SetList()->Add("[Roof]=6"); },
       [](TJebStyleSet& s) {
         Remove(s, "  Walls");
         s.SetList()->Add("  Walls=32768,4,2,3,7,3,3,");
       },
       {"[Demo House]=0", "  Ground Floor=255,0,0,1,4,1,3,", "  Outlets=16711680,-1,0,1,4,2,3,Out", "[Site]=4",
        "  Fence=0,0,1,1,4,5,3,", "  Walls=32768,4,2,3,7,3,3,", "[Roof]=6"}},
      {"a group moved up with its styles, the other's added style included",
       [](TJebStyleSet& s) { s.SetList()->Add("  Post=0,0,0,1,4,6,3,"); },
       [](TJebStyleSet& s) {
         Remove(s, "[Site]");
         Remove(s, "  Fence");
         s.SetList()->Insert(0, "[Site]=4");
         s.SetList()->Insert(1, "  Fence=0,0,1,1,4,5,3,");
       },
       {"[Site]=4", "  Fence=0,0,1,1,4,5,3,", "  Post=0,0,0,1,4,6,3,", "[Demo House]=0",
        "  Ground Floor=255,0,0,1,4,1,3,", "  Outlets=16711680,-1,0,1,4,2,3,Out", "  Walls=32768,4,2,3,7,3,3,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Load rewrites the file to kUnchanged, and both sets reload it so each case starts from the
    // same state.
    ASSERT_TRUE(Load(kUnchanged));
    ASSERT_TRUE(other.LoadStyleSets());
    c.first(set);
    set.SaveStyleSets();
    c.second(other);
    other.SaveStyleSets();
    EXPECT_EQ(FileLines(), c.expected);
    // The saving set now holds the file as written.
    QStringList inMemory = c.expected;
    // In memory the custom symbol is 12. Only the Outlets or Sockets line holds ",-1,".
    inMemory.replaceInStrings(",-1,", ",12,");
    EXPECT_EQ(Lines(*other.SetList()), inMemory);
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(TwoStyleSets, AStyleBothChangedKeepsTheLaterEditAndSaysSoOnce) {
  // Both sets change Outlets; this set deletes Fence while the other recolours it. The other's
  // later save keeps its own edits: Plugs, and Fence with 255.
  Edit(set, "  Outlets", "  Sockets=16711680,12,0,1,4,2,3,Out");
  Remove(set, "  Fence");
  set.SaveStyleSets();
  Edit(other, "  Outlets", "  Plugs=16711680,12,0,1,4,2,3,Out");
  Edit(other, "  Fence", "  Fence=255,0,1,1,4,5,3,");
  other.SaveStyleSets();
  EXPECT_EQ(FileLines(), QStringList({"[Demo House]=0", "  Ground Floor=255,0,0,1,4,1,3,",
                                      "  Plugs=16711680,-1,0,1,4,2,3,Out", "  Walls=32768,4,2,3,7,3,3,", "[Site]=4",
                                      "  Fence=255,0,1,1,4,5,3,"}));
  // One message names both styles, in file order.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0],
            QString("Another program also changed \"Plugs\", \"Fence\" in %1. The changes made here were kept.").arg(path));
}

}  // namespace
}  // namespace tallyfox
