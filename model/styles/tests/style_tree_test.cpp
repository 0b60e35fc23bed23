/*
 * Tests the style tree, which loads a string list of group and style lines into a root with group
 * and style nodes. It edits the tree through a selected node and writes it back with ReloadList.
 * Initialize needs SetList assigned first. The fixture's Load refills the list and reinitializes,
 * and Node addresses a group, or a style within it, by position. The tests cover the written form,
 * defaults for damaged lines, the controls each node enables, adding with fresh indices, moves,
 * deletes, and the texts that captions and custom text refuse.
 */
#include "model/styles/style_tree.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <limits>

#include "model/styles/tests/style_test_support.h"

namespace tallyfox {
namespace {

// Brick's index 9 is the highest here, so new nodes are numbered from 10.
const QStringList kSet = {"[Walls]=0", "  Brick=255,12,1,2,5,9,3,AB", "  Block=65280,1,0,1,2,4,3,",
                          "  Stud=1,2,3,4,5,6,3,", "[Floors]=7", "  Tile=16711680,3,4,8,53,8,3,"};

class StyleTree : public ::testing::Test {
 protected:
  void Load(const QStringList& lines) {
    list.Clear();
    for (const QString& line : lines) list.Add(line);
    tree.SetList = &list;
    tree.Initialize();
  }
  TStyleNode* Node(int group, int style = -1) {
    TStyleNode* g = tree.Root()->Child(group);
    return style < 0 ? g : g->Child(style);
  }
  QStringList Reloaded() {
    tree.ReloadList();
    return Lines(list);
  }

