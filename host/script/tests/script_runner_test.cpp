/*
 * Drives ScriptRunner with script text against a FakeControl and checks three things: each answer
 * line ("ok ..." or "fail HRESULT message"), the run's status, and the ordered member calls the
 * add-in made on the control. The fixture chains the fake into a ControlDispatch, an AddIn and the
 * runner, which writes into a string-backed stream. Run fills in the temporary folder, runs the
 * script and splits the output. Calls drains the call log, so each check sees only the calls made
 * since the previous drain. Hooks on the runner (shown failure, keyed commands, unattended
 * failure, PDF printing, dialog answering) let a test supply what a display would. The workbook
 * and selection carry over between Run calls within one test.
 */
#include "host/script/script_runner.h"

#include "host/script/dialog_answer.h"
#include "host/script/script_line.h"

#include "host/testing/fake_control.h"
#include "host/workbook/workbook_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

using testing::FakeControl;

// Runs host scripts against the fake control in a folder of their own.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The answer lines of `script`, with FOLDER standing for the folder.
  QStringList Run(QString script) {
    // FOLDER is replaced before parsing so that every path lands in this test's own temporary
    // directory; the bad-command tests map the folder back to FOLDER in the output so their
    // expected texts do not depend on where it was created.
    script.replace("FOLDER", folder_.path());
    // Clearing the buffer lets a test call Run several times and compare only the latest run's
    // answers, while out_ keeps writing into the same string.
    output_.clear();
    QTextStream in(&script);
    // The tests expect 1 when any line answered "fail" and 0 when every line answered "ok",
    // including ok answers that carry a message.
    status_ = runner_.Run(in);
    // SkipEmptyParts drops the empty piece after the final newline, so lines that give no answer
    // (a comment, a blank line) leave no entry: the first test's ten lines give eight answers.
    return output_.split('\n', Qt::SkipEmptyParts);
  }
  // std::exchange hands back the log and leaves it empty, so the next Calls() starts from this
  // point.
  QStringList Calls() { return std::exchange(fake_->calls, {}); }

  // Members are built in declaration order: the fake before control_, control_ before addIn_,
  // output_ before out_, and all of them before runner_, which takes references to them.
  com::ComPtr<FakeControl> fake_ = com::MakeObject<FakeControl>();
  // control_ dispatches to the object fake_ points at, so a test can set the fake's tables and
  // read its calls while the runner uses it.
  ControlDispatch control_{com::ComPtr<com::IDispatch>(fake_.Get())};
  AddIn addIn_{control_};
  QString output_;
  QTextStream out_{&output_};
  ScriptRunner runner_{control_, addIn_, out_};
  QTemporaryDir folder_;
  // Stays -1 until the first Run.
  int status_ = -1;
};

// A member line answers "ok", then the result, then the current value of each by-reference
// argument in order. A put answers "ok null". Texts come back JSON-escaped, and a failure answers
// with its HRESULT and the control's description.
TEST_F(ScriptRunnerTest, MembersAnswerWithResultAndReferences) {
  // The VT_BOOL result is why IsTallyfoxCell answers "ok true" followed by its five by-reference
  // values; the plain "" argument is not echoed.
  fake_->answers["IsTallyfoxCell"] = [](com::VARIANT* result) {
    result->vt = com::VT_BOOL;
    result->boolVal = com::VARIANT_TRUE;
  };
  // digitize_Area has one by-reference argument, so the fake treats it as a takeoff: result 1
  // writes quantity 11 into the argument, giving "ok 1 11".
  fake_->takeoffResult = 1;
  fake_->quantity = 11;
  // CR LF, quotes and a backslash show that the answer escapes them as \r\n, \" and \\.
  fake_->texts["DefaultHeader"] = "//Drawing Data//\r\n\"Job\"=A\\B";
  // The CR LF inside the description becomes a space in the fail answer, and E_UNEXPECTED prints
  // as 0x8000FFFF.
  fake_->failures["digitize_ChangeScale"] = {com::E_UNEXPECTED, "Scale\r\nnot set"};
  // "Unknown" is refused by the fake's GetIDsOfNames with DISP_E_UNKNOWNNAME, and "SRC 1 2" gets
  // DISP_E_BADPARAMCOUNT; both fail before the fake records a call, so the log ends at
  // digitize_ChangeScale.
  EXPECT_EQ(Run("member DefaultHeader\n"
                "member SRC \"Sheet1!$A$1\"\n"
                "member SRC\n"
                "member IsTallyfoxCell \"\" &0 &\"\" &\"x\" &\"\" &false\n"
                "# a comment\n"
                "\n"
                "member digitize_Area &2.5\n"
                "member digitize_ChangeScale 1 \"1/4\" \"1/4\" 48.0 48.0\n"
                "member Unknown\n"
                "member SRC 1 2\n"),
            QStringList({
                R"(ok "//Drawing Data//\r\n\"Job\"=A\\B")",
                "ok null",
                R"(ok "Sheet1!$A$1")",
                R"(ok true 0 "" "x" "" false)",
                "ok 1 11",
                "fail 0x8000FFFF Scale not set",
                "fail 0x80020006 The control has no member \"Unknown\".",
                "fail 0x8002000E Invalid number of parameters",
            }));
  // Any failed line makes the status 1, even though the script runs to its end.
  EXPECT_EQ(status_, 1);
  // 48.0 is recorded as 48, and by-reference arguments carry "&".
  EXPECT_EQ(Calls(), QStringList({
                         "DefaultHeader()",
                         "SRC=\"Sheet1!$A$1\"",
                         "SRC()",
                         R"(IsTallyfoxCell("", &0, &"", &"x", &"", &false))",
                         "digitize_Area(&2.5)",
                         R"(digitize_ChangeScale(1, "1/4", "1/4", 48, 48))",
                     }));
}

