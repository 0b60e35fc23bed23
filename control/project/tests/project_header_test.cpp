/*
 * Checks TProjectHeader over a MemoryProjectTakeoff. It covers the header it writes and reads
 * back, names read in any case with the first line winning, a new project started by a text
 * without marker, and the defaults taken at the setup dialog's OK. It also covers the project data
 * that loads drawing records. Several expectations come from the fake's defaults: units 2,
 * rounding 3, round up, dual scale used, drawing names used, and the titles "Project:",
 * "Location:" and "Estimator:".
 */
#include "control/project/project_header.h"

#include "control/project/testing/memory_project_takeoff.h"
#include "platform/text/string_list.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using FakeTakeoff = testing::MemoryProjectTakeoff;

class ProjectHeaderTest : public ::testing::Test {
 protected:
  FakeTakeoff takeoff;
  TProjectHeader header{takeoff};
};

// The lines written before the captions, in order, with the values set below. DrawingCount is the
// fresh list's count, 1, and the Default* lines carry the project's own rounding and dual-scale
// values.
constexpr char kHeaderStart[] =
    "//Drawing Data//\r\nSource=XL\r\nJob=Harbour Hall\r\nLocation=Pier 4\r\nMeasurement=Concrete\r\n"
    "Version=3\r\nLastDrawing=2\r\nLast Manager Tab=1\r\nDualScale=1\r\nProjectUnits=3\r\nDrawingCount=1\r\n"
    "UseDrawingNames=1\r\nDefaultLengthRounding=4\r\nDefaultRound Up=1\r\nDefaultUseDualScale=0\r\n"
    "DefaultDualScale=1\r\n";

TEST_F(ProjectHeaderTest, HeaderListsEveryEntryInOrderWithCrLf) {
  takeoff.job = "Harbour Hall";
  takeoff.location = "Pier 4";
  takeoff.measurement = "Concrete";
  header.fDwgMgrTab = 1;
  header.fDualScale = true;
  header.fProjectUnits = 3;
  header.fProjectUseDrawingNames = true;
  header.fProjectLengthRounding = 4;
  header.fProjectRoundUp = true;
  header.fDualScaleProject = true;
  header.fShowPrintTitleDialog = false;
  header.SetPrintCaption(2, "Site");
  // The three caption lines are written together while any caption is set, and are left out when
  // all are empty.
  EXPECT_EQ(header.GetDefaultHeader(2), QString(kHeaderStart) +
                                            "PrintCaption1=\r\nPrintCaption2=Site\r\nPrintCaption3=\r\n"
                                            "ShowPrintTitleDialog=0\r\n");
  header.SetPrintCaption(2, "");
  EXPECT_EQ(header.GetDefaultHeader(2), QString(kHeaderStart) + "ShowPrintTitleDialog=1\r\n");
}

// CR and LF are removed from values as they are written and from captions as they are set. The
// text still splits into 20 lines: 16 before the captions, the three captions and
// ShowPrintTitleDialog.
TEST_F(ProjectHeaderTest, ValuesCannotInjectLines) {
  takeoff.job = "A\r\nDrawingCount=99";
  header.SetPrintCaption(1, "Line\none\r");
  text::StringList lines;
  lines.SetText(header.GetDefaultHeader(0));
  EXPECT_EQ(lines.Strings(2), "Job=ADrawingCount=99");
  EXPECT_EQ(header.PrintCaption(1), "Lineone");
  EXPECT_EQ(lines.Count(), 20);
}

TEST_F(ProjectHeaderTest, HeaderReadsBackWhatItWrote) {
  // Without a drawing list the header writes DrawingCount=-1. Version 3 read back is the current
  // one, so no update is required, unlike version 2 in the next test.
  takeoff.drawings.reset();  // no takeoff window
  TProjectHeader written{takeoff};
  takeoff.job = "J";
  written.fProjectUnits = 2;
  written.fProjectRoundUp = true;
  written.SetPrintCaption(1, "P");
  written.fShowPrintTitleDialog = false;
  const QString text = written.GetDefaultHeader(4);
  EXPECT_TRUE(text.contains("\r\nDrawingCount=-1\r\n"));
  takeoff.job.clear();
  header.SetDefaultHeader(text);
  EXPECT_EQ(header.GetDefaultHeader(4), text);
  EXPECT_EQ(header.fLastDrawing, 4);
  EXPECT_FALSE(header.fUpdateRequired);
}

