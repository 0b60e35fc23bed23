// The takeoff window's commands as the user finds them: the ribbon's groups,
// the actions with their captions, categories, keys, hints and help
// contexts, the menus and the drawing's popup menu, and what the menus
// enable as they open. The style groups and the Styles menu have their own
// tests.
#include "takeoff/window/dig_ctrl_vb.h"

#include "platform/keys/shortcut_code.h"
#include "platform/ui/help_service.h"
#include "platform/ui/testing/modal_driver.h"
#include "takeoff/dialogs/dlg_annotate.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"
#include "takeoff/window/tests/window_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::WindowTakeoff;
using ui::testing::ModalDriver;

// Both modifier flags combined, so a table row can OR a letter's code onto it to give that
// letter's Ctrl+Alt key.
constexpr keys::ShortCut kCtrlAlt = keys::scCtrl | keys::scAlt;

// A menu's items: captions, "-" for a separator, a submenu as its caption
// followed by its items in brackets.
QStringList Items(const QMenu& menu) {
  QStringList items;
  for (const QAction* item : menu.actions()) {
    // Hidden actions are left out entirely, so the lists compare only what the user would see; a
    // hidden submenu drops out together with all its items.
    if (!item->isVisible()) continue;
    if (item->isSeparator()) {
      items << QStringLiteral("-");
    } else if (item->menu()) {
      // Recurses into the submenu and joins its items with '|', so a nested menu flattens into one
      // entry such as "Takeoff [All|Current]"; a separator inside it shows as "-" between bars.
      items << item->text() + QStringLiteral(" [") + Items(*item->menu()).join(u'|') + u']';
    } else {
      items << item->text();
    }
  }
  return items;
}

// A menu's items that can be chosen.
QStringList EnabledItems(const QMenu& menu) {
  QStringList items;
  for (const QAction* item : menu.actions()) {
    // Unlike Items, submenus are not expanded and separators are dropped, so a submenu counts only
    // by its own caption.
    if (item->isVisible() && !item->isSeparator() && item->isEnabled()) items << item->text();
  }
  return items;
}

TEST(TakeoffWindowCommands, ActionsCarryTheirCaptionCategoryKeyHintAndHelpContext) {
  struct Row {
    const char* name;
    const char* category;
    const char* caption;
    keys::ShortCut shortcut;
    const char* hint;
    int helpContext;
  };
  // Each row finds an action by object name. A shortcut of 0 means no key, an empty hint means the
  // tool tip falls back to Qt's own, and a help context of 0 means none is set.
  const Row rows[] = {
      {"actCloseArea_EndLine", "Takeoff", "&Close Area/End Line", 13, "", 0},
      {"actDeleteLast", "Takeoff", "&Delete Last Point", 8, "Delete last point", 0},
      {"actDeleteAll", "Takeoff", "Delete &All Points", 36, "", 0},
      {"actResumeDrawing", "Takeoff", "&ResumeDrawing", 0, "", 0},
      {"actArc", "Takeoff", "Arc", kCtrlAlt | 'A', "Draw an arc", 0},
      {"actNegative", "Takeoff", "Negative area or line", 109, "Negative area or line ", 1450},
      {"actPositive", "Takeoff", "Positive area or line", 107, "Positive area or line ", 1450},
      {"actCircle", "Takeoff", "Circle", kCtrlAlt | 'C', "Draw a circle", 0},
      {"actRectangle", "Takeoff", "Rectangle", kCtrlAlt | 'R', "Draw a rectangle", 0},
      {"actClose", "File", "&Close (OK)", keys::scCtrl | 115, "Close window and accept changes", 0},
      {"actCancel", "File", "E&xit (Cancel)", keys::scAlt | 115, "Close window and cancel changes", 0},
      {"actAnnotate", "Takeoff", "Annotate", kCtrlAlt | 'N', "Add annotation to takeoff", 0},
      {"actHighlight", "Takeoff", "Highlight", kCtrlAlt | 'H', "Highlight area on drawing", 0},
      {"actStopTakeoff", "Takeoff", "Stop Takeoff", 35, "", 0},
      {"actSelectObject", "Takeoff", "Select Object", 0, "Select Object", 0},
      {"actTOHelp", "", "Help on Takeoff Window...", 0, "", 0},
  };
  // A count takeoff gives the window its draw list and settings file before its actions are looked
  // up.
  WindowTakeoff t(taCount);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // findChild searches the window's descendants by object name, so a renamed action fails here
    // with the row's name in the trace.
    const QAction* action = t.window.findChild<QAction*>(row.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("Category").toString(), row.category);
    EXPECT_EQ(action->text(), row.caption);
    // shortcut() gives only the primary key sequence, so an action with several keys, such as
    // Close Area/End Line, is compared on its first key alone.
    EXPECT_EQ(keys::KeySequenceToShortCut(action->shortcut()), row.shortcut);
    // Without a hint Qt shows its tool tip made of the caption.
    EXPECT_EQ(action->toolTip(), *row.hint ? QString(row.hint) : QAction(row.caption).toolTip());
    EXPECT_EQ(ui::Form::ActionHelpContext(action), row.helpContext);
    // An action added to the window itself fires its key even when focus is in a child widget or
    // toolbar.
    EXPECT_TRUE(t.window.actions().contains(action));  // its key works wherever the focus is
  }
}

