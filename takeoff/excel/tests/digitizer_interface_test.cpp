/*
 * Exercises the spreadsheet takeoff component against a replayed tablet whose packets arrive only
 * as the manual clock advances. A typical case calls Start with a script and queues a ModalDriver
 * step for the next takeoff window that advances the clock. It then calls a Digitize_* method,
 * which runs the window modally and returns its modal result and the quantity in feet. Message
 * boxes are answered by ScriptedMessageDialogs with the result each Expect gives. Other cases
 * cover painting during a takeoff, drawing and cell bookkeeping, scale names, registration, styles
 * and the style legend, the Edit menu, open errors, and a component whose window was never
 * created.
 */
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "foundation/controls/paint_box.h"
#include "foundation/placement/form_pos_saver.h"
#include "model/records/drawing_record.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/paint_watch.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/styles/style_legend.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QStatusBar>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <gtest/gtest.h>

#include <cerrno>
#include <numbers>
#include <utility>
#include <vector>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Cursor buttons of the settings file: 0 Point, 1 Stop Digitizing, 2 Close
// Area/End Line, 3 Arc, 4 Rectangle, 5 Positive/Negative Area, 6 Annotate.
constexpr const char* kSettings =
    "[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton2_Action=3\nButton3_Action=7\n"
    "Button4_Action=9\nButton5_Action=6\nButton6_Action=11\n";
// The tablet: 24 by 18 inches at 1,000 counts per inch.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";

// The component over a replayed tablet server under the manual clock; cell
// A1 at 1" = 1', so one inch of the tablet is one foot.
class DigitizerInterfaceTest : public ::testing::Test {
 protected:
  // Writes the cursor-button settings into the replay's directory. Start hands this file to the
  // component, so it must exist before any Start, and a failed open stops the case here.
  void SetUp() override {
    QFile settings(replay_.FilePath("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(kSettings);
  }

  // The replay receives its script first, and the component is then started on the settings file.
  // Options a takeoff needs are set after Start and before the Digitize call, as the registration
  // and style cases do.
  void Start(const QString& script) {
    replay_.Play(script);
    digitizer_ = testing::StartedComponent(replay_.FilePath("settings.ini"));
  }

  // The next takeoff window plays the whole script.
  void PlayInWindow() {
    // Queued before the Digitize call, since that call shows the window modally and returns only
    // once it closes. One 100,000 ms advance delivers every packet of these scripts, whose waits
    // are tens of milliseconds, so the script's final stop press closes the window.
    driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(100000); });
  }

  tablet::testing::ReplayTablet replay_;
  // Bound to the replay's clock, so it must stay declared after replay_: members are initialized
  // in declaration order.
  ui::ManualClock& clock_ = replay_.Clock();
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  // Declared last, so it is destroyed first, before the driver, the dialogs and the replay it was
  // started over.
  std::unique_ptr<TJebDigitizer_InterfaceXL> digitizer_;
};

// Script lines read press x y button, in tablet counts, with buttons numbered as in the settings
// comment. Here four Point presses fall at (1,1), (2,1), (3,1) and (4,2) inches, and button 1 at
// the last place ends the count at 4 without adding a fifth point.
TEST_F(DigitizerInterfaceTest, ACountOfFourPoints) {
  Start(QString(kAxes) +
        "press 1000 1000 0\npress 2000 1000 0\npress 3000 1000 0\npress 4000 2000 0\npress 4000 2000 1\n");
  PlayInWindow();
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(digitizer_->Window()->windowTitle(), "Digitizer Control (Count)");
  // The compressed drawing keeps tablet counts, so the fourth point appears as 4000,2000.
  EXPECT_TRUE(digitizer_->compressDrawing().contains("2,4000,2000"));
}

