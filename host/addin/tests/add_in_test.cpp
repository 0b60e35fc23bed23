/*
 * Drives the add-in against a fake control and checks, through the fake's recorded call strings,
 * which dispatch members the add-in calls, in what order and with what arguments, and what then
 * lands in the workbook. SetUp saves a workbook whose A1 holds a measured cell (value 3 with
 * drawing text) and whose A2 holds a plain label, with project texts that keep a leading "kept"
 * line and two drawings. Each test opens that file, sets the fake's answers, texts or failures,
 * clears the log with Calls() and compares the calls that follow and the book.
 */
#include "host/addin/add_in.h"

#include "host/testing/fake_control.h"
#include "host/workbook/workbook_file.h"
#include "platform/com/error_info.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

using testing::FakeControl;

// The parsed reference is dereferenced unchecked, so a test must pass only references that parse.
CellAddress At(const char* reference) { return *ParseCellReference(QString::fromLatin1(reference)); }

const QString kHeader = "//Drawing Data//\r\nSource=XL\r\nVersion=3\r\nDrawingCount=2\r\n";
const QString kCellText = "//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n3,1000,1000\r\n";

class AddInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Workbook book = Workbook::New();
    book.projectHeader = kHeader;
    // projectData is DefaultData, then the header, then the Part 2 marker and one line per
    // drawing; the takeoff test checks that the add-in rebuilds it in this order.
    book.projectData = "kept\r\n" + kHeader + "//Drawing Data Part 2//\r\nPlan A=0\r\nPlan B=1\r\n";
    book.SetCell(At("Sheet1!A1"), Cell{3.0, kCellText});
    // A2 holds text and no drawing data; the expected calls show its value passed as 0 and its
    // text as empty.
    book.SetCell(At("Sheet1!A2"), Cell{QString("label"), {}});
    SaveWorkbookFile(book, path_);
  }
  // The calls since the last look.
  QStringList Calls() { return std::exchange(fake_->calls, {}); }

  // Member order matters: the fake exists before control_ wraps it, control_ exists before addIn_
  // is built on it, and folder_ exists before path_ takes a name inside it.
  com::ComPtr<FakeControl> fake_ = com::MakeObject<FakeControl>();
  ControlDispatch control_{com::ComPtr<com::IDispatch>(fake_.Get())};
  AddIn addIn_{control_};
  QTemporaryDir folder_;
  QString path_ = folder_.filePath("book.json");
};

TEST_F(AddInTest, StartAndOpenPutTheProjectTexts) {
  EXPECT_TRUE(addIn_.Start().isEmpty());
  addIn_.Open(path_);
  // Start sends the version calls; Open then hands the saved project header and data over
  // unchanged and ends with ApplyDefaults.
  EXPECT_EQ(Calls(), QStringList({
                         R"(digitize_setVersion("1.0", true))",
                         "ExcelVersion=16",
                         R"(DefaultHeader="//Drawing Data//\r\nSource=XL\r\nVersion=3\r\nDrawingCount=2\r\n")",
                         R"(DefaultData="kept\r\n//Drawing Data//\r\nSource=XL\r\nVersion=3\r\nDrawingCount=2\r\n)"
                         R"(//Drawing Data Part 2//\r\nPlan A=0\r\nPlan B=1\r\n")",
                         "ApplyDefaults()",
                     }));
}

