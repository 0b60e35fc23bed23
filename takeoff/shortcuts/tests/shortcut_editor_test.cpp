/*
 * Tests the shortcut editor component, its list dialog and the change dialog. Modal dialogs are
 * run by a scripted driver, and the expected message boxes are checked in the order given. The
 * tests cover the sorted list of cleaned names and the refusal of reserved and already-used codes.
 * They also check that OK writes the new shortcuts and Cancel discards them, that an editor
 * without commands shows nothing, and how the change dialog takes keys.
 */
#include "takeoff/shortcuts/action_shortcuts.h"
#include "takeoff/shortcuts/dlg_shortcut_change.h"
#include "takeoff/shortcuts/dlg_shortcut_editor.h"
#include "takeoff/shortcuts/hot_key_edit.h"
#include "takeoff/shortcuts/shortcut_editor_dlg.h"
#include "takeoff/shortcuts/tests/shortcut_test_window.h"

#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::ShortcutTestWindow;
using ui::testing::ModalDriver;
using ui::testing::ModalScript;
using ui::testing::ScriptedMessageDialogs;

class ShortcutEditor : public ::testing::Test {
 protected:
  ShortcutEditor() {
    editor.SetActionList(&window);
    editor.SetINIFile(dir.filePath("TallyfoxXL.ini"));
    editor.SetINISection(QStringLiteral("Shortcut Editor"));
    editor.SetUseRegistry(false);
    // Copies each reserved code into the editor's array before setting the count, which makes them
    // count as reserved.
    for (int i = 0; i < ReservedShortCuts().size(); ++i) editor.setUsedShortCuts(i, ReservedShortCuts()[i]);
    editor.SetUsedShortCutsSize(static_cast<int>(ReservedShortCuts().size()));
  }

  // Selects the row named `name` and opens its change dialog.
  static ModalScript& ChangeRow(ModalScript& script, const QString& name) {
    // Each Change click opens one change dialog, so each call needs its own
    // driver.Next("dlgShortcutChange"), queued in the same order.
    return script
        .Do([name](QWidget& dialog) {
          auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("vleShortcuts"));
          const QList<QTableWidgetItem*> found = grid->findItems(name, Qt::MatchExactly);
          ASSERT_EQ(found.size(), 1) << name.toStdString();
          grid->setCurrentCell(found[0]->row(), 0);
        })
        .Click("btnChange");
  }

  QTemporaryDir dir;
  ShortcutTestWindow window;
  TShortcutEditorDlg editor;
  ScriptedMessageDialogs dialogs;
  ModalDriver driver;
};

TEST_F(ShortcutEditor, ListsVisibleCommandsByCleanedNameSorted) {
  TdlgShortcutEditor dialog;
  // Highlight (hidden) and Movement (Tag 1000) get no row; the rest are cleaned and sorted by
  // name.
  dialog.LoadShortcuts({&window});
  QStringList names;
  for (const TTempShortCut& row : dialog.Rows()) names << row.Name + u'=' + keys::ShortCutToText(row.ShortCut);
  EXPECT_EQ(names, QStringList({"Arc=Ctrl+Alt+A", "Circle=Ctrl+Alt+C", "Delete Last Point=BkSp", "Help on Takeoff Window=",
                                "Negative area or line=Num -", "Stop Takeoff="}));
  EXPECT_EQ(dialog.vleShortcuts->horizontalHeaderItem(0)->text(), "Function");
  EXPECT_EQ(dialog.vleShortcuts->horizontalHeaderItem(1)->text(), "Short Cut");
  // After sorting, Delete Last Point is row 2, and its code 8 shows as BkSp.
  EXPECT_EQ(dialog.vleShortcuts->item(2, 1)->text(), "BkSp");
  // The Function column holds its longest name in full.
  const int longest = dialog.vleShortcuts->fontMetrics().horizontalAdvance("Help on Takeoff Window");
  EXPECT_GT(dialog.vleShortcuts->columnWidth(0), longest);
}