// Each point a replayed press takes is painted on the window's image (the
// backing store the window system shows) by a posted paint, which the event
// loop runs before the tablet's next packet: nothing is painted while the
// packet is handled, and the clock moves a millisecond at a time.
TEST_F(DigitizerInterfaceTest, EachPressOfACountIsOnScreenBeforeTheNextPacket) {
  Start(QString(kAxes) +
        "press 1000 1000 0\npress 2000 1000 0\npress 3000 1000 0\npress 4000 2000 0\npress 4000 2000 1\n");
  TfrmDigCtrl_xl& window = *digitizer_->Window();
  std::vector<double> shownCounts;
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    ui::ProcessMessages();  // the window's first paint
    ui::testing::PaintWatch view(*window.PaintBox1);
    // The window's backing store has to be a raster image to be compared; the assertion stops the
    // case if the platform gives another paint device.
    const auto* screen = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(screen, nullptr);
    // Copies the paint box's rectangle, mapped to window coordinates, out of the shown image and
    // converts it to the canvas's format, so QImage equality compares pixels of the same layout.
    const auto painted = [&] {
      const QImage& canvas = window.PaintBox1->Canvas().Image();
      const QRect box(window.PaintBox1->mapTo(&window, QPoint()), canvas.size());
      return screen->copy(box).convertToFormat(canvas.format());
    };
    QImage before = painted();
    double count = window.digCount();
    // Steps the clock one millisecond at a time, for at most two seconds or until the stop press
    // closes the window, so each packet is handled in a step of its own.
    for (int ms = 0; ms < 2000 && window.isVisible(); ++ms) {
      clock_.Advance(1);
      // Steps in which no point was taken are skipped.
      if (window.digCount() == count) continue;
      count = window.digCount();
      // Right after the step that took the point, the shown pixels must still differ from the
      // canvas, because the point's paint is only posted.
      EXPECT_NE(painted(), window.PaintBox1->Canvas().Image())
          << "point " << count << " was painted while its packet was handled";
      view.Take();
      // The posted paint then has to arrive, leaving the screen equal to the canvas and different
      // from how it looked before this point.
      EXPECT_TRUE(view.WaitForPaint()) << "point " << count << " was never painted";
      const QImage now = painted();
      EXPECT_EQ(now, window.PaintBox1->Canvas().Image()) << "point " << count << " is not on screen";
      EXPECT_NE(now, before) << "point " << count << " left the screen as it was";
      before = now;
      shownCounts.push_back(count);
    }
  });
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 4);
  // Each of the four points was seen in a step of its own, and the stop press added none.
  EXPECT_EQ(shownCounts, (std::vector<double>{1, 2, 3, 4}));
}

// The cursor's counts change at every packet of a moving puck: their panels
// are painted alone, and the view only where the cursor mark was and is;
// nothing else of the window (its status bar, its background) is painted.
TEST_F(DigitizerInterfaceTest, APuckMovePaintsOnlyTheCursorMarkAndTheCountPanels) {
  // Packet lines carry a position and a button state with no press. Both packets here carry 0, so
  // after the first point the puck only hovers.
  Start(QString(kAxes) + "press 1000 1000 0\npacket 1050 1020 0\nwait 40\npacket 1150 1080 0\nwait 40\n");
  TfrmDigCtrl_xl& window = *digitizer_->Window();
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    ui::ProcessMessages();  // the window's first paint
    ui::testing::PaintWatch view(*window.PaintBox1);
    clock_.Advance(100);  // a door taken, the puck moved on
    ASSERT_TRUE(view.WaitForPaint());
    ui::testing::PaintWatch form(window);
    ui::testing::PaintWatch bar(*window.sbDigitizer);
    ui::testing::PaintWatch x(*window.sbDigitizerX);
    ui::testing::PaintWatch y(*window.sbDigitizerY);
    view.Take();
    // The cursor mark's rectangles before and after the move bound what the view may repaint.
    const QRect markBefore = window.JebDrawListVB1().CursorRect();
    clock_.Advance(40);  // the move
    const QRect markAfter = window.JebDrawListVB1().CursorRect();
    ASSERT_NE(markAfter, markBefore);
    // The panels show the latest packet's raw tablet counts.
    EXPECT_EQ(window.sbDigitizerX->text(), "X Pos: 1150");
    EXPECT_EQ(window.sbDigitizerY->text(), "Y Pos: 1080");
    // Once the Y panel has painted, the remaining posted events are run, so every paint of the
    // move is in the watches before they are read.
    ASSERT_TRUE(y.WaitForPaint());
    ui::ProcessMessages();
    EXPECT_EQ(x.Take(), QRegion(window.sbDigitizerX->rect()));
    EXPECT_EQ(y.Take(), QRegion(window.sbDigitizerY->rect()));
    const QRegion painted = view.Take();
    EXPECT_FALSE(painted.isEmpty());
    const QRegion marks = QRegion(markBefore) + markAfter;
    // Removing both mark rectangles must leave nothing, so a repaint of the whole view fails here.
    EXPECT_TRUE(painted.subtracted(marks).isEmpty()) << "the view painted beyond the marks";
    EXPECT_EQ(bar.Count(), 0) << "the status bar was painted";
    EXPECT_EQ(form.Count(), 0) << "the window was painted";
    // Cancel closes the modal window, so the Digitize_Count call below returns mrCancel.
    window.actCancel->trigger();
  });
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrCancel);
}

// The first packet, with the point button held, takes (1,1). In a count the held moves to 1500 and
// 2000 take nothing, and the packet with 0 at 2000 ends the hold. The fresh press at (3,3) is the
// second point, and button 1 then stops the count.
TEST_F(DigitizerInterfaceTest, HoldingThePointButtonWhileMovingCountsOnePoint) {
  Start(QString(kAxes) + "packet 1000 1000 1\nwait 40\npacket 1500 1000 1\nwait 40\npacket 2000 1000 1\nwait 40\n"
                         "packet 2000 1000 0\nwait 40\npress 3000 3000 0\npress 3000 3000 1\n");
  PlayInWindow();
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 2);
}