TEST_F(AddInTest, ANewWorkbookStartsANewProjectAndNeverOverwritesAFile) {
  addIn_.New(folder_.filePath("new.json"));
  EXPECT_EQ(Calls(), QStringList({R"(DefaultHeader="")", R"(DefaultData="")", "NewProject()", "ApplyDefaults()"}));
  // New on an existing file throws before any control call, so neither the control nor the file
  // changes.
  EXPECT_THROW(addIn_.New(path_), Exception);
  EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(AddInTest, StartFailuresAreCollectedAndTheRestStillRuns) {
  fake_->failures["digitize_setVersion"] = {com::E_NOTIMPL, "not available in this build"};
  // A failing member's description is collected and Start goes on: ExcelVersion is still put after
  // the failed digitize_setVersion.
  EXPECT_EQ(addIn_.Start(), QStringList{"not available in this build"});
  EXPECT_EQ(Calls().last(), "ExcelVersion=16");
}

TEST_F(AddInTest, AnAcceptedTakeoffStoresQuantityDrawingDataAndProjectTexts) {
  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A1")});
  Calls();
  fake_->quantity = 4;
  fake_->texts["DrawingData"] = kCellText + "3,2000,1000\r\n";
  // The fake's header lacks a trailing CRLF and DefaultData holds only the kept line; the expected
  // book shows the add-in adding the CRLF and rebuilding the Part 2 section from the two
  // DrawingInfo records.
  fake_->texts["DefaultHeader"] = "//Drawing Data//\r\nVersion=3\r\nDrawingCount=2";
  fake_->texts["DefaultData"] = "kept\r\n";
  fake_->drawings = {"Plan A=0,1", "Plan B=1,1"};

  const TakeoffOutcome outcome = addIn_.Takeoff(TakeoffKind::Count);
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.quantity, 4);
  // The by-reference argument is the selected cell's current value, 3 here. After result 1 the
  // add-in reads back the cell text, both project texts and each drawing's record.
  EXPECT_EQ(Calls(), QStringList({
                         R"(SRC="Sheet1!A1")",
                         R"(Load("//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n3,1000,1000\r\n"))",
                         "digitize_Count(&3)",
                         "DrawingData()",
                         "DefaultHeader()",
                         "DefaultData()",
                         "DrawingCount()",
                         "DrawingInfo(0)",
                         "DrawingInfo(1)",
                     }));
  const Cell cell = addIn_.Book().CellAt(At("Sheet1!A1"));
  EXPECT_EQ(cell.value, 4.0);
  EXPECT_EQ(cell.drawingData, kCellText + "3,2000,1000\r\n");
  EXPECT_EQ(addIn_.Book().projectHeader, "//Drawing Data//\r\nVersion=3\r\nDrawingCount=2\r\n");
  EXPECT_EQ(addIn_.Book().projectData,
            "kept\r\n//Drawing Data//\r\nVersion=3\r\nDrawingCount=2\r\n//Drawing Data Part 2//\r\n"
            "Plan A=0,1\r\nPlan B=1,1\r\n");

  addIn_.Save();
  // Saving and then reading the file back must give exactly the book held in memory.
  EXPECT_EQ(ReadWorkbookFile(path_), addIn_.Book());
}

TEST_F(AddInTest, ATakeoffKeepsTheWorkbooksOtherMembers) {
  QFile file(path_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  file.close();
  // Members the workbook model does not use, one at the root and one on a cell, are written
  // straight into the JSON.
  root.insert("macros", "kept");
  QJsonArray sheets = root.value("sheets").toArray();
  QJsonObject sheet = sheets[0].toObject();
  QJsonObject cells = sheet.value("cells").toObject();
  QJsonObject a1 = cells.value("A1").toObject();
  a1.insert("formula", "=2+1");
  cells.insert("A1", a1);
  sheet.insert("cells", cells);
  sheets[0] = sheet;
  root.insert("sheets", sheets);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument(root).toJson());
  file.close();

  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A1")});
  fake_->quantity = 4;
  fake_->texts["DrawingData"] = kCellText + "3,2000,1000\r\n";
  ASSERT_EQ(addIn_.Takeoff(TakeoffKind::Count).result, 1);
  addIn_.Save();
  const Workbook saved = ReadWorkbookFile(path_);
  // Those members survive a takeoff and a save, while the cell's value still takes the new
  // quantity.
  EXPECT_EQ(saved.others.value("macros"), "kept");
  EXPECT_EQ(saved.CellAt(At("Sheet1!A1")).others.value("formula"), "=2+1");
  EXPECT_EQ(saved.CellAt(At("Sheet1!A1")).value, 4.0);
}

TEST_F(AddInTest, OtherTakeoffResultsChangeNothing) {
  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A1")});
  const Workbook before = addIn_.Book();
  // Each of these results is returned unchanged, and the log ends at the takeoff call: nothing is
  // read back and the book stays as it was.
  for (com::LONG result : {0, 2, 3, 4, -1}) {
    fake_->takeoffResult = result;
    Calls();
    EXPECT_EQ(addIn_.Takeoff(TakeoffKind::Area).result, result);
    EXPECT_EQ(Calls().last(), "digitize_Area(&3)");
    EXPECT_EQ(addIn_.Book(), before);
  }
}