TEST_F(ProjectHeaderTest, NamesIgnoreCaseAndTheFirstLineWins) {
  // JOB and job are one name, so "first" holds. LastDrawing=x is not a number and leaves -1.
  // Absent lines take the takeoff's defaults, hence units 2 and rounding 3. UseDrawingNames=1 sets
  // both the header's flag and the takeoff's.
  header.SetDefaultHeader(
      "//Drawing Data//\r\nJOB=first\r\njob=second\r\nversion=2\r\nusedrawingnames=1\r\nprintcaption2=\r\n"
      "LastDrawing=x\r\nShowPrintTitleDialog=1\r\n");
  EXPECT_EQ(takeoff.job, "first");
  EXPECT_EQ(takeoff.version, 2);
  EXPECT_TRUE(header.fUpdateRequired);
  EXPECT_TRUE(header.fProjectUseDrawingNames);
  EXPECT_TRUE(takeoff.useDrawingNames);
  EXPECT_EQ(header.fLastDrawing, -1);
  // Caption lines that are absent take the report titles; an empty one stays empty.
  EXPECT_EQ(header.PrintCaption(1), "Project:");
  EXPECT_EQ(header.PrintCaption(2), "");
  EXPECT_EQ(header.fProjectUnits, 2);
  EXPECT_EQ(header.fProjectLengthRounding, 3);
  EXPECT_TRUE(header.fProjectRoundUp);
  EXPECT_TRUE(header.fUseDualScaleProject);
  EXPECT_TRUE(header.fShowPrintTitleDialog);
}

// With no marker the project starts anew: the job is cleared, the version becomes kVersion, the
// last drawing and the manager tab are reset, and the drawing list goes back to its single entry.
TEST_F(ProjectHeaderTest, HeaderWithoutMarkerStartsANewProject) {
  takeoff.job = "old";
  header.fShowPrintTitleDialog = false;
  header.fLastDrawing = 3;
  header.fDwgMgrTab = 2;
  takeoff.drawings->AddNewDrawing("Plan");
  header.SetDefaultHeader("");
  EXPECT_EQ(takeoff.job, "");
  EXPECT_EQ(takeoff.version, 3);
  EXPECT_EQ(header.fLastDrawing, -1);
  EXPECT_EQ(header.fDwgMgrTab, 0);
  EXPECT_TRUE(header.fShowPrintTitleDialog);
  EXPECT_EQ(header.PrintCaption(3), "Estimator:");
  EXPECT_EQ(header.fProjectUnits, 2);
  // No measured cells: the project takes the default use of drawing names.
  EXPECT_TRUE(header.fProjectUseDrawingNames);
  EXPECT_TRUE(takeoff.useDrawingNames);
  EXPECT_EQ(takeoff.drawings->Count(), 1);
}

// A project holding a measured cell keeps its own flag, though the default is true.
TEST_F(ProjectHeaderTest, ProjectDefaultsKeepTheDrawingNamesFlagOfAProjectWithCells) {
  takeoff.drawings->AddNewDrawing("Plan");
  takeoff.drawings->celllist()->newCellInfo("A1");
  header.fProjectUseDrawingNames = false;
  header.ApplyProjectDefaults();
  EXPECT_FALSE(header.fProjectUseDrawingNames);
}

// The setup dialog's OK: the open project takes only the defaults that
// changed, and never the default use of drawing names.
TEST_F(ProjectHeaderTest, AnOpenProjectTakesOnlyTheChangedDefaultsAndKeepsItsUseOfDrawingNames) {
  header.fProjectUnits = 2;
  header.fProjectLengthRounding = 3;
  header.SetPrintCaption(1, "Job No:");
  header.SetPrintCaption(2, "Site:");
  header.fProjectUseDrawingNames = true;
  takeoff.defaults.DefaultUnits = 1;
  takeoff.defaults.DefaultLengthRounding = 0;
  takeoff.defaults.ReportTitle1 = "Project:";
  takeoff.defaults.ReportTitle2 = "Location:";
  takeoff.defaults.DefaultUseDrawings = false;
  const TProjectDefaults before = takeoff.defaults;
  header.ApplyChangedDefaults(before);
  EXPECT_EQ(header.fProjectUnits, 2);
  EXPECT_EQ(header.fProjectLengthRounding, 3);
  EXPECT_EQ(header.PrintCaption(1), "Job No:");
  EXPECT_EQ(header.PrintCaption(2), "Site:");

  // Rounding and the second title now differ from `before` and are taken; units and the first
  // title, unchanged there, keep the project's values.
  takeoff.defaults.DefaultLengthRounding = 4;
  takeoff.defaults.ReportTitle2 = "Address:";
  takeoff.defaults.DefaultUseDrawings = true;
  header.fProjectUseDrawingNames = false;
  header.ApplyChangedDefaults(before);
  EXPECT_EQ(header.fProjectUnits, 2);
  EXPECT_EQ(header.fProjectLengthRounding, 4);
  EXPECT_EQ(header.PrintCaption(1), "Job No:");
  EXPECT_EQ(header.PrintCaption(2), "Address:");
  EXPECT_FALSE(header.fProjectUseDrawingNames);
}

QString Record(const QString& name, int index) {
  return QString("%1=%2,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0").arg(name).arg(index);
}

// A project data text: two lines kept for the add-in, one ended by LF only, then the marker and
// the given values. Then the records marker and `records` records: "(none)", then "Plan 1", "Plan
// 2" and so on.
QString ProjectData(const QString& values, int records) {
  QString text = "kept\r\nby the add-in\n//Drawing Data//\r\n" + values + "//Drawing Data Part 2//\r\n";
  for (int i = 0; i < records; ++i) text += Record(i == 0 ? "(none)" : QString("Plan %1").arg(i), i) + "\r\n";
  return text;
}