TEST_F(DigitizerInterfaceTest, AContinuousLengthWithAnArc) {
  // A two-inch line, then a half circle of radius one inch through (4, 2).
  Start(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\npress 4000 2000 3\npress 5000 1000 0\n"
                         "press 5000 1000 2\npress 5000 1000 1\n");
  PlayInWindow();
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_ContLength(length), ui::mrOk);
  // The arc button at (4,2), between (3,1) and (5,1), makes a half circle centred at (4,1), adding
  // π to the two-inch line; button 2 then ends the line and button 1 stops.
  EXPECT_NEAR(length, 2 + std::numbers::pi, 1e-9);
}

TEST_F(DigitizerInterfaceTest, AnAreaWithARectangleDeduction) {
  // A 4 by 3 inch rectangle traced by its corners, less a negative 1 by 1
  // rectangle.
  Start(QString(kAxes) +
        "press 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\npress 1000 4000 0\npress 1000 4000 2\n"
        "press 2000 2000 5\npress 2000 2000 4\npress 3000 2000 0\npress 3000 3000 0\npress 3000 3000 1\n");
  PlayInWindow();
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  // The corners trace 12 square feet and button 2 closes them. Button 5 switches to negative, and
  // button 4 starts a rectangle at (2,2) that (3,2) and (3,3) fix at 1 square foot, so 12 − 1 =
  // 11.
  EXPECT_NEAR(area, 11, 1e-9);
}

TEST_F(DigitizerInterfaceTest, ViewTakeoffAllAndCurrentRedrawAtOnce) {
  Start(QString(kAxes) + "press 1000 1000 0\n");
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) {
    clock_.Advance(1000);
    TfrmDigCtrl_xl& w = *digitizer_->Window();
    const gfx::Canvas& canvas = std::as_const(*w.PaintBox1).Canvas();
    // Each view action must redraw the canvas inside trigger itself: the generation is read again
    // straight after, with no event processing in between.
    for (QAction* item : {w.mnuViewCurrent, w.mnuViewAll}) {
      const auto before = canvas.Generation();
      item->trigger();
      EXPECT_GT(canvas.Generation(), before) << item->text().toStdString();
    }
    w.actCancel->trigger();
  });
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrCancel);
}

TEST_F(DigitizerInterfaceTest, ASectionLength) {
  Start(QString(kAxes) + "press 1000 1000 0\npress 4000 5000 0\npress 4000 5000 1\n");
  PlayInWindow();
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_SecLength(length), ui::mrOk);
  // From (1,1) to (4,5) inches, legs of 3 and 4 give a section length of 5.
  EXPECT_NEAR(length, 5, 1e-9);
}

TEST_F(DigitizerInterfaceTest, AReleaseLetsAPressAtTheSamePlaceTakeAPoint) {
  // After the first point the puck hovers off and back: the hover resets
  // the old position, so the press at the first point's place counts.
  Start(QString(kAxes) + "press 1000 1000 0\npacket 1100 1000 0\nwait 40\npress 1000 1000 0\n"
                         "press 1000 3000 0\npress 1000 3000 2\npress 1000 3000 1\n");
  PlayInWindow();
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_ContLength(length), ui::mrOk);
  // The points are (1,1), (1,1) again after the hover, and (1,3): the repeated point adds 0 and
  // the last segment adds 2.
  EXPECT_NEAR(length, 2, 1e-9);
  const QString text = digitizer_->compressDrawing();
  // Both points at 1000,1000 are kept in the drawing, one right after the other.
  EXPECT_TRUE(text.contains("\r\n3,1,1000,1000\r\n3,3,1000,1000\r\n")) << text.toStdString();
}

TEST_F(DigitizerInterfaceTest, CancelLeavesTheQuantity) {
  Start(QString(kAxes) + "press 1000 1000 0\npress 2000 1000 0\n");
  // The Click runs after the Do step, once both presses have been taken.
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(100000); }).Click("btnCancel");
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrCancel);
  // Cancelling leaves the caller's quantity as it was.
  EXPECT_EQ(count, -1);
}

TEST_F(DigitizerInterfaceTest, StopDigitizingALengthOfOnePointCancels) {
  Start(QString(kAxes) + "press 1000 1000 0\n");
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) {
    clock_.Advance(100000);
    // With only one point taken, stopping a section length ends as a cancel rather than as a
    // length.
    digitizer_->Window()->StopDigitizing();
  });
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_SecLength(length), ui::mrCancel);
  EXPECT_EQ(length, -1);
}

TEST_F(DigitizerInterfaceTest, WithoutATabletDriverTheErrorBoxGivesTheServersOpenError) {
  // With no driver played, Initialize itself shows the error box, whose text ends with the open
  // error the replayed server reports.
  replay_.PlayNoDriver();
  dialogs_
      .Expect("TallyfoxXL was unable to open the Wintab driver. \n\nPlease close Excel and install the appropriate "
              "digitizer software before proceeding.\nError No: -1  Hex: FFFFFFFF\nNo tablet driver is loaded.")
      .Caption("Wintab Error")
      .Type(ui::MsgDlgType::Error);
  errno = ENOENT;  // an unrelated failure of the process is not the driver's
  digitizer_ = std::make_unique<TJebDigitizer_InterfaceXL>();
  digitizer_->SetINIFile(replay_.FilePath("settings.ini"));
  digitizer_->SetINISection("Main");
  digitizer_->Initialize();
  // The scripted box has been used, and no library handle is kept.
  EXPECT_EQ(dialogs_.Pending(), 0);
  EXPECT_EQ(digitizer_->TabletInterface()->LibHandle(), 0);
}

