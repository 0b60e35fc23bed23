/*
 * Exercises the key-sequence reader and the sheet window against a FakeControl that records each
 * call into the control as a line of text, with ScriptedMessageDialogs answering and checking
 * every message box. Each fixture builds a fresh workbook in a temporary folder, and Calls()
 * drains the record, so each assertion sees only the calls made since the last drain. The window
 * tests cover commands started by keystrokes, by menu actions and from inside a running call, the
 * width of a long number, print and setup, a failing command, and the save question on close.
 */
#include "host/window/sheet_window.h"

#include "host/testing/fake_control.h"
#include "host/addin/excel_command_keys.h"
#include "host/workbook/workbook_file.h"
#include "platform/keys/key_sink.h"
#include "platform/keys/virtual_keys.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/send_key/send_key.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

using testing::FakeControl;

// The three prefixes show that a bare Alt between keys and a stray Y before Alt+X do not break a
// sequence, and that Alt+Z alone is a whole prefix.
TEST(ExcelCommandKeysTest, BothKeySequencesOfEachCommandAreRecognised) {
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Press altX{Qt::Key_X, Qt::AltModifier}, altZ{Qt::Key_Z, Qt::AltModifier}, y{Qt::Key_Y, {}}, one{Qt::Key_1, {}},
      alt{Qt::Key_Alt, Qt::AltModifier};
  const std::pair<int, ExcelCommand> letters[] = {{Qt::Key_W, ExcelCommand::ChangeDrawing},
                                                  {Qt::Key_C, ExcelCommand::Count},
                                                  {Qt::Key_S, ExcelCommand::SecLen},
                                                  {Qt::Key_L, ExcelCommand::ContLen},
                                                  {Qt::Key_A, ExcelCommand::Area}};
  for (const auto& [letter, command] : letters) {
    for (const std::vector<Press>& prefix :
         {std::vector<Press>{alt, altX, y, one}, std::vector<Press>{altZ}, std::vector<Press>{y, altX, alt, y, one}}) {
      ExcelCommandKeys keys;
      // No key of a prefix asks for anything; only the letter after it does.
      for (const Press& press : prefix) EXPECT_FALSE(keys.Press(press.key, press.modifiers));
      EXPECT_EQ(keys.Press(letter, {}), command);
      EXPECT_FALSE(keys.Press(letter, {}));  // the sequence is used up
    }
  }
  // Broken sequences ask for nothing.
  for (const std::vector<Press>& broken : {std::vector<Press>{altX, one, y}, std::vector<Press>{altX, y, y, one},
                                           std::vector<Press>{y, one}, std::vector<Press>{altX, y, one, one}}) {
    // In order, the broken cases are: 1 before Y, Y twice, no Alt+X, and 1 twice. A C after any of
    // them yields nothing.
    ExcelCommandKeys keys;
    for (const Press& press : broken) keys.Press(press.key, press.modifiers);
    EXPECT_FALSE(keys.Press(Qt::Key_C, {}));
  }
  ExcelCommandKeys keys;
  // After Alt+Z, the unknown letter Q ends the sequence, so the C after it starts nothing.
  keys.Press(Qt::Key_Z, Qt::AltModifier);
  EXPECT_FALSE(keys.Press(Qt::Key_Q, {}));
  EXPECT_FALSE(keys.Press(Qt::Key_C, {}));
}

// Members are built in declaration order, and each one needs the one before it: the control wraps
// fake_, the add-in uses the control, and the window uses the add-in.
class SheetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    addIn_.New(folder_.filePath("book.json"));
    // Any calls that New made are dropped, so each test sees only the calls made by its own steps.
    fake_->calls.clear();
  }
  // Returns the recorded calls and empties the record, so consecutive calls to it return separate
  // batches.
  QStringList Calls() { return std::exchange(fake_->calls, {}); }
  QTableWidget* Grid() { return window_.findChild<QTableWidget*>("grdSheet1"); }

  QTemporaryDir folder_;
  com::ComPtr<FakeControl> fake_ = com::MakeObject<FakeControl>();
  ControlDispatch control_{com::ComPtr<com::IDispatch>(fake_.Get())};
  AddIn addIn_{control_};
  ui::testing::ScriptedMessageDialogs dialogs_;
  SheetWindow window_{addIn_};
};

