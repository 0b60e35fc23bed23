#include "model/records/drawing_record.h"
#include "takeoff/manager/drawing_names.h"
#include "takeoff/manager/drawing_tree_rows.h"
#include "takeoff/manager/drawing_visibility.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox {
namespace {

// A record as the add-in keeps it: a detail of `parent`, hidden or not.
QString Record(const QString& name, int index, bool detail = false, int parent = -1, bool hidden = false) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = index;
  record.IsDetail = detail;
  record.Parent = parent;
  record.Deleted = hidden;
  return MakeDrawingRecordText(record);
}

// (none), 1 Plan A, 2 Plan B (hidden), 3 Detail 1 of A, 4 Detail 1 of B,
// 5 Detail 2 of A (hidden), 6 Site.
void FillProject(TJebDrawingList& list) {
  list.setDrawingInfo(1, Record("Plan A", 1));
  list.setDrawingInfo(2, Record("Plan B", 2, false, -1, true));
  list.setDrawingInfo(3, Record("Detail 1", 3, true, 1));
  list.setDrawingInfo(4, Record("Detail 1", 4, true, 2));
  list.setDrawingInfo(5, Record("Detail 2", 5, true, 1, true));
  list.setDrawingInfo(6, Record("Site", 6));
}

struct Row {
  int drawingNo;
  bool detail;
  int image;
};

void ExpectRows(const std::vector<TDrawingTreeRow>& rows, const std::vector<Row>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].DrawingNo, expected[i].drawingNo);
    EXPECT_EQ(rows[i].IsDetail, expected[i].detail);
    EXPECT_EQ(rows[i].ImageIndex, expected[i].image);
  }
}

TEST(DrawingTreeRows, DrawingsWithTheirDetailsAndHiddenOnesOnlyWhenShown) {
  TJebDrawingList list;
  FillProject(list);
  ExpectRows(DrawingTreeRows(list, true), {{1, false, dtiDrawing},
                                           {3, true, dtiDetail},
                                           {5, true, dtiHidden},
                                           {2, false, dtiHidden},
                                           {4, true, dtiDetail},
                                           {6, false, dtiDrawing}});
  ExpectRows(DrawingTreeRows(list, false), {{1, false, dtiDrawing}, {3, true, dtiDetail}, {6, false, dtiDrawing}});
  EXPECT_EQ(DrawingTreeRows(list, false)[1].Name, "Detail 1");
}

TEST(DrawingTreeRows, OnlyDrawingZeroGivesNoRowsAndStrayDetailsStayOut) {
  EXPECT_TRUE(DrawingTreeRows(TJebDrawingList(), true).empty());
  TJebDrawingList list;
  list.setDrawingInfo(1, Record("A", 1));
  list.setDrawingInfo(2, Record("Of none", 2, true, 0));
  list.setDrawingInfo(3, Record("Beyond", 3, true, 40));
  list.setDrawingInfo(4, Record("Itself", 4, true, 4));
  list.setDrawingInfo(5, Record("Of a detail", 5, true, 6));
  list.setDrawingInfo(6, Record("Loop", 6, true, 5));
  list.setDrawingInfo(7, Record("Negative", 7, true, -3));
  ExpectRows(DrawingTreeRows(list, true), {{1, false, dtiDrawing}});
}

TEST(CheckDrawingName, TheNamesTheManagerTakesAndRefuses) {
  TJebDrawingList list;
  FillProject(list);
  struct Case {
    const char* name;
    int parent;
    int self;
    bool accepted;
  } cases[] = {
      {"Plan C", -1, -1, true},
      {"Detail 1", 6, -1, true},    // details of different drawings share names
      {"plan a", -1, 1, true},      // renaming a drawing in another case
      {"Plan A", -1, -1, false},
      {"PLAN b", -1, -1, false},    // hidden drawings count too
      {"Plan A", 6, -1, false},     // a detail named like a drawing
      {"Plan A", 1, 3, false},      // a detail renamed like its drawing
      {"DETAIL 1", -1, -1, false},  // a drawing named like a detail
      {"detail 2", -1, 6, false},   // renamed like a hidden detail
      {" Plan A ", -1, -1, false},  // blanks around a name do not tell it apart
      {" Plan C\t", -1, -1, true},
      {"detail 1", 1, -1, false},   // like a sibling
      {"Detail 1", 1, 3, true},     // itself
      {"", -1, -1, false},
      {"   ", -1, -1, false},
      {"A=B", -1, -1, false},
      {"A,B", -1, -1, false},
      {"A\tB", -1, -1, false},
      {"Line\nbreak", -1, -1, false},
      {"(None)", -1, -1, false},
      {"(none)", 1, -1, false},
      // Invisible characters would give two names that look the same.
      {"Plan\u200B A", -1, -1, false},  // zero-width space
      {"\uFEFFPlan A", -1, -1, false},  // byte-order mark
      {"Plan A\u200E", -1, -1, false},  // left-to-right mark
      {"Plan\u2028A", -1, -1, false},   // line separator
      {"Tag\U000E0041", -1, -1, false}, // a format character beyond the first plane
      {"Plan \u00C4", -1, -1, true},    // letters of every script are names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDrawingName(list, c.name, c.parent, c.self).isEmpty(), c.accepted);
  }
  EXPECT_EQ(CheckDrawingName(list, "plan b", -1, -1), "There is already a drawing named \"Plan B\".");
  EXPECT_EQ(CheckDrawingName(list, "Detail 1", 1, -1), "\"Plan A\" already has a detail named \"Detail 1\".");
  EXPECT_EQ(CheckDrawingName(list, " detail 2", -1, 6), "\"Plan A\" already has a detail named \"Detail 2\".");
}