// A one-cell takeoff puts SRC and calls Load with the cell's drawing data. A multi-cell one puts
// SRC to the first selected cell, then calls ClearCells, an Append per cell and CellsLoaded.
// Either kind then runs the takeoff and reads back the cell and project data.
TEST_F(ScriptRunnerTest, TheAddInsOrderForATakeoffOfOneCellAndOfSeveral) {
  fake_->quantity = 4;
  // The text that DrawingData returns after each takeoff is stored in every cell of the takeoff,
  // so both "cell" lines answer 4 with this text.
  fake_->texts["DrawingData"] = "//Drawing Data//\r\n1,Sheet1=1\r\n2,A1=2\r\n";
  // One drawing makes DrawingCount 1, so the reads after each takeoff end with DrawingInfo(0); its
  // "Plan=0" is what ends up in the saved projectData.
  fake_->drawings = {"Plan=0"};
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "select Sheet1!A1\n"
                "takeoff count\n"
                "save\n"
                "select Sheet1!B1 Sheet1!A1\n"
                "takeoff area\n"
                "cell Sheet1!A1\n"
                "cell Sheet1!B1\n"
                "quit\n"
                "cell Sheet1!A1\n"),
            QStringList({"ok", "ok", "ok 1 4", "ok", "ok", "ok 1 4",
                         R"(ok 4 "//Drawing Data//\r\n1,Sheet1=1\r\n2,A1=2\r\n")",
                         R"(ok 4 "//Drawing Data//\r\n1,Sheet1=1\r\n2,A1=2\r\n")", "ok"}));
  // quit answers "ok" and ends the script, so the last "cell" line gets no answer and the status
  // is 0.
  EXPECT_EQ(status_, 0);
  // The five reads the add-in makes after each takeoff that returns 1.
  const QStringList keep{"DrawingData()", "DefaultHeader()", "DefaultData()", "DrawingCount()", "DrawingInfo(0)"};
  // "new" puts empty header and data before NewProject. In the second selection B1, still empty,
  // appends "", while A1 appends the data its first takeoff stored.
  EXPECT_EQ(Calls(), QStringList({"DefaultHeader=\"\"", "DefaultData=\"\"", "NewProject()", "ApplyDefaults()",
                                  "SRC=\"Sheet1!A1\"", "Load(\"\")", "digitize_Count(&0)"}) +
                         keep +
                         QStringList({"SRC=\"Sheet1!B1\"", "ClearCells()", "Append(\"Sheet1!B1\", \"\")",
                                      R"(Append("Sheet1!A1", "//Drawing Data//\r\n1,Sheet1=1\r\n2,A1=2\r\n"))",
                                      "CellsLoaded()", "digitize_Area(&0)"}) +
                         keep);
  // The save came after the first takeoff.
  const Workbook saved = ReadWorkbookFile(folder_.filePath("book.json"));
  EXPECT_EQ(saved.CellAt(*ParseCellReference(u"Sheet1!A1")).value, 4.0);
  // B1 got its value only from the second takeoff, after the save, so the file still has it empty.
  EXPECT_TRUE(saved.CellAt(*ParseCellReference(u"Sheet1!B1")).IsEmpty());
  // The fake gives back the empty header the new project put.
  EXPECT_EQ(saved.projectData, "//Drawing Data Part 2//\r\nPlan=0\r\n");
}

TEST_F(ScriptRunnerTest, PrintScaleAndDrawingsMakeTheirCalls) {
  // E_NOTIMPL prints as 0x80004001; the call list shows Manager_Terminate still runs after
  // digitize_ManageDrawings fails.
  fake_->failures["digitize_ManageDrawings"] = {com::E_NOTIMPL, "not available in this build"};
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "select Sheet1!C3\n"
                "print Sheet1!C3 Sheet1!A1\n"
                "scale\n"
                "drawings\n"),
            QStringList({"ok", "ok", "ok 0", "ok 0", "fail 0x80004001 not available in this build"}));
  // mid(4) skips the four calls that "new" makes.
  QStringList calls = Calls().mid(4);
  // Print starts with Print_Initiate, puts SRC and calls Print_Append for each cell in the given
  // order, then Print_Setup and digitize_Print. Scale and drawings first reload the selected cell
  // C3 (SRC, ClearCells, CellsLoaded), and drawings adds NewCell and the Manager_ bracket.
  EXPECT_EQ(calls, QStringList({"Print_Initiate()", "SRC=\"Sheet1!C3\"", "Print_Append(\"\")", "SRC=\"Sheet1!A1\"",
                                "Print_Append(\"\")", "Print_Setup()", "digitize_Print()", "DefaultHeader()",
                                "DefaultData()", "DrawingCount()", "SRC=\"Sheet1!C3\"",
                                "ClearCells()", "CellsLoaded()", "digitize_Scale()", "SRC=\"Sheet1!C3\"",
                                "ClearCells()", "CellsLoaded()", "NewCell()", "Manager_Initiate()",
                                "digitize_ManageDrawings(false)", "Manager_Terminate()"}));
}

