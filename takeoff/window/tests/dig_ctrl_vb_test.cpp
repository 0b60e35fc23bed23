/*
 * Drives the takeoff window through its modal runs and its ribbon, rounding, menus, status bar and
 * help, with scripted modal steps and scripted message dialogs in place of user input. Each test
 * builds a WindowTakeoff with a cell kind and starting point lines, queues what to do once the
 * window shows, calls StartFunction and checks the modal result, the cell's point lines and the
 * window's boxes and labels. Point lines read as action number, X and Y, and a point given as (2,
 * 0) is stored as 2000,0.
 */
#include "takeoff/window/dig_ctrl_vb.h"

#include "foundation/controls/jeb_negative_edit.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"
#include "takeoff/window/flow_tables.h"
#include "takeoff/window/tests/window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;
using testing::TestTakeoffWindow;
using testing::WindowTakeoff;

TEST(TakeoffWindow, AFailingTabletEndsTheTakeoffWithItsCodeAndNoWindow) {
  ModalDriver driver;  // a window shown without a script fails the test
  WindowTakeoff t(taNone);
  // StartFunction returns the tablet's failing open code itself, and the window is never shown.
  t.window.openResult = -5;
  EXPECT_EQ(t.window.StartFunction("Takeoff (Count)", taCount), -5);
  EXPECT_FALSE(t.window.isVisible());
}

TEST(TakeoffWindow, ACountRunsModallyAndEndsWithOk) {
  ScriptedMessageDialogs dialogs;  // a count on a count cell asks nothing
  ModalDriver driver;
  // The cell starts with one count point; two more points make three.
  WindowTakeoff t(taCount, {"2,500,500"});
  driver.Next("frmDigCtrl_VB").Do([&](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Takeoff (Count)");
    EXPECT_EQ(t.Prompt(), "Select next point.");
    EXPECT_EQ(t.window.Label3->text(), "Factor: 0,00");
    EXPECT_TRUE(t.window.Label4->text().startsWith("Scale: "));
    t.Point(1, 1);
    t.Point(2, 1);
    // The Count box counts the old point along with the two new ones.
    EXPECT_EQ(t.window.Edit1->text(), "3");
    EXPECT_TRUE(t.window.actDeleteLast->isEnabled());
  }).Click("btnOK");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Count)", taCount), ui::mrOk);
  EXPECT_FALSE(t.window.isVisible());
  EXPECT_EQ(t.window.TabletAction(), taNone);
  EXPECT_EQ(t.window.stops, 1);  // closing with OK stops the open tablet
  EXPECT_EQ(t.Lines().size(), 3);
}

TEST(TakeoffWindow, CancellingTheReplaceQuestionKeepsTheCellAndReturns2) {
  ScriptedMessageDialogs dialogs;
  // Turning a count cell into an area asks first; Cancel returns mrCancel and leaves the cell's
  // lines and kind as they were.
  dialogs.Expect(ReplaceQuestion(taCount, taArea), ui::mrCancel)
      .Type(ui::MsgDlgType::Warning)
      .Buttons(ui::mbOK | ui::mbCancel);
  ModalDriver driver;
  WindowTakeoff t(taCount, {"2,500,500"});
  EXPECT_EQ(t.window.StartFunction("Takeoff (Area)", taArea), ui::mrCancel);
  EXPECT_EQ(t.Lines(), QStringList({"2,500,500"}));
  EXPECT_EQ(t.engine.TabletAction(), taCount);
}

TEST(TakeoffWindow, ReplacingACountStartsAnAreaThatOkClosesOnItsStart) {
  ScriptedMessageDialogs dialogs;
  dialogs.Expect(ReplaceQuestion(taCount, taArea), ui::mrOk);
  ModalDriver driver;
  WindowTakeoff t(taCount, {"2,500,500"});
  driver.Next().Do([&](QWidget&) {
    // Accepting replaces the cell: its old count point is gone before the first area point.
    EXPECT_TRUE(t.Lines().isEmpty());
    EXPECT_EQ(t.Prompt(), "Select first point on perimeter of area.");
    t.Point(0, 0);
    t.Point(2, 0);
    t.Point(2, 2);
  }).Click("btnOK");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Area)", taArea), ui::mrOk);
  // OK closes the three-point area on its start, so the fourth line repeats 0,0 with the close
  // action.
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,2000,0", "3,2000,2000", "4,0,0"}));
  EXPECT_EQ(t.window.Edit3->text(), "32,00");
  // The box shows the area with a decimal comma, and digArea holds the same number.
  EXPECT_DOUBLE_EQ(t.window.digArea(), 32);
}