TEST_F(DigitizerInterfaceTest, ATabletThatFailsToOpenGivesItsCodeAndNoWindow) {
  // The tablet's open fails with -3. Digitize_Area returns that code in place of a modal result,
  // leaves the area at -1 and never shows the window.
  Start("axes 0 24000 0 18000 1\nopen-fails -3\n");
  dialogs_.ExpectAny().Caption("Wintab Error");
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), -3);
  EXPECT_EQ(area, -1);
  EXPECT_FALSE(digitizer_->Window()->isVisible());
}

TEST_F(DigitizerInterfaceTest, ScaleNamesSetTheFactorAndAdjustmentFactors) {
  Start(kAxes);
  // The name 1/8" gives a factor of 96, which is 8 × 12, and an adjustment factor of 8.
  digitizer_->SetScale("1/8\"");
  EXPECT_EQ(digitizer_->Factor(), 96);
  EXPECT_EQ(digitizer_->Window()->AdjFactor(), 8);
  // An unknown name is stored as given, but the factor stays at 96.
  digitizer_->SetScale("no such scale");
  EXPECT_EQ(digitizer_->Scale(), "no such scale");
  EXPECT_EQ(digitizer_->Factor(), 96);
  // Units 2 with a factor of 100 give an adjustment factor of 1.
  digitizer_->SetUnits(2);
  digitizer_->SetFactor(100);
  EXPECT_EQ(digitizer_->Window()->AdjFactor(), 1);
}

TEST_F(DigitizerInterfaceTest, RegisteredPointsAreTakenRelativeToTheOrigin) {
  Start(QString(kAxes) + "press 1000 2000 0\npress 1000 2000 1\n");
  // With registration on, origin (1000,1000) and no skew, the point (1000,2000) is stored relative
  // to the origin as 0,1000, the same result TabletToDrawing gives.
  digitizer_->SetRegistered(true);
  digitizer_->SetOrigin({1000, 1000});
  digitizer_->SetSkew(0);
  PlayInWindow();
  double count = -1;
  EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_TRUE(digitizer_->compressDrawing().contains("2,0,1000")) << digitizer_->compressDrawing().toStdString();
}

TEST_F(DigitizerInterfaceTest, TheAnnotateButtonPlacesTheCommentAtItsPoint) {
  // A two-inch line, ended, then a comment at (2, 2).
  Start(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\npress 3000 1000 2\npress 2000 2000 6\n"
                         "press 2000 2000 1\n");
  PlayInWindow();
  // The comment dialog shows in the window's font.
  const QFont font(QStringLiteral("DejaVu Serif"), 13);
  // The font is set on the window before the takeoff, so the dialog opened during it can be
  // checked for that font.
  digitizer_->Window()->setFont(font);
  // Queued after the window's step, so it answers the dialog that button 6 opens while the script
  // plays.
  driver_.Next("dlgAnnotate")
      .Do([&font](QWidget& dialog) { EXPECT_EQ(dialog.font(), font); })
      .SetText("memAnnotate", "Door D1")
      .Click("btnOK");
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_ContLength(length), ui::mrOk);
  EXPECT_NEAR(length, 2, 1e-9);
  const QString text = digitizer_->compressDrawing();
  // Both the comment text and its place in tablet counts are kept in the drawing.
  EXPECT_TRUE(text.contains("Door D1")) << text.toStdString();
  EXPECT_TRUE(text.contains(",2000,2000")) << text.toStdString();
}

TEST_F(DigitizerInterfaceTest, SelectObjectClosesTheOpenLineWhenTheUserAgreesAndStopTakeoffFinishes) {
  Start(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\n");
  driver_.Next("frmDigCtrl_xl")
      .Do([this](QWidget&) {
        clock_.Advance(100000);
        TfrmDigCtrl_xl& window = *digitizer_->Window();
        // The line from (1,1) to (3,1) is still open; answering Cancel to the close question keeps
        // the window out of select mode.
        dialogs_.ExpectAny(ui::mrCancel).Caption("Close Area or Line");
        window.actSelectObject->trigger();
        EXPECT_FALSE(window.JebDrawListVB1().ShowPoints());

        // Answering OK closes the line and enters select mode: points are shown, the select prompt
        // appears, tracing is allowed and the rounding panel shows off.
        dialogs_.ExpectAny(ui::mrOk).Caption("Close Area or Line");
        window.actSelectObject->trigger();
        EXPECT_TRUE(window.JebDrawListVB1().ShowPoints());
        EXPECT_EQ(window.sbDigitizerPrompt->text(), "Select point.");
        EXPECT_TRUE(window.TabletInterface->AllowTrace);
        EXPECT_EQ(window.sbInfoPanels[2]->text(), "Rounding: Off");

        // Triggering again leaves select mode, and Stop Takeoff then ends with the two-foot line.
        window.actSelectObject->trigger();
        EXPECT_FALSE(window.JebDrawListVB1().ShowPoints());
        window.actStopTakeoff->trigger();
      });
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_ContLength(length), ui::mrOk);
  EXPECT_NEAR(length, 2, 1e-9);
}