// PrintToPdf gets the file name before any print call. The Calls() inside the hook drains what
// came before, so the final log starts at Print_Initiate.
TEST_F(ScriptRunnerTest, PrintToPdfReadiesThePreviewWithTheFileFirst) {
  QStringList readied;
  runner_.PrintToPdf = [&](const QString& file) {
    readied << file;
    Calls();  // what the add-in called before
  };
  // A quoted file name may hold a space.
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "print pdf \"my plan.pdf\" Sheet1!C3\n"
                "print pdf plan.pdf\n"),
            QStringList({"ok", "ok 0", "fail 0x80070057 print pdf needs a FILE and a cell"}));
  // Only the complete line reached the hook; the line without a cell failed without printing, as
  // the call log shows.
  EXPECT_EQ(readied, QStringList{"my plan.pdf"});
  EXPECT_EQ(Calls(), QStringList({"Print_Initiate()", "SRC=\"Sheet1!C3\"", "Print_Append(\"\")", "Print_Setup()",
                                  "digitize_Print()", "DefaultHeader()", "DefaultData()", "DrawingCount()"}));
}

// Result 3 is the control's failure, which it showed: the answer fails with
// that message; a message shown before the call is not the call's.
TEST_F(ScriptRunnerTest, AResultOf3FailsWithTheMessageTheControlShowed) {
  QString shown;
  // The hook returns the message the control showed and clears it, as the runner's view of what
  // the display would hold.
  runner_.SetShownFailure([&shown] { return std::exchange(shown, {}); });
  com::LONG printResult = 3;
  fake_->answers["digitize_Print"] = [&](com::VARIANT* result) {
    // The message is set only during a print call that returns 3, so it belongs to that call.
    if (printResult == 3) shown = "The PDF file \"x.pdf\" cannot be written: No such file or directory.";
    result->vt = com::VT_I4;
    result->lVal = printResult;
  };
  // A takeoff returning 3 with no message shown fails with the runner's own text naming the
  // result.
  fake_->takeoffResult = 3;
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "select Sheet1!A1\n"
                "print pdf x.pdf Sheet1!A1\n"
                "takeoff count\n"),
            QStringList({"ok", "ok", "fail 0x80004005 The PDF file \"x.pdf\" cannot be written: No such file or directory.",
                         "fail 0x80004005 The takeoff failed (result 3)."}));
  EXPECT_EQ(status_, 1);
  // A message left from before, with print returning 1 and the takeoff 2, must not appear. The "0"
  // in "ok 2 0" is the untouched argument, because the fake writes the quantity only on result 1.
  shown = "An earlier message.";
  printResult = 1;
  fake_->takeoffResult = 2;
  EXPECT_EQ(Run("print Sheet1!A1\ntakeoff count\n"), QStringList({"ok 1", "ok 2 0"}));
}