TEST(TakeoffWindow, OkOnATwoPointAreaWarnsAndKeepsTheWindowOpen) {
  ScriptedMessageDialogs dialogs;
  // Two points cannot close an area, so OK warns and the window stays until Cancel.
  dialogs.Expect("Complete the area before ending the takeoff or press the Cancel button to abort.")
      .Type(ui::MsgDlgType::Warning)
      .Buttons(ui::mbOK);
  ModalDriver driver;
  WindowTakeoff t(taArea);
  driver.Next()
      .Do([&](QWidget&) {
        t.Point(0, 0);
        t.Point(2, 0);
      })
      .Click("btnOK")
      .Do([&](QWidget& window) { EXPECT_TRUE(window.isVisible()); })
      .Click("btnCancel");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Area)", taArea), ui::mrCancel);
  EXPECT_EQ(t.window.stops, 0);  // Cancel leaves the tablet to its owner
}

TEST(TakeoffWindow, OkWaitsWhileABusyCommandRunsAndEscCancels) {
  ModalDriver driver;
  WindowTakeoff t(taContLine);
  driver.Next()
      .Do([&](QWidget& window) {
        // While the busy guard holds, actClose does not close the window; Escape afterwards
        // cancels it.
        const ui::BusyGuard busy(t.window.btnBusy());
        t.window.actClose->trigger();
        EXPECT_TRUE(window.isVisible());
      })
      .Key(Qt::Key_Escape);
  EXPECT_EQ(t.window.StartFunction("Takeoff (Length)", taContLine), ui::mrCancel);
}

TEST(TakeoffWindow, ViewTakeoffAllShowsEveryCellOnlyForMeasurements) {
  ModalDriver driver;
  WindowTakeoff t(taNone);
  // All cells are shown by default for a measurement, follow SetShowAllTakeoffs(false), and are
  // never shown for a scale even when the option is true.
  driver.Next().Do([&](QWidget&) { EXPECT_TRUE(t.engine.AllCells); }).Click("btnCancel");
  t.window.StartFunction("Takeoff (Area)", taArea);
  t.window.SetShowAllTakeoffs(false);
  driver.Next().Do([&](QWidget&) { EXPECT_FALSE(t.engine.AllCells); }).Click("btnCancel");
  t.window.StartFunction("Takeoff (Area)", taArea);
  t.window.SetShowAllTakeoffs(true);
  driver.Next().Do([&](QWidget&) { EXPECT_FALSE(t.engine.AllCells); }).Click("btnCancel");
  t.window.StartFunction("Scale", taScale);
}

TEST(TakeoffWindow, TheCloseBoxCountsAsCancel) {
  ModalDriver driver;
  WindowTakeoff t(taSecLine);
  driver.Next().Do([&](QWidget& window) {
    // Section mode labels the Area box "Last:"; closing by the window's close box gives mrCancel.
    EXPECT_EQ(t.window.lblArea->text(), "Last:");
    window.close();
  });
  EXPECT_EQ(t.window.StartFunction("Takeoff (Sections)", taSecLine), ui::mrCancel);
}

TEST(TakeoffWindow, AScaleMeasurementStopsFromTheMessageLoopAfterTwoPoints) {
  ModalDriver driver;
  WindowTakeoff t(taArea, {"1,0,0"});
  driver.Next().Do([&](QWidget&) {
    EXPECT_TRUE(t.Lines().isEmpty());  // a scale measurement starts afresh
    EXPECT_FALSE(t.window.pnlMain->isVisible());
    EXPECT_EQ(t.Prompt(), "Select beginning of known distance.");
    t.Point(0, 0);
    EXPECT_EQ(t.Prompt(), "Select end of known distance.");
    // The second point does not stop the tablet at once; the stop waits for the window's queued
    // message.
    t.Point(3, 0);
    EXPECT_EQ(t.window.stops, 0);
    QCoreApplication::processEvents();  // the window's own message
    EXPECT_EQ(t.window.stops, 1);
  });
  EXPECT_EQ(t.window.StartFunction("Scale", taScale), ui::mrOk);
}