TEST_F(AddInTest, SeveralSelectedCellsAreReloadedOneByOne) {
  addIn_.Open(path_);
  // The lowercase absolute $a$1 reaches the control as Sheet1!A1. The cells are appended in
  // selection order, each with its own text (empty where it has none), and the takeoff gets the
  // first cell's value, 0 for the label in A2.
  addIn_.Select({At("Sheet1!A2"), At("Sheet1!$a$1"), At("Sheet1!B7")});
  Calls();
  fake_->takeoffResult = 2;
  addIn_.Takeoff(TakeoffKind::ContLen);
  EXPECT_EQ(Calls(), QStringList({
                         R"(SRC="Sheet1!A2")",
                         "ClearCells()",
                         R"(Append("Sheet1!A2", ""))",
                         R"(Append("Sheet1!A1", "//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n)"
                         R"(3,1000,1000\r\n"))",
                         R"(Append("Sheet1!B7", ""))",
                         "CellsLoaded()",
                         "digitize_ContLen(&0)",
                     }));
}

// A window that shows every takeoff is handed every measured cell of the
// workbook; one that shows the active cell alone gets that cell's text.
TEST_F(AddInTest, AViewOfEveryTakeoffIsHandedEveryMeasuredCell) {
  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A2")});
  bool showAll = true;
  addIn_.ShowsAllTakeoffs = [&showAll] { return showAll; };
  fake_->takeoffResult = 2;
  Calls();
  addIn_.Takeoff(TakeoffKind::Count);
  // With every takeoff shown, only A1 is appended because it is the only cell with drawing data;
  // the selected A2 itself is left out.
  EXPECT_EQ(Calls(), QStringList({
                         R"(SRC="Sheet1!A2")",
                         "ClearCells()",
                         R"(Append("Sheet1!A1", "//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n)"
                         R"(3,1000,1000\r\n"))",
                         "CellsLoaded()",
                         "digitize_Count(&0)",
                     }));
  showAll = false;
  addIn_.Takeoff(TakeoffKind::Count);
  // With the active cell alone, its text goes through Load, which is empty for A2.
  EXPECT_EQ(Calls(), QStringList({R"(SRC="Sheet1!A2")", R"(Load(""))", "digitize_Count(&0)"}));
}

TEST_F(AddInTest, PrintPutsEachCellBeforeItsTextAndKeepsTheTitlesTyped) {
  addIn_.Open(path_);
  Calls();
  // The report-title dialog sets the project's job.
  fake_->answers["digitize_Print"] = [this](com::VARIANT* result) {
    fake_->texts["DefaultHeader"] = "//Drawing Data//\r\nJob=Tower\r\n";
    result->vt = com::VT_I4;
    result->lVal = 2;
  };
  EXPECT_EQ(addIn_.Print({At("Sheet1!A1"), At("Sheet1!A2")}), 2);
  // No DrawingInfo call follows DrawingCount here because the fake holds no drawings.
  EXPECT_EQ(Calls(), QStringList({
                         "Print_Initiate()",
                         R"(SRC="Sheet1!A1")",
                         R"(Print_Append("//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n)"
                         R"(3,1000,1000\r\n"))",
                         R"(SRC="Sheet1!A2")",
                         R"(Print_Append(""))",
                         "Print_Setup()",
                         "digitize_Print()",
                         "DefaultHeader()",
                         "DefaultData()",
                         "DrawingCount()",
                     }));
  EXPECT_EQ(addIn_.Book().projectHeader, "//Drawing Data//\r\nJob=Tower\r\n");
}

TEST_F(AddInTest, SetupKeepsTheProjectTexts) {
  addIn_.Open(path_);
  fake_->texts["DefaultData"] = "";
  fake_->answers["digitize_Setup"] = [this](com::VARIANT* result) {
    fake_->texts["DefaultHeader"] = "//Drawing Data//\r\nUnits=3\r\n";
    result->vt = com::VT_I4;
    result->lVal = 1;
  };
  EXPECT_EQ(addIn_.Setup(), 1);
  EXPECT_EQ(addIn_.Book().projectHeader, "//Drawing Data//\r\nUnits=3\r\n");
  // With DefaultData empty, the rebuilt data is the header followed by the bare Part 2 marker.
  EXPECT_EQ(addIn_.Book().projectData, "//Drawing Data//\r\nUnits=3\r\n//Drawing Data Part 2//\r\n");
}