// Print and setup results other than 1 answer "ok" with the result and any message shown during
// the call, with CR LF joined as a space. Here, even setup's 3 is not a failure, so the status
// stays 0.
TEST_F(ScriptRunnerTest, AnotherResultThan1CarriesTheMessageTheControlShowed) {
  QString shown;
  runner_.SetShownFailure([&shown] { return std::exchange(shown, {}); });
  // The result and the message shown during the call, per call.
  struct Outcome {
    com::LONG result;
    QString message;
  };
  // Each call of either member takes the next outcome in order, so the list lines up with the
  // script's four calling lines.
  QList<Outcome> outcomes;
  const auto answer = [&](com::VARIANT* result) {
    const Outcome outcome = outcomes.takeFirst();
    shown = outcome.message;
    result->vt = com::VT_I4;
    result->lVal = outcome.result;
  };
  fake_->answers["digitize_Print"] = answer;
  fake_->answers["digitize_Setup"] = answer;
  outcomes = {{2, "Tallyfox XL is unable to print takeoffs from multiple drawings."},
              {2, ""},
              {3, "Unable to write to StyleSets.ini:\r\nPermission denied."},
              {2, ""}};
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "print pdf x.pdf Sheet1!A1 Sheet1!A2\n"
                "print Sheet1!A1\n"
                "setup\n"
                "setup\n"),
            QStringList({"ok", "ok 2 Tallyfox XL is unable to print takeoffs from multiple drawings.", "ok 2",
                         "ok 3 Unable to write to StyleSets.ini: Permission denied.", "ok 2"}));
  EXPECT_EQ(status_, 0);
}

// "keys" runs every command keyed since the last take and answers once per command, naming its
// kind; with nothing keyed it answers a single "ok".
TEST_F(ScriptRunnerTest, KeysRunsTheKeyedCommandsEachWithItsAnswer) {
  QList<ExcelCommand> keyed;
  runner_.SetKeyedCommands([&keyed] { return std::exchange(keyed, {}); });
  fake_->quantity = 12;
  fake_->failures["digitize_ManageDrawings"] = {com::E_NOTIMPL, "not available in this build"};
  // The hook's list is still empty here, so this "keys" answers a plain "ok".
  EXPECT_EQ(Run("new FOLDER/book.json\nselect Sheet1!B4\nkeys\n"), QStringList({"ok", "ok", "ok"}));
  keyed = {ExcelCommand::Area, ExcelCommand::ChangeDrawing, ExcelCommand::Count};
  EXPECT_EQ(Run("keys\nkeys\n"),
            QStringList({"ok area 1 12", "fail 0x80004001 not available in this build", "ok count 1 12", "ok"}));
  // The failed ChangeDrawing alone makes the status 1.
  EXPECT_EQ(status_, 1);
}

TEST_F(ScriptRunnerTest, SetupAndTheAnswersOfItsDialog) {
  QList<DialogAnswer> answers;
  // AnswerDialog is not set yet, so an answer fails with this text without being parsed.
  EXPECT_EQ(Run("answer dlgSetup check chkFastMode 1\n"), QStringList({"fail 0x80004005 dialogs are answered only where no display shows them"}));
  runner_.AnswerDialog = [&](const DialogAnswer& answer) { answers << answer; };
  fake_->answers["digitize_Setup"] = [](com::VARIANT* result) {
    result->vt = com::VT_I4;
    result->lVal = 1;
  };
  // One answer line carries four steps; check values must be 0 or 1, select needs a widget and a
  // choice, and only known step names parse.
  EXPECT_EQ(Run("new FOLDER/book.json\n"
                "answer dlgSetup check chkFastMode 1 text edtReportTitle1 \"Job: A\" select pcSetup 4 click btnOK\n"
                "setup\n"
                "answer dlgSetup check chkFastMode 2\n"
                "answer dlgSetup select pcSetup\n"
                "answer dlgSetup press btnOK\n"
                "answer\n"),
            QStringList({"ok", "ok", "ok 1", "fail 0x80070057 \"2\" is not a number from 0 to 1",
                         "fail 0x80070057 the step \"select\" needs 2 arguments",
                         "fail 0x80070057 \"press\" is not a dialog step",
                         "fail 0x80070057 answer needs the dialog's name and its steps"}));
  // Only the first, well-formed answer reached the hook; every other answer line failed before it.
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].window, "dlgSetup");
  ASSERT_EQ(answers[0].steps.size(), 4);
  EXPECT_EQ(answers[0].steps[0].kind, DialogStep::Kind::Check);
  EXPECT_EQ(answers[0].steps[0].value, 1);
  EXPECT_EQ(answers[0].steps[1].text, "Job: A");
  EXPECT_EQ(answers[0].steps[2].value, 4);
  EXPECT_EQ(answers[0].steps[3].kind, DialogStep::Kind::Click);
  // An unquoted number selects by index, not by text.
  EXPECT_FALSE(answers[0].steps[2].byText);
  // Setup calls digitize_Setup and then reads the project data, as a print does.
  EXPECT_EQ(Calls().mid(4), QStringList({"digitize_Setup()", "DefaultHeader()", "DefaultData()", "DrawingCount()"}));
}