TEST(TakeoffWindowCommands, TheRibbonAndTheMenusHoldTheirItemsInOrder) {
  WindowTakeoff t(taCount);
  QStringList groups;
  // Groups come back in ribbon order, and each is listed as objectName=title so that a group with
  // an empty title, such as atbFinish, still shows.
  for (const TRibbonGroup* group : t.window.AdvToolBarPage1->Groups()) {
    // The style groups have their own test.
    if (!group->objectName().startsWith("atbStyle")) groups << group->objectName() + '=' + group->windowTitle();
  }
  EXPECT_EQ(groups, QStringList({"atbMeasurement=Measurement", "atbScale=Scale", "atbTakeoff=Takeoff",
                                 "atbRounding=Rounding", "atbFinish="}));

  QStringList bar;
  for (const QAction* menu : t.window.mnuMain->actions()) {
    // The Styles menu is skipped by its caption, leaving the other top-level menus in bar order.
    if (menu->text() != "&Styles") bar << menu->text();
  }
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Options", "&View", "&Help"}));
  EXPECT_EQ(Items(*t.window.mnuFile), QStringList({"&Close (OK)", "E&xit (Cancel)"}));
  EXPECT_EQ(Items(*t.window.mnuEdit),
            QStringList({"&Close Area/End Line", "Stop Takeoff", "-", "Negative area or line", "-", "Arc", "Circle",
                         "Rectangle", "Annotate", "Highlight", "-", "&Delete Last Point", "Delete &All Points", "-",
                         "Select Object"}));
  EXPECT_EQ(Items(*t.window.mnuOptions),
            QStringList({"&Color ...", "&Fill Style ...", "&Line Style [Dash|Dash Dot|Dash Dot Dot|Dot|Solid]",
                         "&Point Style [Cross|Circle|Diamond|Square|Triangle|X]",
                         "Line &Width [&1|&2|&3|&4|&Increase|&Decrease]",
                         "Length &Rounding [None|1'|8\"|6\"|4\"|3\"|Round Up]", "-",
                         "Edit Keyboard Shortcuts..."}));
  // Collects the data value of each item in the line style submenu, then the point style submenu:
  // five values and then six, in menu order. These values are not the items' positions, so
  // reordering the captions needs the numbers reordered too.
  QList<int> styleNumbers;
  for (const QMenu* submenu : {t.window.mnuOptLineStyle, t.window.mnuOptPointStyle}) {
    for (const QAction* item : submenu->actions()) styleNumbers << item->data().toInt();
  }
  EXPECT_EQ(styleNumbers, QList<int>({1, 3, 4, 2, 0, 0, 3, 5, 2, 4, 1}));
  EXPECT_EQ(Items(*t.window.mnuView), QStringList({"Takeoff [All|Current]"}));
  EXPECT_EQ(Items(*t.window.mnuHelp), QStringList({"&Contents...", "&Index...", "-", "&Digitizer Info...",
                                                   "Help on Takeoff Window...", "-", "&About..."}));
  // The menus' own help contexts, which F1 falls back to for an item that has none.
  EXPECT_EQ(ui::Form::WidgetHelpContext(t.window.mnuEdit), 400);
  EXPECT_EQ(ui::Form::WidgetHelpContext(t.window.mnuOptions), 401);
}