TEST_F(ShortcutEditor, RefusesReservedAndUsedShortcutsWithTheirWarnings) {
  // Delete Last Point asks for F1 (reserved), then Circle asks for Ctrl+Alt+A, which Arc holds.
  // Both are refused, so after OK both commands keep their codes.
  dialogs.Expect("F1 is reserved for another use, please select a different shortcut").Type(ui::MsgDlgType::Warning);
  dialogs.Expect("Ctrl+Alt+A is already used, please select another shortcut").Type(ui::MsgDlgType::Warning);
  ModalScript& script = driver.Next("dlgShortcutEditor");
  ChangeRow(script, "Delete Last Point");
  ChangeRow(script, "Circle").Click("btnOK");
  driver.Next("dlgShortcutChange").Key(Qt::Key_F1).Click("btnOK");
  driver.Next("dlgShortcutChange").Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier).Click("btnOK");
  ASSERT_TRUE(editor.Execute());
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), 8);
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.circle), 0xc043);
  // No pending expectations means both warnings were shown, in order.
  EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(ShortcutEditor, NoneIsAlwaysAcceptedAndOkWritesWhatCancelDiscards) {
  TdlgShortcutEditor dialog;
  dialog.LoadShortcuts({&window});
  // Code 0 is not checked for duplicates, although Help and Start already have 0.
  EXPECT_TRUE(dialog.ChangeShortcut(0, 0));  // Arc, while two rows have none
  EXPECT_TRUE(dialog.ChangeShortcut(1, 0));

  // Cancel runs first, so the commands still hold their built-in codes when it is checked. OK then
  // writes 0xc008 for Delete Last Point and clears Arc.
  for (const int result : {ui::mrCancel, ui::mrOk}) {
    ModalScript& script = driver.Next("dlgShortcutEditor");
    ChangeRow(script, "Delete Last Point");
    ChangeRow(script, "Arc");
    script.Click(result == ui::mrOk ? "btnOK" : "btnCancel");
    // The BkSp button clicked with Ctrl+Alt held gives 0xc000 | 8 = 0xc008.
    driver.Next("dlgShortcutChange").Click("btnBkSp", Qt::ControlModifier | Qt::AltModifier).Click("btnOK");
    driver.Next("dlgShortcutChange").Click("btnNone").Click("btnOK");
    EXPECT_TRUE(editor.Execute());
    const bool written = result == ui::mrOk;
    EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), written ? 0xc008 : 8);
    EXPECT_EQ(ShortcutTestWindow::CodeOf(window.arc), written ? 0 : 0xc041);
  }
}

TEST_F(ShortcutEditor, WithoutCommandsShowsNothing) {
  TShortcutEditorDlg empty;
  // No sources are set, so Execute returns true without opening any dialog.
  EXPECT_TRUE(empty.Execute());
  // Index 256 is one past capacity: the write is dropped, and both it and -1 read back 0.
  empty.setUsedShortCuts(256, 5);
  EXPECT_EQ(empty.getUsedShortCuts(256), 0);
  EXPECT_EQ(empty.getUsedShortCuts(-1), 0);
}

TEST(ShortcutChange, TakesKeysTheButtonsAndTypedCharacters) {
  TdlgShortcutChange dialog;
  EXPECT_EQ(dialog.windowTitle(), "Change Shortcut");
  EXPECT_EQ(dialog.HelpContext(), 1200);
  EXPECT_EQ(dialog.ShortCut(), 13);  // Enter
  dialog.SetShortCut(0xc041);
  QKeyEvent shiftAlone(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QCoreApplication::sendEvent(dialog.HotKey1, &shiftAlone);
  EXPECT_EQ(dialog.ShortCut(), 0xc041);  // a key without virtual key changes nothing
  QKeyEvent numMinus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
  QCoreApplication::sendEvent(dialog.HotKey1, &numMinus);
  // Keypad minus becomes code 109 and is shown as "Num -".
  EXPECT_EQ(dialog.ShortCut(), 109);
  EXPECT_EQ(dialog.HotKey1->text(), "Num -");
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("Q"));
  // Sent to the dialog rather than to HotKey1, the key still sets the shortcut: 0x4000 | 'Q' =
  // 0x4051.
  QCoreApplication::sendEvent(&dialog, &typed);
  EXPECT_EQ(dialog.ShortCut(), 0x4000 | 'Q');  // Shift is not taken
  dialog.btnNone->click();
  EXPECT_EQ(dialog.ShortCut(), 0);
}

}  // namespace
}  // namespace tallyfox