TEST(DialogAnswerTest, ASelectTakesAnIndexOrAnItemsTextAndAQuotedNumberIsAText) {
  // Site/Y is not a number and so is text; the quotes make "4" a text too; the bare 2 is an index.
  const std::optional<ScriptCommand> command =
      ParseScriptLine(u"answer dlgDwgMgr select tvDrawings Site/Y select cbUnits \"4\" select pcPages 2");
  ASSERT_TRUE(command);
  const DialogAnswer answer = ParseDialogAnswer(command->arguments);
  ASSERT_EQ(answer.steps.size(), 3);
  EXPECT_TRUE(answer.steps[0].byText);
  EXPECT_EQ(answer.steps[0].text, "Site/Y");
  EXPECT_TRUE(answer.steps[1].byText);
  EXPECT_EQ(answer.steps[1].text, "4");
  EXPECT_FALSE(answer.steps[2].byText);
  EXPECT_EQ(answer.steps[2].value, 2);
}

TEST(DialogAnswerTest, ATreeNodeIsChosenByItsPlaceAndAMenuItemByItsCaptions) {
  const std::optional<ScriptCommand> command = ParseScriptLine(
      u"answer dlgDwgMgr select tvDrawings 0/2/0 select tvDrawings \"0/2\" menu \"View/Show Hidden\" "
      u"select tvDrawings 3/ menu Drawing/Scale... click btnOK");
  ASSERT_TRUE(command);
  const DialogAnswer answer = ParseDialogAnswer(command->arguments);
  ASSERT_EQ(answer.steps.size(), 6);
  // An unquoted path of indices names a tree node by its place.
  EXPECT_EQ(answer.steps[0].place, QList<int>({0, 2, 0}));
  // Quoted, a place is a node's text: a drawing may be named "0/2".
  EXPECT_TRUE(answer.steps[1].place.isEmpty());
  EXPECT_TRUE(answer.steps[1].byText);
  EXPECT_EQ(answer.steps[1].text, "0/2");
  EXPECT_EQ(answer.steps[2].kind, DialogStep::Kind::Menu);
  EXPECT_EQ(answer.steps[2].name, "View/Show Hidden");
  // "3/" ends in a slash, so it is not a place and is taken as a node's text.
  EXPECT_TRUE(answer.steps[3].place.isEmpty());
  EXPECT_TRUE(answer.steps[3].byText);
  EXPECT_EQ(answer.steps[4].name, "Drawing/Scale...");
  EXPECT_EQ(answer.steps[5].kind, DialogStep::Kind::Click);
  // A menu step without its caption throws rather than returning a partial answer.
  EXPECT_THROW(ParseDialogAnswer(ParseScriptLine(u"answer dlgDwgMgr menu")->arguments), EScriptSyntaxError);
}