TEST(TakeoffWindow, APointArrivingDuringAPointIsDrawnAfterIt) {
  ModalDriver driver;
  WindowTakeoff t(taContLine);
  driver.Next().Do([&](QWidget&) {
    t.Point(0, 0);
    // The queued point arrives while the point at (1,0) is being added, yet must be drawn after
    // it.
    QMetaObject::invokeMethod(&t.window, [&] { t.Point(2, 0); }, Qt::QueuedConnection);
    t.Point(1, 0);
    // The last drawing shows the line as it was digitised, and the picture
    // is the one a fresh redraw gives.
    EXPECT_EQ(t.engine.steps.mid(t.engine.steps.size() - 3), QStringList({"move 0,0", "line 1000,0", "line 2000,0"}));
    const QImage drawn = t.canvas.Image().copy();
    t.engine.Draw();
    EXPECT_EQ(t.canvas.Image(), drawn);
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::white);
    EXPECT_NE(drawn, blank);
    // Two tablet units of line read 8,00 with the fixture's scale.
    EXPECT_EQ(t.window.Edit2->text(), "8,00");
    EXPECT_EQ(t.Prompt(), "Select next point on line.");
  }).Click("btnOK");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Length)", taContLine), ui::mrOk);
  EXPECT_EQ(t.Lines(), QStringList({"1,0,0", "3,1000,0", "3,2000,0"}));
}

TEST(TakeoffWindow, NegativeModeColoursTheLabelOfTheCellsKind) {
  WindowTakeoff t(taArea);
  t.window.resize(1366, 600);
  t.window.show();
  const auto background = [&] {
    const QImage painted = t.window.grab().toImage();
    return painted.pixelColor(t.window.lblArea->mapTo(&t.window, QPoint(1, 1)));
  };
  const QColor usual = background();
  // Negative mode colours only the label of the cell's kind, here Area, and swaps Negative for
  // Positive in the button and the Edit menu.
  t.window.SetNegative(true);
  // Yellow on red, as painted on the window.
  EXPECT_EQ(background(), QColor(Qt::red));
  EXPECT_EQ(t.window.lblArea->FontColor(), QColor(Qt::yellow));
  EXPECT_EQ(t.window.lblLength->FontColor(), QColor(Qt::black));
  EXPECT_EQ(t.window.btnNegative->defaultAction(), t.window.actPositive);
  EXPECT_TRUE(t.window.mnuEdit->actions().contains(t.window.actPositive));
  EXPECT_FALSE(t.window.mnuEdit->actions().contains(t.window.actNegative));
  t.window.SetNegative(false);
  EXPECT_EQ(background(), usual);
  EXPECT_TRUE(t.window.mnuEdit->actions().contains(t.window.actNegative));
  EXPECT_EQ(t.window.lblArea->FontColor(), QColor(Qt::black));
  EXPECT_EQ(t.window.btnNegative->defaultAction(), t.window.actNegative);
}

TEST(TakeoffWindow, ACommentComesFromTheCommentDialog) {
  WindowTakeoff t(taArea);
  t.window.AnnotateDlg()->Append("Door");
  t.window.AnnotateDlg()->Append("Type B");
  t.window.SetSavedTabletAction(taArea);
  t.window.SetTabletAction(taAnnotate);
  // In mode taAnnotate a point takes the comment dialog's lines: anchor, font line, one line per
  // text line and end, five lines for two texts; then the saved mode returns.
  t.window.AddPoint(5000, 5000, false);
  const QStringList lines = t.Lines();
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], "20,5000,5000");
  EXPECT_EQ(lines[1], "27,0,0," + t.window.AnnotateDlg()->FontInfo());
  EXPECT_EQ(lines[3], "21,0,0,Type B");
  EXPECT_EQ(t.window.TabletAction(), taArea);
}

TEST(TakeoffWindow, RoundLengthRoundsUpToTheNextStepButKeepsOneOnAStep) {
  WindowTakeoff t(taContLine);
  t.engine.SetUnits(1);
  t.engine.SetRounding(5);  // 8 inches
  t.engine.SetRoundUp(true);
  // Rounding code 5 in English units is an 8-inch step, 2/3 of a foot: 2.1 rounds up to 4 steps, 4
  // × 2/3 = 4/1.5, while 2.0 is exactly 3 steps and stays.
  EXPECT_DOUBLE_EQ(t.window.RoundLength(2.1), 4 / 1.5);
  EXPECT_DOUBLE_EQ(t.window.RoundLength(2.0), 2.0);
  EXPECT_DOUBLE_EQ(t.window.RoundLength(0.1 + 0.2 + 1.7), 2.0);  // float noise above a step
}