TEST(TakeoffWindowCommands, F1InAnOpenMenuAsksForTheHighlightedItemsHelp) {
  WindowTakeoff t(taArea);
  // Highlights the item, clears earlier help requests, sends an F1 press straight to the menu and
  // returns the last context asked for. It returns -1 when no help was asked for, so a silent F1
  // is told apart from context 0.
  const auto f1 = [&](QMenu& menu, QAction* item) {
    menu.setActiveAction(item);
    ui::Help().ClearRequests();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &press);
    return ui::Help().Requests().empty() ? -1 : ui::Help().Requests().back().context;
  };
  // Popping the menu up makes it visible so it handles the key event.
  t.window.mnuEdit->popup({0, 0});
  EXPECT_EQ(f1(*t.window.mnuEdit, t.window.actNegative), 1450);
  // Arc's help context is 0 in the table above, so the request falls back to the Edit menu's 400.
  EXPECT_EQ(f1(*t.window.mnuEdit, t.window.actArc), 400);  // the menu's own
  // Edit is hidden before Options opens, so only one popup is active at a time.
  t.window.mnuEdit->hide();
  t.window.mnuOptions->popup({0, 0});
  // The shortcut editor item also gets the Options menu's own 401.
  EXPECT_EQ(f1(*t.window.mnuOptions, t.window.mnuEditShortcuts), 401);
  t.window.mnuOptions->hide();
}