TEST_F(DigitizerInterfaceTest, RoundingChoicesShowInTheStatusBar) {
  // The line runs 2.2 feet, from 1000 to 3200 counts.
  Start(QString(kAxes) + "press 1000 1000 0\npress 3200 1000 0\n");
  driver_.Next("frmDigCtrl_xl")
      .Do([this](QWidget&) {
        clock_.Advance(100000);
        TfrmDigCtrl_xl& window = *digitizer_->Window();
        // There are six rounding choices, and index 3 is the 6" one.
        EXPECT_EQ(window.cmbRounding->count(), 6);
        window.cmbRounding->setCurrentIndex(3);
        emit window.cmbRounding->activated(3);  // 6"
        window.cbRoundUp->click();
        EXPECT_EQ(window.sbInfoPanels[2]->text(), "Rounding: 6\", Up");
        // Rounded up in 6" steps, 2.2 becomes 2.5, shown in the locale's number format.
        EXPECT_EQ(window.Edit2->text(), QLocale().toString(2.5, 'f', 2));
        window.cmbRounding->setCurrentIndex(0);
        emit window.cmbRounding->activated(0);
        EXPECT_EQ(window.sbInfoPanels[2]->text(), "Rounding: Off");
        // With rounding off, the raw 2.2 is shown.
        EXPECT_EQ(window.Edit2->text(), QLocale().toString(2.2, 'f', 2));
        // The menu item picks 6" again. The round-up box is still checked, since rounding to the
        // nearest 6" would give 2.0, not the 2.5 returned.
        window.mnuRoundingItems[3]->trigger();
        window.actStopTakeoff->trigger();
      });
  double length = -1;
  EXPECT_EQ(digitizer_->Digitize_ContLength(length), ui::mrOk);
  EXPECT_NEAR(length, 2.5, 1e-9);
}

// Builds a drawing's record text from its name and index through MakeDrawingRecordText.
QString DrawingRecord(const QString& name, int id) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = id;
  return MakeDrawingRecordText(record);
}

TEST_F(DigitizerInterfaceTest, DrawingRecordsAndCellsAreTheWindowsDrawingList) {
  Start(kAxes);
  digitizer_->InitDrawingData();
  // Initialized drawing data holds one entry, and each of the two LoadDrawingInfo calls below adds
  // one, giving 3.
  EXPECT_EQ(digitizer_->GetDrawingCount(), 1);
  digitizer_->LoadDrawingInfo(DrawingRecord("Plan 1", 1) + "\r\nfirst floor\r\n", 3);
  digitizer_->LoadDrawingInfo(DrawingRecord("Plan 2", 2) + "\r\n", 3);
  ASSERT_EQ(digitizer_->GetDrawingCount(), 3);
  // Only the record line is returned, not the note line loaded after it.
  EXPECT_EQ(digitizer_->getDrawingInfo(1), DrawingRecord("Plan 1", 1));

  digitizer_->SetDrawingIndex(1);
  EXPECT_EQ(digitizer_->DrawingIndex(), 1);
  EXPECT_EQ(digitizer_->DrawingNo(), 1);
  EXPECT_EQ(digitizer_->DrawingName(), "Plan 1");
  // A cell set while drawing 1 is current is counted against drawing 1.
  digitizer_->SetSRC("Sheet1!$B$2");
  EXPECT_EQ(digitizer_->getCellCount(1), 1);

  // Changing the drawing moves the current cell's count from drawing 1 to drawing 2, and the cell
  // then reports the new drawing's name.
  digitizer_->digitize_ChangeDrawingIndex(2);
  EXPECT_EQ(digitizer_->getCellCount(1), 0);
  EXPECT_EQ(digitizer_->getCellCount(2), 1);
  EXPECT_EQ(digitizer_->getDrawingNameExt("B2"), "Plan 2");

  QString scale, drawing, kind;
  int color = -1;
  bool newCell = false;
  // A cell never seen is reported as new, with the current drawing.
  digitizer_->get_CellInfo("Z9", scale, drawing, kind, color, newCell);
  EXPECT_TRUE(newCell);
  EXPECT_EQ(drawing, "Plan 2");

  digitizer_->setDrawingInfo(1, DrawingRecord("Plan 1a", 1));
  EXPECT_EQ(digitizer_->getDrawingInfo(1), DrawingRecord("Plan 1a", 1));
}