// Hidden items read "(hidden)", so the expected list shows which steps the units offer.
QStringList Captions(const QAction* const (&items)[TfrmDigCtrl_VB::kRoundingItems]) {
  QStringList captions;
  for (const QAction* item : items) captions << (item->isVisible() ? item->text() : QStringLiteral("(hidden)"));
  return captions;
}

TEST(TakeoffWindow, MetricRoundingListsFiveStepsAndHalfMetresRoundUpward) {
  WindowTakeoff t(taContLine);
  t.engine.SetUnits(2);
  t.window.ShowRounding();
  EXPECT_EQ(t.window.cmbRounding->count(), 5);
  // Metric units offer five steps, so the sixth menu item is hidden.
  EXPECT_EQ(Captions(t.window.mnuRoundingItems), QStringList({"None", "1m", "50cm", "10cm", "1cm", "(hidden)"}));
  t.window.cmbRounding->setCurrentIndex(2);
  emit t.window.cmbRounding->activated(2);  // the user picks "50cm"
  // Index 2 in the list is stored as rounding code 2, and 1.26 goes up to 1.5 with half-metre
  // steps.
  EXPECT_EQ(t.engine.Rounding(), 2);
  EXPECT_DOUBLE_EQ(t.window.RoundLength(1.26), 1.5);
  emit t.window.mnuRounding->aboutToShow();
  // Opening the menu checks the item of the current rounding.
  EXPECT_TRUE(t.window.mnuRoundingItems[2]->isChecked());
}

TEST(TakeoffWindow, EnglishRoundingByTheMenuAndRoundUp) {
  WindowTakeoff t(taContLine);
  t.engine.SetUnits(1);
  t.window.ShowRounding();
  EXPECT_EQ(Captions(t.window.mnuRoundingItems), QStringList({"None", "1'", "8\"", "6\"", "4\"", "3\""}));
  t.window.mnuRoundingItems[2]->trigger();  // 8"
  // The 8" item stores code 5 in English units and selects the same index in the combo box.
  EXPECT_EQ(t.engine.Rounding(), 5);
  EXPECT_EQ(t.window.cmbRounding->currentIndex(), 2);
  // Without Round up, 2.4 ft is 3.6 steps of 2/3 ft and goes to 4 steps, 8/3 ft.
  EXPECT_DOUBLE_EQ(t.window.RoundLength(2.4), 8.0 / 3);
  t.window.mnuRoundUp->trigger();  // inverts the box
  EXPECT_TRUE(t.window.cbRoundUp->isChecked());
  EXPECT_TRUE(t.engine.RoundUp());
  // With Round up, 2.1 ft is 3.15 steps and goes up to 4 steps, 8/3 ft.
  EXPECT_DOUBLE_EQ(t.window.RoundLength(2.1), 8.0 / 3);
  t.window.mnuRoundingItems[1]->trigger();  // 1'
  EXPECT_DOUBLE_EQ(t.window.RoundLength(3.0), 3.0);
  // With 1-foot steps 3.0 stays on its step, while 3.01 goes up to 4.
  EXPECT_DOUBLE_EQ(t.window.RoundLength(3.01), 4.0);
}

TEST(TakeoffWindow, ShowingAnOddRoundingCodeSelectsNothingAndWritesNothingBack) {
  WindowTakeoff t(taContLine);
  t.engine.SetUnits(1);
  // Code 9 matches no English step: nothing is selected or checked, and showing it does not
  // overwrite the engine's value.
  t.engine.SetRounding(9);
  t.engine.SetRoundUp(true);
  t.window.ShowRounding();
  EXPECT_EQ(t.window.cmbRounding->currentIndex(), -1);
  EXPECT_TRUE(t.window.cbRoundUp->isChecked());
  emit t.window.mnuRounding->aboutToShow();
  for (const QAction* item : t.window.mnuRoundingItems) EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(t.engine.Rounding(), 9);
  t.engine.SetRounding(5);
  t.window.ShowRounding();
  EXPECT_EQ(t.window.cmbRounding->currentIndex(), 2);
  EXPECT_EQ(t.engine.Rounding(), 5);
}