TEST_F(ScriptRunnerTest, BadCommandsFailAndTheScriptGoesOn) {
  Workbook book = Workbook::New();
  // The existing file makes "new" refuse and "open" succeed.
  SaveWorkbookFile(book, folder_.filePath("book.json"));
  // Script syntax errors answer 0x80070057 and runtime failures 0x80004005. "A1" lacks its sheet,
  // "2,5" is no value because a real needs '.', and a new workbook's cell answers a null value
  // with empty drawing data.
  EXPECT_EQ(Run("frobnicate\n"
                "takeoff count\n"
                "open FOLDER/missing.json\n"
                "new FOLDER/book.json\n"
                "open FOLDER/book.json extra\n"
                "open FOLDER/book.json\n"
                "select A1\n"
                "select Other!A1\n"
                "takeoff volume\n"
                "member SRC \"open\n"
                "member SRC 2,5\n"
                "cell Sheet1!A1\n")
                .replaceInStrings(folder_.path(), "FOLDER"),
            QStringList({
                "fail 0x80070057 \"frobnicate\" is not a command",
                "fail 0x80004005 No cell is selected.",
                "fail 0x80004005 Cannot open the workbook \"FOLDER/missing.json\": No such file or directory.",
                "fail 0x80004005 \"FOLDER/book.json\" already exists; open it instead.",
                "fail 0x80070057 \"open\" takes 1 argument(s), not 2",
                "ok",
                "fail 0x80070057 'A1' is not a SHEET!CELL reference",
                "fail 0x80004005 The workbook has no sheet \"Other\".",
                "fail 0x80070057 'volume' is not a takeoff (count, contlen, seclen or area)",
                "fail 0x80070057 a text without its closing quote at column 12",
                "fail 0x80070057 '2,5' is not a value (an integer, a real with '.', true, false or a quoted text)",
                "ok null \"\"",
            }));
  EXPECT_EQ(status_, 1);
}

// After an open that failed, the host keeps its earlier workbook, but the
// commands the script meant for the other one fail until an open succeeds.
TEST_F(ScriptRunnerTest, AfterAFailedOpenTheCommandsOnAWorkbookFailUntilAnOpenSucceeds) {
  // After the failed open, every workbook command answers `none` without reaching the control,
  // until the second open succeeds.
  SaveWorkbookFile(Workbook::New(), folder_.filePath("book.json"));
  fake_->takeoffResult = 1;
  fake_->quantity = 3;
  const QString none = "fail 0x80004005 No workbook is open: \"open FOLDER/missing.json\" failed; the commands on a "
                       "workbook fail until an open or new succeeds.";
  EXPECT_EQ(Run("open FOLDER/book.json\n"
                "open FOLDER/missing.json\n"
                "select Sheet1!B2\n"
                "takeoff count\n"
                "scale\n"
                "drawings\n"
                "print Sheet1!B2\n"
                "cell Sheet1!B2\n"
                "keys\n"
                "save\n"
                "open FOLDER/book.json\n"
                "select Sheet1!B2\n"
                "takeoff count\n")
                .replaceInStrings(folder_.path(), "FOLDER"),
            QStringList({"ok", "fail 0x80004005 Cannot open the workbook \"FOLDER/missing.json\": No such file or directory.",
                         none, none, none, none, none, none, none, none, "ok", "ok", "ok 1 3"}));
  // Only the final takeoff made a digitize_ call, which shows that scale, drawings, print and keys
  // were stopped before the control.
  EXPECT_EQ(Calls().filter("digitize_").size(), 1);
  EXPECT_EQ(status_, 1);
}

// What the host's unattended answers failed (a step, a dialog or takeoff it
// ended) fails the command that ran them, and only that one.
TEST_F(ScriptRunnerTest, AFailureOfTheUnattendedAnswersFailsItsCommand) {
  QStringList failures;
  // The hook joins what the unattended answers recorded and clears it.
  runner_.SetUnattendedFailure([&] { return std::exchange(failures, {}).join(' '); });
  fake_->answers["digitize_ManageDrawings"] = [&](com::VARIANT* result) {
    // The failure is recorded during the call while the control still returns true, so "drawings"
    // fails despite the control's success.
    failures << "widget \"btnScale\" of \"dlgDwgMgr\" is hidden";
    result->vt = com::VT_BOOL;
    result->boolVal = com::VARIANT_TRUE;
  };
  EXPECT_EQ(Run("new FOLDER/book.json\nselect Sheet1!B2\ndrawings\n"),
            QStringList({"ok", "ok", "fail 0x80004005 widget \"btnScale\" of \"dlgDwgMgr\" is hidden"}));
  fake_->answers.remove("digitize_ManageDrawings");
  // A failure left over while "takeoff volume" fails on its own syntax. The next command, "cell",
  // answers ok, so the leftover is not charged to it.
  failures << "left by a command that failed on its own";
  EXPECT_EQ(Run("takeoff volume\ncell Sheet1!B2\n"),
            QStringList({"fail 0x80070057 'volume' is not a takeoff (count, contlen, seclen or area)", "ok null \"\""}));
}

}  // namespace
}  // namespace tallyfox::host