TEST_F(ProjectHeaderTest, ProjectDataLoadsItsRecordsAndSelectsTheLastDrawing) {
  // LastDrawing 2 selects drawing 2, while 5, beyond the three records, and -1 both select drawing
  // 0.
  const std::pair<int, int> cases[] = {{2, 2}, {5, 0}, {-1, 0}};
  for (const auto& [last, selected] : cases) {
    header.SetDefaultData(ProjectData(QString("Job=J\r\nVersion=3\r\nDrawingCount=3\r\nLastDrawing=%1\r\n"
                                              "Thumbnail Filename=x.png\r\n").arg(last),
                                      3));
    EXPECT_EQ(takeoff.drawings->Count(), 3);
    EXPECT_EQ(takeoff.drawings->getDrawingName(2), "Plan 2");
    EXPECT_EQ(takeoff.drawings->DrawingNo(), selected) << last;
  }
  EXPECT_EQ(header.GetDefaultData(), "kept\r\nby the add-in\n");
  EXPECT_EQ(takeoff.job, "J");
  EXPECT_TRUE(header.fProjectUseDrawingNames);
  EXPECT_FALSE(takeoff.useDrawingNames);  // the data put keeps the flag to itself
  EXPECT_FALSE(header.fUpdateRequired);
}

TEST_F(ProjectHeaderTest, AHeaderThatSaysWhetherDrawingsAreNamedHoldsOverTheDrawingCount) {
  const struct {
    const char* line;
    bool named;
  } cases[] = {{"UseDrawingNames=0\r\n", false}, {"UseDrawingNames=1\r\n", true}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    header.SetDefaultHeader(QString("//Drawing Data//\r\nSource=XL\r\nVersion=3\r\n") + c.line);
    header.SetDefaultData(ProjectData("Version=3\r\nDrawingCount=2\r\n", 2));
    EXPECT_EQ(header.fProjectUseDrawingNames, c.named);
    const char* written = c.named ? "\r\nUseDrawingNames=1\r\n" : "\r\nUseDrawingNames=0\r\n";
    EXPECT_TRUE(header.GetDefaultHeader(0).contains(written));
  }
}

// Version 1, or none, loads no record: the list keeps its single entry, an update is required and
// names stay off.
TEST_F(ProjectHeaderTest, ProjectDataOfVersionOneOrNoVersionLoadsNoRecords) {
  for (const char* version : {"Version=1\r\n", ""}) {
    header.SetDefaultData(ProjectData(QString(version) + "DrawingCount=1\r\n", 2));
    EXPECT_EQ(takeoff.drawings->Count(), 1) << version;
    EXPECT_TRUE(header.fUpdateRequired);
    EXPECT_FALSE(header.fProjectUseDrawingNames);
  }
}

TEST_F(ProjectHeaderTest, ProjectDataWithoutRecordsMarkerTakesRecordsFromTheFirstLines) {
  // With no records marker the records come from the lines before "//Drawing Data//"; the short
  // "Plan X=1,0" still gives its name.
  header.SetDefaultData("(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0\r\nPlan X=1,0\r\n//Drawing Data//\r\n"
                        "Version=2\r\nDrawingCount=2\r\n");
  EXPECT_EQ(takeoff.drawings->Count(), 2);
  EXPECT_EQ(takeoff.drawings->getDrawingName(1), "Plan X");
}

TEST_F(ProjectHeaderTest, RecordCountBeyondTheRecordsLoadsNothingAndSaysSo) {
  takeoff.drawings->AddNewDrawing("Before");
  // DrawingCount 4, or the largest int, against three records raises an error naming both counts.
  // The list is left with one entry: "Before" is gone and no record is loaded.
  const std::pair<const char*, const char*> cases[] = {
      {"4", "List index out of bounds (9). The project data names 4 drawings but holds 3."},
      {"2147483647", "List index out of bounds (9). The project data names 2147483647 drawings but holds 3."},
  };
  for (const auto& [count, message] : cases) {
    try {
      header.SetDefaultData(ProjectData(QString("Version=3\r\nDrawingCount=%1\r\n").arg(count), 3));
      ADD_FAILURE() << "DrawingCount=" << count << " was loaded";
    } catch (const text::EStringListError& error) {
      EXPECT_EQ(error.Message().toStdString(), message);
    }
    EXPECT_EQ(takeoff.drawings->Count(), 1);
  }
}

// A text without marker is all kept for the add-in, and no title is read.
TEST_F(ProjectHeaderTest, ProjectDataWithoutMarkerIsKeptWhole) {
  takeoff.job = "unchanged";
  header.SetDefaultData("just the add-in's\r\n");
  EXPECT_EQ(header.GetDefaultData(), "just the add-in's\r\n");
  EXPECT_EQ(takeoff.job, "unchanged");
}

}  // namespace
}  // namespace tallyfox