TEST(TakeoffWindow, RibbonRowsFollowTheLookAndTheScreensPixelsPerInch) {
  WindowTakeoff t(taCount);
  t.window.show();  // at its saved placement
  t.window.resize(1900, 600);
  const struct {
    int pixelsPerInch;
    int excelVersion;  // 13: an Office 2010 look; 12: an Office 2007 one
    int pager;
    int page;
  } cases[] = {{96, 13, 97, 96}, {96, 12, 103, 102}, {144, 13, 145, 144}, {144, 12, 154, 153}};
  for (const auto& c : cases) {
    const ui::ScopedFakeScreen screen({1920, 1080, c.pixelsPerInch});
    t.window.ApplyTheme("Windows", c.excelVersion);
    EXPECT_EQ(t.window.AdvToolBarPage1->RowHeight(), c.page) << c.pixelsPerInch;
    EXPECT_EQ(t.window.AdvToolBarPage1->Rows(), 1) << c.pixelsPerInch;
    EXPECT_EQ(t.window.AdvToolBarPager1->height(), c.pager) << c.pixelsPerInch;
    EXPECT_EQ(t.window.AdvToolBarPage1->height(), c.page) << c.pixelsPerInch;
  }
  // Every show applies the rule again, for the screen of that moment.
  const ui::ScopedFakeScreen screen({1024, 768, 96});
  t.window.PrepareShow();
  // The last theme applied was the 2007 look, so at 96 dpi the page is 102 and the pager 103.
  EXPECT_EQ(t.window.AdvToolBarPager1->maximumHeight(), 103);
  EXPECT_EQ(t.window.AdvToolBarPage1->maximumHeight(), 102);
}

TEST(TakeoffWindow, ANarrowWindowWrapsTheRibbonAndAWideOneTakesItBack) {
  WindowTakeoff t(taArea);
  t.window.show();  // at its saved placement
  t.window.resize(590, 507);
  QApplication::processEvents();
  const TRibbonPage& page = *t.window.AdvToolBarPage1;
  // At 590 pixels the groups wrap onto more than one row, and the pager grows to rows times row
  // height plus one.
  EXPECT_GT(page.Rows(), 1);
  EXPECT_EQ(t.window.AdvToolBarPager1->height(), page.Rows() * page.RowHeight() + 1);
  for (const TRibbonGroup* group : page.Groups()) {
    if (group->isHidden()) continue;
    EXPECT_TRUE(page.rect().contains(group->geometry())) << group->objectName().toStdString();
    // A caption under every group but the finish group.
    EXPECT_EQ(group->Caption()->isVisible(), group != t.window.atbFinish) << group->objectName().toStdString();
    EXPECT_EQ(group->Caption()->text(), group->windowTitle());
    EXPECT_GE(group->Caption()->geometry().top(), group->childrenRect().top());
  }
  // The scale and the factor are two texts, one above the other.
  EXPECT_LT(t.window.Label4->geometry().bottom(), t.window.Label3->geometry().top());
  t.window.resize(1366, 507);
  QApplication::processEvents();
  EXPECT_EQ(page.Rows(), 1);
  EXPECT_EQ(t.window.AdvToolBarPager1->height(), page.RowHeight() + 1);
}

TEST(TakeoffWindow, TheRibbonAndThePalettePaintInTheThemesColours) {
  WindowTakeoff t(taCount);
  t.window.show();  // at its saved placement
  t.window.resize(1366, 507);
  const auto ribbonCorner = [&] {
    return t.window.AdvToolBarPage1->grab().toImage().pixelColor(t.window.AdvToolBarPage1->width() - 2, 0);
  };
  t.window.ApplyTheme("Metro Blue", 13);
  // Metro Blue paints as Office2003Blue, and Ruby Graphite as Office2010Black.
  EXPECT_EQ(ribbonCorner(), RibbonColors(TRibbonStyle::Office2003Blue).pageTop);
  t.window.ApplyTheme("Ruby Graphite", 13);
  EXPECT_EQ(ribbonCorner(), RibbonColors(TRibbonStyle::Office2010Black).pageTop);
  // The style palette's button colour is the theme's caption band.
  EXPECT_EQ(t.window.pnlStylePalette->palette().color(QPalette::Button),
            RibbonColors(TRibbonStyle::Office2010Black).captionBand);
}

TEST(TakeoffWindow, TheTopStatusPanelsTakeTenthsOfTheBar) {
  WindowTakeoff t(taCount);
  t.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window));
  t.window.resize(1000, 400);  // after the show's placement
  QCoreApplication::processEvents();
  ASSERT_EQ(t.window.sbInfo->width(), 1000);
  // 1000 / 10 = 100, so the panels are 300, 200, 200 and 300 wide.
  EXPECT_EQ(t.window.sbInfoPanels[0]->width(), 300);
  EXPECT_EQ(t.window.sbInfoPanels[1]->width(), 200);
  EXPECT_EQ(t.window.sbInfoPanels[2]->width(), 200);
  EXPECT_EQ(t.window.sbInfoPanels[3]->width(), 300);
  t.window.hide();
}