TEST_F(AddInTest, ScaleAndDrawingManagerKeepTheProjectTextsWhenAccepted) {
  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A2")});
  fake_->answers["digitize_Scale"] = [](com::VARIANT* result) {
    result->vt = com::VT_I4;
    result->lVal = 4;
  };
  fake_->answers["NewCell"] = [](com::VARIANT* result) {
    result->vt = com::VT_BOOL;
    result->boolVal = com::VARIANT_TRUE;
  };
  fake_->answers["digitize_ManageDrawings"] = [](com::VARIANT* result) {
    result->vt = com::VT_BOOL;
    result->boolVal = com::VARIANT_FALSE;
  };
  fake_->texts["DefaultHeader"] = "//Drawing Data//\r\nDrawingCount=0\r\n";
  fake_->texts["DefaultData"] = "";
  Calls();
  EXPECT_EQ(addIn_.Scale(), 4);
  // Every measured cell first: the control keeps the scale of a drawing
  // that holds measured cells.
  const QString measuredA1 =
      R"(Append("Sheet1!A1", "//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2\r\n3,1000,1000\r\n"))";
  // The project texts are read back after digitize_Scale even though its result is 4.
  EXPECT_EQ(Calls(), QStringList({R"(SRC="Sheet1!A2")", "ClearCells()", measuredA1, "CellsLoaded()",
                                  "digitize_Scale()", "DefaultHeader()", "DefaultData()", "DrawingCount()"}));
  EXPECT_EQ(addIn_.Book().projectData, "//Drawing Data//\r\nDrawingCount=0\r\n//Drawing Data Part 2//\r\n");

  EXPECT_FALSE(addIn_.ManageDrawings());
  // Every measured cell first, as the manager counts each drawing's cells.
  EXPECT_EQ(Calls(), QStringList({R"(SRC="Sheet1!A2")", "ClearCells()", measuredA1, "CellsLoaded()", "NewCell()",
                                  "Manager_Initiate()", "digitize_ManageDrawings(true)", "Manager_Terminate()"}));
  fake_->failures["digitize_ManageDrawings"] = {com::E_NOTIMPL, "not available in this build"};
  EXPECT_THROW(addIn_.ManageDrawings(), com::EOleError);
  // A failing manager call still ends with Manager_Terminate before the EOleError leaves
  // ManageDrawings.
  EXPECT_EQ(Calls().last(), "Manager_Terminate()");
}

TEST_F(AddInTest, FailuresCarryTheMembersCodeAndDescription) {
  addIn_.Open(path_);
  addIn_.Select({At("Sheet1!A1")});
  fake_->failures["Load"] = {com::E_UNEXPECTED, "List index out of bounds (5)"};
  try {
    addIn_.Takeoff(TakeoffKind::Count);
    ADD_FAILURE();
  } catch (const com::EOleError& error) {
    // The error carries the failing member's code and description, with the control's ProgID as
    // its source; A1 keeps its value of 3.
    EXPECT_EQ(error.ErrorCode(), com::E_UNEXPECTED);
    EXPECT_EQ(error.Message(), "List index out of bounds (5)");
    EXPECT_EQ(error.Source(), "TallyfoxXL.ITallyfox_IF");
  }
  EXPECT_EQ(addIn_.Book().CellAt(At("Sheet1!A1")).value, 3.0);
}

TEST_F(AddInTest, BadWorkbooksAndSelectionsLeaveEverythingAsItWas) {
  addIn_.Open(path_);
  const Workbook before = addIn_.Book();
  Calls();
  // A missing file, an unknown sheet and a takeoff with nothing selected each throw. Nothing is
  // selected after the failed Select, and none of these calls reaches the control or changes the
  // book or its path.
  EXPECT_THROW(addIn_.Open(folder_.filePath("none.json")), EWorkbookFileError);
  EXPECT_THROW(addIn_.Select({At("Nowhere!A1")}), Exception);
  EXPECT_THROW(addIn_.Takeoff(TakeoffKind::Count), Exception);  // nothing selected
  EXPECT_EQ(addIn_.Book(), before);
  EXPECT_EQ(addIn_.Path(), path_);
  EXPECT_TRUE(Calls().isEmpty());
}

}  // namespace
}  // namespace tallyfox::host
