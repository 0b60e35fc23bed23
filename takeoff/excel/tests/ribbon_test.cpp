// The takeoff window as it opens on a laptop screen: every control of the
// ribbon on screen and answering the mouse, the demo's area in sight while
// it is traced, and the view popup on a right-click on the drawing. At 96
// and 144 pixels per inch on a 1366 x 768 screen.

#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "foundation/controls/jeb_negative_edit.h"
#include "foundation/controls/paint_box.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "takeoff/window/shortcut_menu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// A fail text when `widget` is hidden, lies outside one of its parents or
// is covered where it is clicked; empty when the mouse reaches it.
QString Unreachable(const QWidget& widget, const QWidget& window) {
  const QString name = widget.objectName();
  if (!widget.isVisible()) return name + " is hidden";
  if (widget.width() <= 0 || widget.height() <= 0) return name + " has no size";
  if (widget.height() < widget.sizeHint().height()) return name + " is lower than its text";
  for (const QWidget* child = &widget; child != &window; child = child->parentWidget()) {
    const QWidget* parent = child->parentWidget();
    const QRect inParent(child->mapTo(parent, QPoint(0, 0)), child->size());
    if (!parent->rect().contains(inParent)) return name + " is clipped by " + parent->objectName();
  }
  const QWidget* hit = window.childAt(widget.mapTo(&window, widget.rect().center()));
  if (hit != &widget && !widget.isAncestorOf(hit)) return name + " is covered by " + (hit ? hit->objectName() : "nothing");
  return {};
}

// A left click through the window system at the middle of the widget.
void Click(QWidget& widget, QWidget& window) {
  const QString unreachable = Unreachable(widget, window);
  ASSERT_TRUE(unreachable.isEmpty()) << unreachable.toStdString();
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget.mapTo(&window, widget.rect().center()));
}

QStringList Shown(const QMenu& menu) {
  QStringList items;
  for (const QAction* item : menu.actions())
    if (item->isVisible()) items << (item->isSeparator() ? QStringLiteral("-") : item->text());
  return items;
}

// Cursor buttons as the demo's: 0 Point, 1 Stop Digitizing, 2 Close
// Area/End Line, 3 Arc, 4 Rectangle, 5 Positive/Negative Area.
constexpr const char* kSettings =
    "[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton2_Action=3\nButton3_Action=7\n"
    "Button4_Action=9\nButton5_Action=6\n";
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";

class TakeoffRibbon : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    QFile settings(replay_.FilePath("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(kSettings);
  }

  void Start(const QString& script) {
    replay_.Play(script);
    digitizer_ = testing::StartedComponent(replay_.FilePath("settings.ini"));
  }

  TfrmDigCtrl_xl& Window() { return *digitizer_->Window(); }

  // Plays the replay in steps until the window closes, keeping the area
  // box's text after each step that changed it.
  QStringList PlayWatchingTheArea(QWidget& window) {
    QStringList shown;
    for (int step = 0; step < 1000 && window.isVisible(); ++step) {
      clock_.Advance(20);
      const QString area = Window().Edit3->text();
      if (!area.isEmpty() && (shown.isEmpty() || shown.back() != area)) {
        EXPECT_EQ(Unreachable(*Window().Edit3, window), "") << area.toStdString();
        shown << area;
      }
    }
    return shown;
  }

  const ui::ScopedFakeScreen screen_{{1366, 768, GetParam()}};
  tablet::testing::ReplayTablet replay_;
  ui::ManualClock& clock_ = replay_.Clock();
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TJebDigitizer_InterfaceXL> digitizer_;
};

INSTANTIATE_TEST_SUITE_P(PixelsPerInch, TakeoffRibbon, ::testing::Values(96, 144));