TEST_F(DigitizerInterfaceTest, StylesOptionsAndKeysReachTheWindow) {
  Start(kAxes);
  // Each setter's value reads back through the component or through its window.
  digitizer_->SetStyle(4);
  EXPECT_EQ(digitizer_->Style(), 4);
  digitizer_->SetLineColor(0x0000FF);
  EXPECT_EQ(digitizer_->LineColor(), 0x0000FF);
  digitizer_->SetDualScale(true);
  EXPECT_TRUE(digitizer_->DualScale());
  digitizer_->SetFastMode(true);
  digitizer_->SetOnlyShowTitleNew(true);
  EXPECT_TRUE(digitizer_->Window()->FastMode);
  EXPECT_TRUE(digitizer_->OnlyShowTitleNew());
  EXPECT_FALSE(digitizer_->UseProtectedWorksheets());
  // A style file that is not there gives the default set.
  digitizer_->SetStyleFile("/styles/StyleSets.ini");
  const TJebStyleSet& set = *digitizer_->GetStyleSetControl();
  EXPECT_EQ(set.StyleFile(), "/styles/StyleSets.ini");
  EXPECT_EQ(set.SetList()->Text(), "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n");
  // The window's position key is the button key with Control Form appended.
  digitizer_->SetButtonKey("Software\\Quenbridge\\");
  EXPECT_EQ(digitizer_->Window()->FormPosSaver1()->RegKey(), "Software\\Quenbridge\\Control Form");
  int about = 0;
  // The about handler set on the component runs once when the window's about handler is called.
  digitizer_->SetOnHelpAbout([&about](QObject*) { ++about; });
  digitizer_->Window()->OnHelpAbout(nullptr);
  EXPECT_EQ(about, 1);
  // The theme name and size select the window's ribbon style.
  digitizer_->ApplyTheme("Ruby Graphite", 13);
  EXPECT_EQ(digitizer_->Window()->RibbonStyle(), TRibbonStyle::Office2010Black);
  EXPECT_NE(digitizer_->Handle(), 0u);
}

TEST_F(DigitizerInterfaceTest, AStyleChosenFromTheStyleMenuIsTheCellsAndTheNextNewCells) {
  QFile styles(replay_.FilePath("styles.ini"));
  ASSERT_TRUE(styles.open(QIODevice::WriteOnly));
  // The file holds one set header and two styles.
  styles.write("[Walls]=0\r\n  Brick=255,0,0,2,1,1,3,\r\n  Block=65280,1,1,3,2,2,3,\r\n");
  styles.close();
  Start(kAxes);
  digitizer_->SetUseStyles(true);
  digitizer_->SetStyleFile(styles.fileName());
  TJebStyleSet& set = *digitizer_->GetStyleSetControl();
  // Three entries: the header and both styles.
  ASSERT_EQ(set.SetList()->Count(), 3);  // loaded with the file

  // Choosing entry 2, Block, makes it the current style and takes its colour, 65280, from the
  // style line's first field; the style panel shows its name.
  set.SetStyleIndex(2);
  set.OnStyleMenuClick(2, nullptr);
  EXPECT_EQ(digitizer_->Style(), 2);
  EXPECT_EQ(digitizer_->LineColor(), 65280);
  EXPECT_EQ(digitizer_->Window()->sbInfoPanels[1]->text(), set.StyleName());

  // A new cell keeps the last chosen style rather than falling back to a default.
  digitizer_->SetSRC("Sheet1!$C$3");
  EXPECT_EQ(digitizer_->Style(), 2);
  EXPECT_EQ(digitizer_->LineColor(), 65280);
}

TEST_F(DigitizerInterfaceTest, ACountOfACustomTextStyleDrawsTheStylesText) {
  QFile styles(replay_.FilePath("styles.ini"));
  ASSERT_TRUE(styles.open(QIODevice::WriteOnly));
  // Entry 2 is Outlet, whose line ends with the text OUT.
  styles.write("[Power]=0\r\n  Plain=0,0,0,1,1,1,3,\r\n  Outlet=65280,-1,0,1,1,2,3,OUT\r\n");
  styles.close();
  Start(QString(kAxes) + "press 9000 9000 0\npress 9000 9000 1\n");
  digitizer_->SetUseStyles(true);
  digitizer_->SetStyleFile(styles.fileName());
  // Choosing Outlet makes the point style custom.
  digitizer_->GetStyleSetControl()->OnStyleMenuClick(2, nullptr);
  ASSERT_EQ(digitizer_->Window()->JebDrawListVB1().PointStyle(), orskpsCustom);
  PlayInWindow();
  double count = -1;
  ASSERT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 1);
  TfrmDigCtrl_xl& window = *digitizer_->Window();
  // Drawing again renders the counted point at (9,9) inches onto the canvas.
  window.JebDrawListVB1().Draw();
  const QImage& image = window.PaintBox1->Canvas().Image();
  int green = 0;
  // Counts the pixels of pure green, which is 65280 read as 0x00FF00.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) green += image.pixel(x, y) == qRgb(0, 255, 0);
  EXPECT_GT(green, 10);  // the letters of "OUT" in the style's colour
}