// A stored project of an earlier version may hold names the manager would
// refuse: each drawing that would be mistaken for another is named.
TEST(ClashingDrawings, DrawingsThatShareANameWithAnotherAreNamed) {
  TJebDrawingList list;
  EXPECT_TRUE(ClashingDrawings(list).empty());
  list.setDrawingInfo(1, Record("Y", 1));
  list.setDrawingInfo(2, Record("Site", 2));
  list.setDrawingInfo(3, Record(" y ", 3, true, 2));      // a detail named like a drawing
  list.setDrawingInfo(4, Record("Door", 4, true, 1));
  list.setDrawingInfo(5, Record("Door", 5, true, 2));     // details of different drawings: no clash
  list.setDrawingInfo(6, Record("Stair", 6, true, 2));
  list.setDrawingInfo(7, Record("STAIR", 7, true, 2));    // two details of one drawing
  list.setDrawingInfo(8, Record("Roof", 8));
  list.setDrawingInfo(9, Record("Roof", 9, false, -1, true));  // hidden drawings count too
  EXPECT_EQ(ClashingDrawings(list), (std::vector<int>{1, 3, 6, 7, 8, 9}));
  // Each clashing name is one the manager refuses beside the other.
  for (int i : ClashingDrawings(list)) {
    const TDrawingRecord record = ReadDrawingRecordText(list.Strings(i));
    EXPECT_FALSE(CheckDrawingName(list, record.Name, record.IsDetail ? record.Parent : -1, i).isEmpty()) << i;
  }
}

// Every rename the manager takes survives reopening, and leaves no two
// drawings a user or the add-in would mistake for each other.
TEST(CheckDrawingName, NoAcceptedRenameLosesARecordOnReopening) {
  TJebDrawingList project;
  FillProject(project);
  const QStringList names{"Plan A", "plan b", "Detail 1", "DETAIL 2", "Site", " Site ", "New"};
  for (int self = 1; self < project.Count(); ++self) {
    const int parent = ReadDrawingRecordText(project.Strings(self)).IsDetail
                           ? ReadDrawingRecordText(project.Strings(self)).Parent
                           : -1;
    for (const QString& name : names) {
      if (!CheckDrawingName(project, name, parent, self).isEmpty()) continue;
      SCOPED_TRACE(QStringLiteral("%1 renamed %2").arg(project.getDrawingName(self), name).toStdString());
      TJebDrawingList renamed;
      FillProject(renamed);
      renamed.setDrawingName(self, name.trimmed());
      text::StringList saved;
      for (int i = 0; i < renamed.Count(); ++i) saved.Add(renamed.getDrawingInfo(i));
      TJebDrawingList reopened;
      reopened.LoadDrawingInfos(saved, 0, saved.Count());
      ASSERT_EQ(reopened.Count(), renamed.Count());
      for (int i = 0; i < renamed.Count(); ++i) EXPECT_EQ(reopened.Strings(i), renamed.Strings(i));
      EXPECT_TRUE(ClashingDrawings(reopened).empty());
    }
  }
}

TEST(HideAndShowAll, DrawingsWithCellsAndDetailsStayShownAndShowAllShowsEverything) {
  TJebDrawingList list;
  FillProject(list);
  list.SetDrawingNo(3);
  // Site (6) has takeoff cells; counts past the list read 0.
  const std::vector<int> counts{0, 0, 0, 0, 0, 0, 5};
  HideAllDrawings(list, [&](int i) { return i < static_cast<int>(counts.size()) ? counts[i] : 0; });
  EXPECT_EQ(list.DrawingNo(), 3);
  const bool hidden[] = {false, true, true, false, false, true, false};
  for (int i = 1; i < list.Count(); ++i) {
    EXPECT_EQ(ReadDrawingRecordText(list.Strings(i)).Deleted, hidden[i]) << i;
  }
  ShowAllDrawings(list);
  for (int i = 1; i < list.Count(); ++i) EXPECT_FALSE(ReadDrawingRecordText(list.Strings(i)).Deleted) << i;
  EXPECT_EQ(list.DrawingNo(), 3);

  TJebDrawingList alone;
  HideAllDrawings(alone, [](int) { return 0; });
  ShowAllDrawings(alone);
  EXPECT_EQ(alone.Count(), 1);
  EXPECT_EQ(alone.Strings(0), TJebDrawingList().Strings(0));
}

}  // namespace
}  // namespace tallyfox