TEST_P(TakeoffRibbon, TheDemosAreaIsInSightAtEveryPointAndAtTheEnd) {
  QFile demo(QStringLiteral(DEMO_FOLDER "/area.tab"));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  Start(QString::fromUtf8(demo.readAll()));
  QStringList shown;
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    if (GetParam() == 96) {
      EXPECT_EQ(window.size(), QSize(590, 507));
    }
    const QRect screen(0, 0, 1366, 768);
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().width();
    // The measurement group comes first, whole.
    EXPECT_EQ(Window().AdvToolBarPage1->Groups().first(), Window().atbMeasurement);
    for (const QWidget* box : std::initializer_list<const QWidget*>{Window().Edit1, Window().Edit2, Window().Edit3,
                                                                     Window().lblArea})
      EXPECT_EQ(Unreachable(*box, window), "");
    shown = PlayWatchingTheArea(window);
  });
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  EXPECT_NEAR(area, 11, 1e-9);
  // The floor, then the floor less the shaft.
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(QLocale().toDouble(shown.first()), 12) << shown.join(" | ").toStdString();
  EXPECT_EQ(QLocale().toDouble(shown.back()), 11) << shown.join(" | ").toStdString();
}

TEST_P(TakeoffRibbon, EveryControlIsOnScreenAndEveryButtonAnswersAClick) {
  // Four corners of a floor, then nothing until the window closes.
  Start(QString(kAxes) + "press 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\npress 1000 4000 0\n");
  digitizer_->SetUseStyles(true);
  TfrmDigCtrl_xl& w = Window();
  QList<QAction*> clicked;
  const auto click = [&](QWidget& window, const char* name) {
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    // One command a button, and no menu of the commands it carried before.
    EXPECT_EQ(button->actions().size(), 1) << name;
    QAction* action = button->defaultAction();
    QSignalSpy triggered(action, &QAction::triggered);
    Click(*button, window);
    EXPECT_EQ(triggered.size(), 1) << name;
    clicked << action;
  };
  const QStringList controls{"Edit1",       "Edit2",         "Edit3",     "lblArea",         "lblLength",
                             "Label4",      "Label3",        "btnArc",    "btnCircle",       "btnRectangle",
                             "btnAnnotate", "btnNegative",   "btnDeleteLast", "btnResumeDrawing", "btnSelectObject",
                             "cmbStyle",    "btnEditStyles", "cmbRounding", "cbRoundUp",     "btnOK",
                             "btnCancel",   "btnHelp"};

  // A traced figure still open: suspend and resume, delete a corner, an arc.
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    for (const QString& name : controls) {
      QWidget* control = window.findChild<QWidget*>(name);
      ASSERT_NE(control, nullptr) << name.toStdString();
      EXPECT_EQ(Unreachable(*control, window), "");
    }
    // A hidden command leaves no button.
    EXPECT_TRUE(w.findChild<QToolButton*>("btnHighlight")->isHidden());
    clock_.Advance(1000);
    click(window, "btnResumeDrawing");  // suspends
    EXPECT_FALSE(w.findChild<QToolButton*>("btnResumeDrawing")->icon().isNull());
    click(window, "btnResumeDrawing");  // resumes
    click(window, "btnDeleteLast");
    click(window, "btnArc");
    click(window, "btnCancel");
  });
  // No figure: the sign, a comment (its dialog cancelled), help, the style
  // editor (cancelled), Round Up and a circle.
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    click(window, "btnNegative");
    click(window, "btnNegative");  // now positive again
    click(window, "btnAnnotate");
    click(window, "btnHelp");
    click(window, "btnEditStyles");
    QCheckBox& roundUp = *w.cbRoundUp;
    ASSERT_EQ(Unreachable(roundUp, window), "");
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, roundUp.mapTo(&window, roundUp.rect().center()));
    EXPECT_TRUE(roundUp.isChecked());
    click(window, "btnCircle");
    w.actCancel->trigger();
  });
  driver_.Next("dlgAnnotate").Click("btnCancel");
  driver_.Next("dlgStyleSet").Click("btnCancel");
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    click(window, "btnRectangle");
    w.actCancel->trigger();
  });
  // A closed figure: into and out of point selection, then OK.
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    for (const QPoint corner : {QPoint(1000, 1000), QPoint(5000, 1000), QPoint(5000, 4000)})
      w.AddPoint(corner.x(), corner.y(), false);
    dialogs_.Expect(
                "Selecting an object requires closing the current area or ending the current line. Press Cancel to "
                "complete the current area or line before selecting an object. Press OK to continue.",
                ui::mrOk)
        .Caption("Close Area or Line");
    click(window, "btnSelectObject");
    click(window, "btnSelectObject");
    click(window, "btnOK");
  });
  ui::Help().ClearRequests();
  double area = -1;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrCancel);
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrOk);
  const auto& help = ui::Help().Requests();
  EXPECT_EQ(std::count_if(help.begin(), help.end(),
                          [&](const ui::HelpService::Request& r) {
                            return r.kind == ui::HelpService::Kind::Context && r.context == w.HelpContext();
                          }),
            1);
  // Every command of the ribbon had its click.
  const QList<QAction*> commands{w.actDeleteLast,  w.actArc,      w.actSuspendDrawing, w.actResumeDrawing,
                                 w.actSelectObject, w.actNegative, w.actPositive,      w.actAnnotate,
                                 w.actRectangle,   w.actTOHelp,   w.actCancel,         w.actCircle,
                                 w.actChangeStyles, w.actClose};
  for (QAction* command : commands) EXPECT_TRUE(clicked.contains(command)) << command->objectName().toStdString();
}