// Records the takeoff window's own restore-legend messages.
class LegendMessages : public QObject {
 public:
  // Records only WM_RESTORELEGEND messages with their two parameters, and returns false so the
  // window still handles each one.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == ui::Message::EventType()) {
      const auto* message = static_cast<ui::Message*>(event);
      if (message->msg == TfrmDigCtrl_VB::WM_RESTORELEGEND) seen.emplace_back(message->wParam, message->lParam);
    }
    return false;
  }
  std::vector<std::pair<qintptr, qintptr>> seen;
};

int LiveLegends() {
  // Deferred deletions run first, so a legend freed with deleteLater is not counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  int live = 0;
  for (QWidget* widget : QApplication::allWidgets()) live += dynamic_cast<TdlgStyleLegend*>(widget) != nullptr;
  return live;
}

TEST_F(DigitizerInterfaceTest, TheStyleLegendShowsTheDrawingsStylesDuringCountTakeoffs) {
  QFile styles(replay_.FilePath("styles.ini"));
  ASSERT_TRUE(styles.open(QIODevice::WriteOnly));
  styles.write("[Walls]=0\r\n  Default=0,0,0,1,2,1\r\n  Brick=255,0,0,2,1,11,3,\r\n");
  styles.close();
  // Three count takeoffs of one point each; the replay keeps each takeoff's
  // presses until the next window opens the tablet.
  Start(QString(kAxes) + "press 1000 1000 0\npress 1000 1000 1\n" +
        "press 2000 1000 0\npress 2000 1000 1\npress 3000 1000 0\npress 3000 1000 1\n");
  digitizer_->SetUseStyles(true);
  digitizer_->SetStyleFile(styles.fileName());
  ASSERT_TRUE(digitizer_->GetStyleSetControl()->LoadStyleSets());
  TfrmDigCtrl_VB& window = *digitizer_->Window();
  IStyleLegend& legend = *window.StyleLegendDlg();
  const auto rows = [&legend] { return static_cast<TdlgStyleLegend*>(legend.LegendForm())->Rows(); };
  const auto countTakeoff = [this](double expected) {
    double count = -1;
    EXPECT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
    EXPECT_EQ(count, expected);
  };

  // Style 11 on cell A1 with the legend option off: this takeoff shows no legend.
  digitizer_->SetStyle(11);
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { clock_.Advance(1000); });
  countTakeoff(1);
  EXPECT_FALSE(legend.LegendVisible());  // the option is off

  // Cell B2 with style 1, and the option turned on and saved before the next window is shown.
  digitizer_->SetSRC("Sheet1!$B$2");
  digitizer_->SetStyle(1);
  // The option is stored: every show of the window reads its options again.
  window.SetShowStyleLegend(true);
  window.FormPosSaver1()->Save();
  LegendMessages messages;
  window.installEventFilter(&messages);
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    ASSERT_TRUE(legend.LegendVisible());
    EXPECT_TRUE(legend.LegendForm()->isVisible());
    EXPECT_EQ(legend.LegendForm()->parentWidget(), window.pnlMain);
    // The legend lists the two styles used on the drawing, Brick and Default.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->findChild<QLabel*>("lblCaption")->text(), "Brick");
    EXPECT_EQ(rows()[1]->findChild<QLabel*>("lblCaption")->text(), "Default");

    // Minimizing the takeoff window hides the legend and restoring it shows the legend again with
    // the same rows. Going from minimized straight to maximized shows it too.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(legend.LegendVisible());
    window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(legend.LegendVisible());
    EXPECT_EQ(rows().size(), 2u);
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowMaximized);  // maximised from the task bar
    ASSERT_TRUE(legend.LegendVisible());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(legend.LegendVisible());

    // The legend is minimized on its own. A restore message (0,0) makes the window post a second
    // one, (1,1), which only the second ProcessMessages runs, and the legend ends up restored.
    legend.LegendForm()->setWindowState(Qt::WindowMinimized);
    ui::PostMessage(&window, TfrmDigCtrl_VB::WM_RESTORELEGEND, 0, 0);
    ui::ProcessMessages();
    ui::ProcessMessages();
    EXPECT_EQ(messages.seen, (std::vector<std::pair<qintptr, qintptr>>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(legend.LegendForm()->windowState() & Qt::WindowMinimized);

    // The legend's Close works while the takeoff runs: a click through the
    // window system, where a modal window blocks the windows it may.
    QWidget& form = *legend.LegendForm();
    QPushButton& close = *static_cast<TdlgStyleLegend&>(form).btnClose;
    ASSERT_NE(form.windowHandle(), nullptr);
    // The click goes through the legend's window handle, so the modal takeoff window's blocking
    // applies to it.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, close.mapTo(&form, close.rect().center()));
    // Closing turns the option off and frees the legend.
    EXPECT_FALSE(legend.LegendVisible());
    EXPECT_FALSE(window.ShowStyleLegend());
    EXPECT_EQ(LiveLegends(), 0);
    clock_.Advance(50000);
  });
  // The one point goes to B2.
  countTakeoff(1);

  // The option is on again for a third takeoff, on B2 once more.
  window.SetShowStyleLegend(true);
  window.FormPosSaver1()->Save();
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    EXPECT_TRUE(legend.LegendVisible());
    clock_.Advance(50000);
  });
  countTakeoff(2);  // B2 again
  // Ending the takeoff frees the legend and keeps the option.
  EXPECT_FALSE(legend.LegendVisible());
  EXPECT_EQ(LiveLegends(), 0);
  EXPECT_TRUE(window.ShowStyleLegend());
}