TEST_F(SheetWindowTest, TheTakeoffWindowsKeystrokesRunTheAddInsCommands) {
  // The sheet window must already be the target of the keys, or the sent sequence would reach
  // nothing.
  ASSERT_EQ(keys::HostWindow(), &window_);
  // Rows and columns count from zero, so (2, 1) is cell B3, as the first expected call shows.
  Grid()->setCurrentCell(2, 1);
  // The fake returns 7 as the quantity of the count, and that value lands in B3.
  fake_->quantity = 7;
  TSendKey sender;
  sender.SetKeys("{&X}Y1C");
  sender.execute();
  QCoreApplication::processEvents();  // a keyed command runs from the loop
  const QStringList calls = Calls();
  ASSERT_GE(calls.size(), 3);
  // Each takeoff first points the control at the current cell, then loads with an empty name. The
  // argument carries the cell's value, which is 0 while the cell is empty.
  EXPECT_EQ(calls.mid(0, 3), QStringList({R"(SRC="Sheet1!B3")", R"(Load(""))", "digitize_Count(&0)"}));
  EXPECT_EQ(Grid()->item(2, 1)->text(), "7");

  // The older form: Alt+Z, then the letter.
  keys::KeySink& sink = keys::CurrentKeySink();
  // The older prefix is typed key by key through the sink: Alt down, Z down and up, Alt up, then
  // A.
  sink.Press(keys::VK_MENU);
  sink.Press('Z');
  sink.Release('Z');
  sink.Release(keys::VK_MENU);
  sink.Press('A');
  sink.Release('A');
  QCoreApplication::processEvents();
  // The area call now gets &7, because B3 holds the 7 that the count wrote there.
  EXPECT_EQ(Calls().mid(0, 3), QStringList({R"(SRC="Sheet1!B3")", R"(Load(""))", "digitize_Area(&7)"}));
}

// Where the grid's picture of a cell has ink (text darker than the cell).
QRect InkOfCell(QTableWidget& grid, int row, int column) {
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  // The one-pixel inset keeps the grid lines out of the picture.
  const QImage picture = grid.viewport()->grab(cell.adjusted(1, 1, -1, -1)).toImage();
  QRect ink;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qGray(picture.pixel(x, y)) < 96) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

TEST_F(SheetWindowTest, ALongQuantityStaysOnOneLineInAColumnWideEnough) {
  window_.resize(1000, 640);
  window_.show();
  QTableWidget& grid = *Grid();
  // A font as large as a desktop at 150 % gives, so that the number is wider than a column.
  QFont font = grid.font();
  // Makes the pixel size one and a half line heights: a 16 px line gives 24 px.
  font.setPixelSize(QFontMetrics(font).height() * 3 / 2);
  grid.setFont(font);
  grid.setCurrentCell(1, 1);
  fake_->quantity = 5.1415926535;
  // Nothing is running at this point, so RunCommand runs the count at once instead of queueing it.
  window_.RunCommand(ExcelCommand::Count);
  grid.setCurrentCell(0, 0);  // the cell drawn as the others are
  const QString shown = grid.item(1, 1)->text();
  // The number is shown in locale form with up to 15 significant digits, so all 11 digits of
  // 5.1415926535 appear.
  ASSERT_EQ(shown, QLocale().toString(5.1415926535, 'g', 15));
  const QRect ink = InkOfCell(grid, 1, 1);
  const QFontMetrics metrics(grid.font());
  // This precondition makes the check meaningful: unless the text is wider than a default column,
  // fitting on one line would prove nothing.
  ASSERT_GT(metrics.horizontalAdvance(shown), grid.horizontalHeader()->defaultSectionSize());
  // Ink taller than one line of the font means the text wrapped.
  EXPECT_LE(ink.height(), metrics.height()) << "the number is broken over lines";
  // Ink narrower than 90 % of the text's advance means the number was elided or clipped.
  EXPECT_GE(ink.width(), metrics.horizontalAdvance(shown) * 9 / 10) << "the number is cut";
  // The other columns keep their width.
  EXPECT_EQ(grid.columnWidth(3), grid.horizontalHeader()->defaultSectionSize());
}