TEST_P(TakeoffRibbon, ARightClickOnTheDrawingOpensTheViewPopup) {
  Start(QString(kAxes) + "press 1000 1000 0\n");
  digitizer_->SetUseStyles(false);
  TfrmDigCtrl_xl& w = Window();
  QStringList items;
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget& window) {
    // Without styles, the simple style tools are all in reach.
    for (const char* name : {"ColorBox1", "cmbLineStyle", "seWidth", "cmbPointStyle", "FillStyleDisplay1"}) {
      QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(Unreachable(*control, window), "");
    }
    clock_.Advance(1000);
    TPaintBox& drawing = *w.PaintBox1;
    ASSERT_EQ(Unreachable(drawing, window), "");
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, drawing.mapTo(&window, QPoint(40, 30)));
    EXPECT_TRUE(w.popView->isVisible());
    EXPECT_TRUE(w.popView->geometry().contains(drawing.mapToGlobal(QPoint(40, 30)) + QPoint(1, 1)));
    items = Shown(*w.popView);
    w.popView->close();
    w.actCancel->trigger();
  });
  double area = -1;
  EXPECT_EQ(digitizer_->Digitize_Area(area), ui::mrCancel);
  EXPECT_EQ(items, QStringList({"Suspend Takeoff", "&Close Area/End Line", "Stop Takeoff", "-", "Negative area or line",
                                "-", "Arc", "Circle", "Rectangle", "Annotate", "-", "&Delete Last Point",
                                "Delete &All Points", "-", "Select Object"}));
}

TEST_P(TakeoffRibbon, MenusNameShortcutsAsTheShortcutEditorDoes) {
  Start(QString(kAxes));
  TfrmDigCtrl_xl& w = Window();
  const auto shown = [](QMenu* menu, QAction* item) {
    return dynamic_cast<TShortcutMenu&>(*menu).ShownText(*item).section(u'\t', 1);
  };
  EXPECT_EQ(shown(w.mnuEdit, w.actCloseArea_EndLine), "Enter");
  EXPECT_EQ(shown(w.mnuEdit, w.actNegative), "Num -");
  EXPECT_EQ(shown(w.mnuEdit, w.actDeleteLast), "BkSp");
  EXPECT_EQ(shown(w.mnuFile, w.actClose), "Ctrl+F4");
  EXPECT_EQ(shown(w.popView, w.actPositive), "Num +");
}

}  // namespace
}  // namespace tallyfox