TEST(TakeoffWindowCommands, TheOptionsMenuEnablesStyleItemsForMeasurementsAndShortcutsOutsideSelection) {
  struct Case {
    TTabletAction mode;
    bool selecting;
    QStringList enabled;
  };
  // Submenus appear under their captions alone, because EnabledItems does not expand them.
  const QStringList all{"&Color ...", "&Fill Style ...", "&Line Style", "&Point Style",
                        "Line &Width", "Length &Rounding", "Edit Keyboard Shortcuts..."};
  // Selection mode, which is an area takeoff with points shown, disables only the shortcut editor.
  // Scale mode disables Fill Style, Line Style and Point Style and keeps the rest.
  const Case cases[] = {
      {taCount, false, all},
      {taArea, true, {"&Color ...", "&Fill Style ...", "&Line Style", "&Point Style", "Line &Width", "Length &Rounding"}},
      {taScale, false, {"&Color ...", "Line &Width", "Length &Rounding", "Edit Keyboard Shortcuts..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each case builds a fresh takeoff holding one point line, so no state from an earlier case
    // carries over.
    WindowTakeoff t(c.mode, {"2,500,500"});
    t.window.SetTabletAction(c.mode);
    // Showing points puts the draw list into point selection, which the menu reads as it opens.
    t.engine.SetShowPoints(c.selecting);
    // Emitting aboutToShow runs the window's enabling handler without showing the menu.
    emit t.window.mnuOptions->aboutToShow();
    EXPECT_EQ(EnabledItems(*t.window.mnuOptions), c.enabled);
  }
}

// A continuous line of two points, a comment at (2, 2) in two lines, then a
// line of two more points.
const QStringList kLineWithComment{"1,1000,1000", "3,3000,1000", "20,2000,2000", "27,0,0,Arial,10,0,0,0,0,0,0,0,0,0",
                                   "21,0,0,Door", "21,0,0,D1",   "22,0,0",       "1,5000,1000",
                                   "3,6000,1000"};

TEST(TakeoffWindowPopup, ShowsTheTakeoffCommandsOrThoseOnTheSelectedPoint) {
  struct Case {
    const char* what;
    bool selecting;
    int selectedLine;  // -1: none
    bool moving;
    QStringList items;
    QStringList enabled;
  };
  // The same items as the Edit menu, so while points are being taken the popup offers the takeoff
  // commands.
  const QStringList takeoff{"&Close Area/End Line", "Stop Takeoff", "-", "Negative area or line", "-", "Arc",
                            "Circle", "Rectangle", "Annotate", "Highlight", "-", "&Delete Last Point",
                            "Delete &All Points", "-", "Select Object"};
  const QStringList selection{"Edit...", "Move", "Delete Object", "-", "Cancel"};
  // With nothing selected only Cancel is enabled. A line's point allows only Delete Object and
  // Cancel, while a comment also allows Edit and Move. Once Move is triggered the popup shrinks to
  // Cancel.
  const Case cases[] = {
      {"taking points", false, -1, false, takeoff, {}},
      {"nothing selected", true, -1, false, selection, {"Cancel"}},
      {"a line's point", true, 1, false, selection, {"Delete Object", "Cancel"}},
      {"a comment", true, 2, false, selection, {"Edit...", "Move", "Delete Object", "Cancel"}},
      {"moving a comment", true, 2, true, {"Cancel"}, {"Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowTakeoff t(taContLine, kLineWithComment);
    t.window.SetTabletAction(taContLine);
    t.engine.SetShowPoints(c.selecting);
    t.engine.SetSelectedPoint(c.selectedLine);
    // Triggering Move first puts the window into moving, which the popup reflects.
    if (c.moving) t.window.popViewMove->trigger();
    emit t.window.popView->aboutToShow();
    EXPECT_EQ(Items(*t.window.popView), c.items);
    // Enabled items are compared only in selection mode, the only cases that list them.
    if (c.selecting) {
      EXPECT_EQ(EnabledItems(*t.window.popView), c.enabled);
    }
  }
}

TEST(TakeoffWindowPopup, NegativeIsOfferedForLengthsAndAreasAndItsButtonKeepsItsState) {
  for (const TTabletAction mode : {taContLine, taSecLine, taArea, taCount}) {
    SCOPED_TRACE(static_cast<int>(mode));
    WindowTakeoff t(mode);
    t.window.SetTabletAction(mode);
    // UpdateControls sets Negative's state for the mode before the popup opens, which gives the
    // baseline.
    t.window.UpdateControls();
    const bool before = t.window.actNegative->isEnabled();
    emit t.window.popView->aboutToShow();
    // Opening the popup disables Negative for a count. Closing it puts back the earlier state, so
    // the popup never leaves the ribbon button changed.
    EXPECT_EQ(t.window.actNegative->isEnabled(), before && mode != taCount);
    emit t.window.popView->aboutToHide();
    EXPECT_EQ(t.window.actNegative->isEnabled(), before);
  }
}

TEST(TakeoffWindowPopup, MoveAndCancelReturnToTheModeAndDeleteObjectRemovesThePoint) {
  WindowTakeoff t(taContLine, kLineWithComment);
  t.window.SetTabletAction(taContLine);
  t.engine.SetShowPoints(true);
  t.engine.SetSelectedPoint(2);
  t.window.popViewMove->trigger();
  EXPECT_EQ(t.window.TabletAction(), taMovePoint);
  EXPECT_EQ(t.engine.ShowPointAction(), taMovePoint);
  EXPECT_EQ(t.Prompt(), "Select new point for annotation.");
  // Cancel goes back to the mode in force before Move and leaves selection.
  t.window.popViewCancel->trigger();
  EXPECT_EQ(t.window.TabletAction(), taContLine);
  EXPECT_FALSE(t.engine.ShowPoints());

  t.engine.SetShowPoints(true);
  t.engine.SetSelectedPoint(8);
  t.window.popViewDeleteObject->trigger();
  // The line's lone start goes with its end; 2" of line remain, 8' at 1/4" = 1'.
  EXPECT_EQ(t.Lines(), kLineWithComment.mid(0, 7));
  // The expected text is formatted through the default QLocale, so the decimal separator matches
  // the machine.
  EXPECT_EQ(t.window.Edit2->text(), QLocale().toString(8.0, 'f', 2));
  EXPECT_FALSE(t.engine.ShowPoints());
}

TEST(TakeoffWindowPopup, EditReplacesTheCommentInPlace) {
  ModalDriver driver;
  WindowTakeoff t(taContLine, kLineWithComment);
  t.window.SetTabletAction(taContLine);
  t.engine.SetShowPoints(true);
  t.engine.SetSelectedPoint(2);
  QString shown;
  // The driver is set up before the trigger. When the annotate dialog opens modally, the driver
  // records the text shown, types the new two lines and clicks OK.
  driver.Next("dlgAnnotate")
      .Do([&](QWidget& dialog) { shown = static_cast<TdlgAnnotate&>(dialog).Text(); })
      .SetText("memAnnotate", "Door D2\nFire rated")
      .Click("btnOK");
  t.window.popViewEdit->trigger();
  // The comment's two "21" lines are shown joined by a newline.
  EXPECT_EQ(shown, "Door\nD1");
  QStringList expected = kLineWithComment;
  expected[4] = "21,0,0,Door D2";
  expected[5] = "21,0,0,Fire rated";
  // The font line is rebuilt from the dialog's font info, so the expected value is taken from the
  // dialog rather than from the original line.
  expected[3] = "27,0,0," + t.window.AnnotateDlg()->FontInfo();
  EXPECT_EQ(t.Lines(), expected);
  EXPECT_EQ(t.window.TabletAction(), taContLine);
  EXPECT_FALSE(t.engine.ShowPoints());

  // Cancel leaves the comment as it is; its end line selected is the comment too.
  t.engine.SetShowPoints(true);
  t.engine.SetSelectedPoint(6);
  driver.Next("dlgAnnotate")
      .Do([&](QWidget& dialog) { EXPECT_EQ(static_cast<TdlgAnnotate&>(dialog).Text(), "Door D2\nFire rated"); })
      .SetText("memAnnotate", "Gone")
      .Click("btnCancel");
  t.window.popViewEdit->trigger();
  // Lines match the edited comment, so the Cancel click wrote nothing.
  EXPECT_EQ(t.Lines(), expected);
}

}  // namespace
}  // namespace tallyfox