// A component whose window was never created.
class WindowlessInterface : public TJebCustomDigitizer_InterfaceXL {
 public:
  // Leaves the window uncreated, so every call below meets a component with no window.
  void Initialize() override {}
};

TEST(DigitizerInterfaceWithoutWindow, TakeoffsGiveThreeAndValuesAreNeutral) {
  WindowlessInterface digitizer;
  double quantity = 7;
  // Without a window each takeoff returns 3 and leaves the quantity at 7. A scale change gives 0,
  // a style change 3 and setup 2.
  EXPECT_EQ(digitizer.Digitize_Count(quantity), 3);
  EXPECT_EQ(digitizer.Digitize_SecLength(quantity), 3);
  EXPECT_EQ(digitizer.Digitize_ContLength(quantity), 3);
  EXPECT_EQ(digitizer.Digitize_Area(quantity), 3);
  EXPECT_EQ(quantity, 7);
  EXPECT_EQ(digitizer.Digitize_ChangeScale(), 0);
  EXPECT_EQ(digitizer.digitize_ChangeStyle(2), 3);
  EXPECT_EQ(digitizer.Digitize_Setup(), 2);

  // The setters are ignored, and the getters below give their defaults, including -1 drawings and
  // an origin of (-1,-1).
  digitizer.SetScale("1/8\"");
  digitizer.setDrawingInfo(0, "x");
  digitizer.SetStyle(3);
  digitizer.SetButtonKey("key");
  EXPECT_EQ(digitizer.Scale(), "");
  EXPECT_EQ(digitizer.Factor(), 1.0);
  EXPECT_EQ(digitizer.Units(), 1);
  EXPECT_EQ(digitizer.Style(), 1);
  EXPECT_EQ(digitizer.LineColor(), 0);
  EXPECT_EQ(digitizer.GetDrawingCount(), -1);
  EXPECT_EQ(digitizer.getDrawingInfo(0), "");
  EXPECT_EQ(digitizer.getCellCount(0), 0);
  EXPECT_EQ(digitizer.DrawingIndex(), 0);
  EXPECT_EQ(digitizer.Origin().X, -1);
  EXPECT_EQ(digitizer.Origin().Y, -1);
  EXPECT_EQ(digitizer.compressDrawing(), "");
  EXPECT_EQ(digitizer.GetStyleSetControl(), nullptr);
  EXPECT_EQ(digitizer.Handle(), 0u);
}

}  // namespace
}  // namespace tallyfox

namespace tallyfox {
namespace {

// While the Edit menu is open: Negative only in an area, Resume Drawing only
// while the tablet is closed; closed again, the button and key work as before.
TEST_F(DigitizerInterfaceTest, TheEditMenuOffersNegativeOnlyInAreasAndResumeOnlyWithTheTabletClosed) {
  Start(kAxes);
  // Each case pairs a takeoff mode with whether Negative is enabled while the Edit menu is open.
  struct Case {
    TTabletAction mode;
    bool negativeInMenu;
  };
  for (const Case c : {Case{taArea, true}, Case{taContLine, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Area and line takeoffs use cells A1 and A2.
    digitizer_->SetSRC(c.mode == taArea ? "Sheet1!$A$1" : "Sheet1!$A$2");
    driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
      clock_.Advance(1000);
      TfrmDigCtrl_xl& window = *digitizer_->Window();
      QMenu& edit = *window.mnuEdit;
      // Resume Drawing is the menu's last action.
      EXPECT_EQ(edit.actions().back(), window.actResumeDrawing);
      ASSERT_TRUE(window.GetTabletOpen());
      // Enabled first, so that disabling it when the menu shows can be seen.
      window.actResumeDrawing->setEnabled(true);
      // Showing the menu with the tablet open disables Resume Drawing and enables Negative only in
      // an area.
      emit edit.aboutToShow();
      EXPECT_EQ(window.actNegative->isEnabled(), c.negativeInMenu);
      EXPECT_FALSE(window.actResumeDrawing->isEnabled());
      // Hiding the menu enables both again.
      emit edit.aboutToHide();
      EXPECT_TRUE(window.actNegative->isEnabled());
      EXPECT_TRUE(window.actResumeDrawing->isEnabled());
      window.actCancel->trigger();
    });
    // The call matches the case's mode, and Cancel in the window makes it return mrCancel.
    double quantity = -1;
    EXPECT_EQ(c.mode == taArea ? digitizer_->Digitize_Area(quantity) : digitizer_->Digitize_ContLength(quantity),
              ui::mrCancel);
  }
}

}  // namespace
}  // namespace tallyfox