TEST(TakeoffWindow, ViewTakeoffChoosesAllOrCurrentCellsDuringMeasurements) {
  WindowTakeoff t(taCount);
  t.window.SetTabletAction(taCount);
  emit t.window.mnuView->aboutToShow();
  // During a count the View Takeoff submenu is enabled with All checked; picking Current or All
  // sets both the window's option and the engine's AllCells, and scale mode disables the submenu.
  EXPECT_TRUE(t.window.mnuViewTakeoff->isEnabled());
  EXPECT_TRUE(t.window.mnuViewAll->isChecked());
  t.window.mnuViewCurrent->trigger();
  EXPECT_FALSE(t.window.ShowAllTakeoffs());
  EXPECT_FALSE(t.engine.AllCells);
  t.window.mnuViewAll->trigger();
  EXPECT_TRUE(t.window.ShowAllTakeoffs());
  EXPECT_TRUE(t.engine.AllCells);
  t.window.SetTabletAction(taScale);
  emit t.window.mnuView->aboutToShow();
  EXPECT_FALSE(t.window.mnuViewTakeoff->isEnabled());
}

TEST(TakeoffWindow, TheHelpMenuRaisesTheWindowsHelpEventsAndShowsItsTopic) {
  WindowTakeoff t(taCount);
  QStringList captions;
  for (const QAction* item : t.window.mnuHelp->actions()) captions << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(captions, QStringList({"&Contents...", "&Index...", "-", "&Digitizer Info...", "Help on Takeoff Window...",
                                   "-", "&About..."}));
  QStringList raised;
  t.window.OnHelpContents = [&](QObject*) { raised << "contents"; };
  t.window.OnHelpAbout = [&](QObject*) { raised << "about"; };
  for (QAction* item : t.window.mnuHelp->actions()) {
    if (item != t.window.actTOHelp) item->trigger();  // Index and Digitizer Info have no handler
  }
  // Only Contents and About raise events; actTOHelp is left out here and checked below.
  EXPECT_EQ(raised, QStringList({"contents", "about"}));
  t.window.SetHelpFile(t.dir.filePath("TallyfoxXL.chm"));
  ui::Help().ClearRequests();
  t.window.actTOHelp->trigger();
  ASSERT_EQ(ui::Help().Requests().size(), 1u);
  // Help on Takeoff Window asks the help service for the window's help context in the help file
  // set just before.
  EXPECT_EQ(ui::Help().Requests()[0].context, t.window.HelpContext());
  EXPECT_EQ(ui::Help().Requests()[0].helpFile, t.dir.filePath("TallyfoxXL.chm"));
}

// The quantity boxes lay their numbers out without shaping, in the window's
// font whatever it becomes.
TEST(TakeoffWindow, TheQuantityBoxesKeepTheWindowsFont) {
  WindowTakeoff t(taNone);
  QFont font(QStringLiteral("DejaVu Serif"), 15);
  t.window.SetFont(font);
  for (QLineEdit* box : {t.window.Edit1, t.window.Edit2, t.window.Edit3}) {
    EXPECT_EQ(box->font().family(), font.family()) << box->objectName().toStdString();
    EXPECT_EQ(box->font().pointSize(), 15) << box->objectName().toStdString();
    EXPECT_EQ(box->font().styleStrategy(), QFont::PreferNoShaping) << box->objectName().toStdString();
  }
}

TEST(TakeoffWindow, EngineWarningsShowInTheMessageDialog) {
  ScriptedMessageDialogs dialogs;
  // Engine errors keep their help context; a plain warning comes with an OK button only and help
  // context 0.
  dialogs.Expect("XRes and/or YRes is 0.").Type(ui::MsgDlgType::Error).HelpContext(376);
  dialogs.Expect("Careful").Type(ui::MsgDlgType::Warning).Buttons(ui::mbOK).HelpContext(0);
  TestTakeoffWindow window;
  window.Warnings().ShowMessage({"XRes and/or YRes is 0.", EngineMessageType::Error, EngineMessageButtons::OK, 376});
  window.Warnings().Warning("Careful");
}

}  // namespace
}  // namespace tallyfox
