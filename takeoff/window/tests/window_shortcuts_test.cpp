#include "takeoff/window/dig_ctrl_vb.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/shortcuts/shortcut_editor_dlg.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "testsupport/file_bytes.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

class ShortcutWindow : public TfrmDigCtrl_VB {
 public:
  ShortcutWindow() {
    SetINIFile(dir.filePath("TallyfoxXL.ini"));
    SetINISection(QStringLiteral("Main"));
  }
  bool GetFirstPoint() override { return true; }
  void ShowPrompt(const QString&) override {}
  int OpenTablet() override { return 0; }
  int CloseTablet() override { return 0; }
  void StopDigitizing() override {}

  void WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("TallyfoxXL.ini"), text));
  }
  QByteArray Settings() const { return testing_support::ReadFileBytes(dir.filePath("TallyfoxXL.ini")); }

  QTemporaryDir dir;
};

keys::ShortCut CodeOf(const QAction* action) { return keys::KeySequenceToShortCut(action->shortcut()); }

TEST(TakeoffWindowShortcuts, BuiltInKeysAreWrittenOnlyOnceRestoredAndStoredOnesComeBack) {
  {
    ShortcutWindow window;
    window.FormPosSaver1()->Save();  // nothing restored yet: nothing written
    EXPECT_FALSE(window.Settings().contains("Keyboard Shortcuts"));
    window.FormPosSaver1()->Restore();
    EXPECT_EQ(window.actCloseArea_EndLine->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)}));
    window.actArc->setShortcuts(keys::ShortCutToKeySequences(0));
    window.FormPosSaver1()->Save();
    const QByteArray settings = window.Settings();
    EXPECT_TRUE(settings.contains("[Keyboard Shortcuts]\r\n&Close Area/End Line Shortcut=13\r\n"
                                  "&Delete Last Point Shortcut=8\r\nDelete &All Points Shortcut=36\r\n"));
    EXPECT_TRUE(settings.contains("\r\nArc Shortcut=0\r\n"));
    EXPECT_TRUE(settings.contains("\r\nE&xit (Cancel) Shortcut=32883\r\n"));
  }
  ShortcutWindow window;
  window.WriteSettings("[Keyboard Shortcuts]\r\nArc Shortcut=0\r\n&Delete Last Point Shortcut=16430\r\n");
  window.FormPosSaver1()->Restore();
  EXPECT_EQ(CodeOf(window.actArc), 0);
  EXPECT_EQ(CodeOf(window.actDeleteLast), 16430);  // Ctrl+Del
  EXPECT_EQ(CodeOf(window.actCircle), 0xc043);
}

TEST(TakeoffWindowShortcuts, TheOptionsMenuOpensTheEditorOutsideSelectionMode) {
  ScriptedMessageDialogs dialogs;
  ModalDriver driver;
  ShortcutWindow window;
  EXPECT_EQ(window.ShortcutEditorDlg1()->UsedShortCutsSize(), 15);
  EXPECT_EQ(window.ShortcutEditorDlg1()->getUsedShortCuts(14), 16472);  // Ctrl+X
  emit window.mnuOptions->aboutToShow();
  EXPECT_TRUE(window.mnuEditShortcuts->isEnabled());
  driver.Next("dlgShortcutEditor")
      .Do([](QWidget& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("vleShortcuts"));
        const QList<QTableWidgetItem*> found = grid->findItems(QStringLiteral("Delete Last Point"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(grid->item(found[0]->row(), 1)->text(), "BkSp");
        EXPECT_TRUE(grid->findItems(QStringLiteral("Close (OK)"), Qt::MatchExactly).size() == 1);
        grid->setCurrentCell(found[0]->row(), 0);
      })
      .Click("btnChange")
      .Click("btnOK");
  driver.Next("dlgShortcutChange").Key(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier).Click("btnOK");
  window.mnuEditShortcuts->trigger();
  EXPECT_EQ(CodeOf(window.actDeleteLast), 0xc044);
}

TEST(TakeoffWindowShortcuts, CommandKeysInTheLengthBoxRunTheCommands) {
  ShortcutWindow window;
  int deletes = 0;
  int deleteAlls = 0;
  QObject::connect(window.actDeleteLast, &QAction::triggered, [&] { ++deletes; });
  QObject::connect(window.actDeleteAll, &QAction::triggered, [&] { ++deleteAlls; });
  window.actDeleteLast->setEnabled(true);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Edit2->setFocus();
  QTest::keyClick(window.Edit2, Qt::Key_Backspace);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(window.Edit2->text(), "0.0");
  QTest::keyClick(window.Edit2, Qt::Key_Home);
  QTest::keyClick(window.Edit2, Qt::Key_Home, Qt::KeypadModifier);
  EXPECT_EQ(deleteAlls, 2);
  QTest::keyClick(window.Edit2, Qt::Key_Left);  // no command's key: the box keeps it
  EXPECT_EQ(deletes, 1);
}

}  // namespace
}  // namespace tallyfox