  text::StringList list;
  TStyleTree tree;
};

TEST_F(StyleTree, InitializeWithoutAListRaises) {
  try {
    tree.Initialize();
    FAIL();
  } catch (const eStyleSetException& e) {
    EXPECT_EQ(e.Message(), "StringList not assigned");
  }
}

TEST_F(StyleTree, ReloadListWritesTheTreeInTheFileForm) {
  Load(kSet);
  EXPECT_EQ(tree.Root()->Caption, "Style Sets");
  ASSERT_EQ(tree.Root()->Count(), 2);
  EXPECT_EQ(Node(0)->Caption, "Walls");
  const TStyleNode& brick = *Node(0, 0);
  EXPECT_EQ(brick.Caption, "Brick");
  EXPECT_EQ(brick.PointStyle, 12);
  EXPECT_EQ(brick.PointText, "AB");
  EXPECT_EQ(tree.LastIndex(), 9);
  EXPECT_EQ(Reloaded(), QStringList({"[Walls]=0", "  Brick=255,12,1,2,5,9,3,AB", "  Block=65280,1,0,1,2,4,3,",
                                     "  Stud=1,2,3,4,5,6,3,", "[Floors]=7", "  Tile=16711680,3,4,8,53,8,3,"}));
}

TEST_F(StyleTree, AnyLinesReadWithDefaultsAndWriteBackAsGroupsAndStyles) {
  // Lines without a readable index take their position as their index: Early gets 0, G gets 2, Odd
  // gets 3 and Bare gets 4. Missing line style, width and fill become 0, 1 and 4, as in Early and
  // Bare.
  Load({"  Early=1,2", "plain", "[G]=x", "  Odd=99,15,9,20,60,,3,TOOLONG,extra", "  Bare"});
  // The value after the custom text is the style's identity: it stays.
  EXPECT_EQ(Reloaded(), QStringList({"  Early=1,2,0,1,4,0,3,", "[lai]=1", "[G]=2",
                                     "  Odd=99,15,9,20,60,3,3,TOOLONG,extra", "  Bare=0,0,0,1,4,4,3,"}));
  // A second pass changes nothing.
  const QStringList once = Lines(list);
  // Reinitializing from the written lines must give back the same lines.
  tree.Initialize();
  EXPECT_EQ(Reloaded(), once);
}

TEST_F(StyleTree, NodeStatesFollowTheFixedNodesAndEditing) {
  Load({"[Default]=0", "  Default=0,0,0,1,2,1"});
  struct Case {
    const char* name;
    TStyleNode* node;
    bool allowEdit;
    TStyleNodeStates want;
  };
  const Case cases[] = {
      {"root", tree.Root(), true, {false, false, false, false, false, false, true, false}},
      {"first group", Node(0), true, {true, false, true, false, false, true, true, false}},
      {"first style", Node(0, 0), true, {true, true, true, false, false, true, true, false}},
      {"no editing", Node(0, 0), false, {true, true, true, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    tree.AllowEdit = c.allowEdit;
    tree.Select(c.node);
    const TStyleNodeStates s = tree.States();
    const TStyleNodeStates& w = c.want;
    EXPECT_EQ(std::tie(s.CaptionShown, s.StyleShown, s.CaptionReadOnly, s.DeleteEnabled, s.MoveEnabled, s.AddEnabled,
                       s.PropertiesEnabled, s.ValuesReadOnly),
              std::tie(w.CaptionShown, w.StyleShown, w.CaptionReadOnly, w.DeleteEnabled, w.MoveEnabled, w.AddEnabled,
                       w.PropertiesEnabled, w.ValuesReadOnly))
        << c.name;
  }
  // The root cannot be deleted, though its caption is not a fixed one.
  tree.AllowEdit = true;
  tree.Select(tree.Root());
  // Delete returns null when it is refused and leaves the one group in place.
  EXPECT_EQ(tree.Delete(), nullptr);
  EXPECT_EQ(tree.Root()->Count(), 1);
}

TEST_F(StyleTree, AddingPlacesNewNodesAndNumbersThemAboveTheHighestIndex) {
  Load(kSet);
  tree.Select(Node(1));  // the last group
  // Each addition is numbered above the highest index so far. The first new group gets 10, and
  // after a second group the new styles get 12 and then 13.
  TStyleNode* group = tree.AddGroup();
  ASSERT_EQ(group, Node(2));
  EXPECT_TRUE(group->IsGroup);
  EXPECT_EQ(group->StyleIndex, 10);
  tree.Select(Node(0, 1));  // a style of the first group: the group goes after it
  TStyleNode* second = tree.AddGroup();
  EXPECT_EQ(second, Node(1));

  tree.Select(Node(0));
  TStyleNode* style = tree.AddStyle();
  ASSERT_EQ(style, Node(0, 3));  // at the group's end
  EXPECT_EQ(style->Caption, "New");
  EXPECT_EQ(style->FillStyle, 3);
  EXPECT_EQ(style->LineWidth, 1);
  EXPECT_EQ(style->StyleIndex, 12);
  tree.Select(Node(0, 0));
  TStyleNode* after = tree.AddStyle();
  EXPECT_EQ(after, Node(0, 1));  // right after the selected style
  EXPECT_EQ(tree.StyleIndex(), 13);
  // A selected group reports style index -1.
  tree.Select(Node(0));
  EXPECT_EQ(tree.StyleIndex(), -1);
}

TEST_F(StyleTree, AddingIsRefusedWhenNoIndexIsLeft) {
  // The only style holds the largest int, so no index is left above it.
  Load({"[A]=0", "  S=0,0,0,1,2," + QString::number(std::numeric_limits<int>::max())});
  tree.Select(Node(0));
  EXPECT_THROW(tree.AddStyle(), eStyleSetException);
  EXPECT_EQ(Node(0)->Count(), 1);
}

TEST_F(StyleTree, MovesStayInTheGroupAndSpareTheFixedStyle) {
  Load(kSet);
  tree.Select(Node(0, 1));  // Block, second of the first group
  // Block cannot move above Brick, the first group's first style, and Tile cannot move up out of
  // the top of its own group.
  EXPECT_EQ(tree.MoveUp(), nullptr);
  tree.Select(Node(0, 2));  // Stud
  TStyleNode* moved = tree.MoveUp();
  EXPECT_EQ(moved, Node(0, 1));
  EXPECT_EQ(Node(0, 1)->Caption, "Stud");
  moved = tree.MoveDown();
  EXPECT_EQ(moved, Node(0, 2));
  EXPECT_EQ(tree.MoveDown(), nullptr);  // last of its group
  tree.Select(Node(1, 0));
  EXPECT_EQ(tree.MoveUp(), nullptr);
  Node(0, 2)->PointText = "XYZ";
  tree.Select(Node(0, 2));
  tree.MoveUp();
  // A move carries the node's custom text with it.
  EXPECT_EQ(Node(0, 1)->PointText, "XYZ");

  tree.Select(Node(1));
  // Deleting the last group takes its styles with it and moves the selection to the group before.
  TStyleNode* selected = tree.Delete();
  EXPECT_EQ(selected, Node(0));  // with its styles; the group before takes the selection
  EXPECT_EQ(tree.Root()->Count(), 1);
}

TEST_F(StyleTree, CaptionsAndCustomTextRefuseWhatWouldBreakTheLine) {
  Load(kSet);
  tree.Select(Node(0, 1));
  struct Case {
    QString text;
    bool caption;
    bool refused;
  };
  // Captions refuse "=", LF and CR. Custom text refuses commas and newlines. Texts with "%" pass
  // both checks.
  const Case cases[] = {{"A=B", true, true},   {"A\nB", true, true},  {"A\rB", true, true},  {"A, B", true, false},
                        {"A,B", false, true},  {"A\n", false, true},  {"ABCD", false, false}, {"%1 50%", true, false},
                        {"%2", false, false}};
  for (const Case& c : cases) {
    const QString refusal = c.caption ? tree.EditCaption(c.text) : tree.EditPointText(c.text);
    EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.text.toStdString();
  }
  EXPECT_EQ(Node(0, 1)->Caption, "%1 50%");
  EXPECT_EQ(Node(0, 1)->PointText, "%2");
  // Texts are written as they stand, whatever they hold.
  EXPECT_EQ(Reloaded()[2], "  %1 50%=65280,1,0,1,2,4,3,%2");
  tree.EditCaption("A, B");
  EXPECT_EQ(Reloaded()[2], "  A, B=65280,1,0,1,2,4,3,%2");
}

}  // namespace
}  // namespace tallyfox