TEST_F(SheetWindowTest, AKeyedCommandWaitsForTheCallInProgress) {
  Grid()->setCurrentCell(0, 0);
  // Keys typed while the scale dialog runs its own loop.
  fake_->onCall = [this](const QString& name) {
    // The keys are typed from inside the scale call, while the window is busy.
    if (name != "digitize_Scale") return;
    keys::KeySink& sink = keys::CurrentKeySink();
    for (const int key : {keys::VK_MENU, int('Z')}) sink.Press(key);
    for (const int key : {int('Z'), keys::VK_MENU}) sink.Release(key);
    sink.Press('C');
    // Even an event loop run inside the busy call must not start the queued count.
    QCoreApplication::processEvents();
    EXPECT_FALSE(fake_->calls.contains("digitize_Count(&0)"));
  };
  window_.findChild<QAction*>("actScale")->trigger();
  // Once trigger returns, the count is still queued; it runs only on the next pass of the event
  // loop.
  EXPECT_FALSE(Calls().contains("digitize_Count(&0)"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Calls().contains("digitize_Count(&0)"));
}

TEST_F(SheetWindowTest, ACommandAskedForDuringATakeoffRunsAfterIt) {
  Grid()->setCurrentCell(0, 0);
  fake_->takeoffResult = 2;
  // The continuous length asks for an area while it runs, as a template
  // press in the modal takeoff window does.
  fake_->onCall = [this](const QString& name) {
    // RunCommand called while the continuous length is running is put off until it ends.
    if (name == "digitize_ContLen") window_.RunCommand(ExcelCommand::Area);
  };
  window_.RunCommand(ExcelCommand::ContLen);
  // Only the continuous length's calls appear, because the area is waiting.
  EXPECT_EQ(Calls(), QStringList({R"(SRC="Sheet1!A1")", R"(Load(""))", "digitize_ContLen(&0)"}));
  QCoreApplication::processEvents();
  // The area then runs with the same cell and load calls before it.
  EXPECT_EQ(Calls(), QStringList({R"(SRC="Sheet1!A1")", R"(Load(""))", "digitize_Area(&0)"}));
}

TEST_F(SheetWindowTest, PrintPrintsTheSelectedCells) {
  Grid()->setCurrentCell(1, 1);
  window_.findChild<QAction*>("actPrint")->trigger();
  // Print names the selected range (B2), sets up and prints, then reads the header, the data and
  // the drawing count, the same three reads that follow Setup.
  EXPECT_EQ(Calls(), QStringList({"Print_Initiate()", R"(SRC="Sheet1!B2")", R"(Print_Append(""))", "Print_Setup()",
                                  "digitize_Print()", "DefaultHeader()", "DefaultData()", "DrawingCount()"}));
}

TEST_F(SheetWindowTest, SetupRunsTheControlsSetupDialog) {
  window_.findChild<QAction*>("actSetup")->trigger();
  EXPECT_EQ(Calls(), QStringList({"digitize_Setup()", "DefaultHeader()", "DefaultData()", "DrawingCount()"}));
}

TEST_F(SheetWindowTest, AFailingCommandIsShownAndTheWindowGoesOn) {
  Grid()->setCurrentCell(0, 0);
  // The next dialog must show the failure's text, and the scripted dialogs check that.
  fake_->failures["digitize_ManageDrawings"] = {com::E_NOTIMPL, "not available in this build"};
  dialogs_.Expect("not available in this build");
  window_.findChild<QAction*>("actSelectDrawing")->trigger();
  // The terminate call still follows the failed call.
  EXPECT_TRUE(Calls().contains("Manager_Terminate()"));
  window_.findChild<QAction*>("actCount")->trigger();
  // A later command still reaches the control, so one failure does not stop the window.
  EXPECT_TRUE(Calls().contains("digitize_Count(&0)"));
}

// Closing with a takeoff not saved asks first, as spreadsheets do: Cancel
// keeps the window and the takeoff, Save writes it and closes, Don't Save
// closes and writes nothing; a save that fails keeps the window open.
class SheetWindowCloseTest : public SheetWindowTest {
 protected:
  void SetUp() override {
    SheetWindowTest::SetUp();
    window_.show();
    // Cell (4, 1) is B5, and a quantity of 2 makes CountB5 leave 2 there with the workbook
    // changed.
    Grid()->setCurrentCell(4, 1);
    fake_->quantity = 2;
  }
  void CountB5() { window_.findChild<QAction*>("actCount")->trigger(); }
  // Scripts the save question as a warning with Yes, No and Cancel, answered with `answer`. It
  // returns the expectation so that a caller can add to it.
  ui::testing::ScriptedMessageDialogs::Expectation& ExpectQuestion(int answer) {
    return dialogs_.Expect(QStringLiteral("Do you want to save the changes you made to \"book.json\"?"), answer)
        .Type(ui::MsgDlgType::Warning)
        .Buttons(ui::mbYes | ui::mbNo | ui::mbCancel);
  }
  QString Book() const { return folder_.filePath("book.json"); }
};

TEST_F(SheetWindowCloseTest, AnUnsavedTakeoffIsSavedDiscardedOrKeptAsTheUserChooses) {
  // A workbook just made with New has no changes, so the window closes without asking.
  EXPECT_TRUE(window_.close());  // nothing to save: no question
  window_.show();
  CountB5();
  ExpectQuestion(ui::mrCancel);
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
  // Cancel writes nothing: the workbook file still does not exist.
  EXPECT_FALSE(QFileInfo::exists(Book()));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  const auto texts = dialogs_.Shown()[0].buttonTexts;
  EXPECT_EQ(texts, (QList<std::pair<ui::MsgDlgBtn, QString>>{
                       {ui::mbYes, "&Save"}, {ui::mbNo, "Do&n't Save"}, {ui::mbCancel, "Cancel"}}));

  ExpectQuestion(ui::mrYes);
  // Exit from the menu goes through the same question as the close box.
  window_.findChild<QAction*>("actExit")->trigger();
  EXPECT_FALSE(window_.isVisible());
  // The saved file holds the counted 2 at B5, which is column 1, row 4.
  EXPECT_EQ(ReadWorkbookFile(Book()).CellAt({"Sheet1", "B5", 1, 4}).value, QVariant(2.0));
  window_.show();
  EXPECT_TRUE(window_.close());  // saved: no question

  window_.show();
  fake_->quantity = 5;
  CountB5();
  ExpectQuestion(ui::mrNo);
  EXPECT_TRUE(window_.close());
  // Don't Save closes without writing, so the file keeps the earlier 2 rather than the new 5.
  EXPECT_EQ(ReadWorkbookFile(Book()).CellAt({"Sheet1", "B5", 1, 4}).value, QVariant(2.0));
  // Every scripted answer was used.
  EXPECT_EQ(dialogs_.Pending(), 0);
}

TEST_F(SheetWindowCloseTest, ASaveThatFailsKeepsTheWindowOpen) {
  CountB5();
  // Another program wrote the file meanwhile: the save refuses to replace it.
  QFile other(Book());
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("{}");
  other.close();
  ExpectQuestion(ui::mrYes);
  // The failed save shows an error, which is answered with OK.
  dialogs_.ExpectAny(ui::mrOk).Type(ui::MsgDlgType::Error);
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
  // The workbook stays marked as changed, so a later close asks again.
  EXPECT_TRUE(addIn_.Modified());
}

}  // namespace
}  // namespace tallyfox::host
