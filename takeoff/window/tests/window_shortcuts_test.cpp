/*
 * Checks how the takeoff window brings back and saves its keyboard shortcuts and its [Main]
 * options through its form position saver, and how the shortcut editor and the length box reach
 * the commands. ShortcutWindow gives each test a window with stubbed tablet calls and a settings
 * file in a temporary folder of its own, which tests write or read as raw bytes. Nothing is
 * written until a Restore has run, so each saving test restores first. The file's lines end in
 * CRLF, which MainOptions splits on to list the [Main] options in the order they were written.
 */
#include "takeoff/window/dig_ctrl_vb.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/screen_facts.h"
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

// A takeoff window whose tablet calls do nothing, used only for its settings, shortcuts and
// commands.
class ShortcutWindow : public TfrmDigCtrl_VB {
 public:
  // Points the window at a settings file inside its own temporary folder, under section Main, so
  // each window starts without a settings file.
  ShortcutWindow() {
    SetINIFile(dir.filePath("TallyfoxXL.ini"));
    SetINISection(QStringLiteral("Main"));
  }
  bool GetFirstPoint() override { return true; }
  void ShowPrompt(const QString&) override {}
  int OpenTablet() override { return 0; }
  int CloseTablet() override { return 0; }
  void StopDigitizing() override {}

  // An ASSERT inside this helper returns only from the helper, so gtest records the failure and
  // the test goes on.
  void WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("TallyfoxXL.ini"), text));
  }
  QByteArray Settings() const { return testing_support::ReadFileBytes(dir.filePath("TallyfoxXL.ini")); }

  QTemporaryDir dir;
};

// Turns the action's primary key back into the code that is stored in the settings file.
keys::ShortCut CodeOf(const QAction* action) { return keys::KeySequenceToShortCut(action->shortcut()); }

TEST(TakeoffWindowShortcuts, BuiltInKeysAreWrittenOnlyOnceRestoredAndStoredOnesComeBack) {
  {
    ShortcutWindow window;
    window.FormPosSaver1()->Save();  // nothing restored yet: nothing written
    EXPECT_FALSE(window.Settings().contains("Keyboard Shortcuts"));
    window.FormPosSaver1()->Restore();
    // Restore also sets the built-in keys: Close Area/End Line gets both Return and keypad Enter.
    EXPECT_EQ(window.actCloseArea_EndLine->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)}));
    // Arc's key is cleared, so the save must write 0 for Arc instead of leaving it out.
    window.actArc->setShortcuts(keys::ShortCutToKeySequences(0));
    window.FormPosSaver1()->Save();
    const QByteArray settings = window.Settings();
    // Keys are written under the action's caption, with its '&', plus " Shortcut", in action order
    // and with CRLF line ends.
    EXPECT_TRUE(settings.contains("[Keyboard Shortcuts]\r\n&Close Area/End Line Shortcut=13\r\n"
                                  "&Delete Last Point Shortcut=8\r\nDelete &All Points Shortcut=36\r\n"));
    EXPECT_TRUE(settings.contains("\r\nArc Shortcut=0\r\n"));
    EXPECT_TRUE(settings.contains("\r\nE&xit (Cancel) Shortcut=32883\r\n"));
  }
  ShortcutWindow window;
  // Only two keys are stored here. Every other action keeps its built-in key, as Circle shows.
  window.WriteSettings("[Keyboard Shortcuts]\r\nArc Shortcut=0\r\n&Delete Last Point Shortcut=16430\r\n");
  window.FormPosSaver1()->Restore();
  EXPECT_EQ(CodeOf(window.actArc), 0);
  EXPECT_EQ(CodeOf(window.actDeleteLast), 16430);  // Ctrl+Del
  EXPECT_EQ(CodeOf(window.actCircle), 0xc043);
}

// The option keys of [Main] in file order, each with its value.
QStringList MainOptions(const QByteArray& settings) {
  // The [Main] keys looked for; any other key in [Main] is ignored.
  static const QStringList kOptions{"Share Styles",      "Allow Writing",        "Show Style Panel",
                                    "Auto Hide Style Palette", "Show Style Legend", "Show Rounding Toolbar",
                                    "Show All Takeoffs", "Last Update Check",    "Compress PDF Files",
                                    "Print Styles 2nd Page"};
  QStringList found;
  bool inMain = false;
  for (const QString& line : QString::fromUtf8(settings).split(QStringLiteral("\r\n"))) {
    // A section header turns inMain on or off. Only known key=value lines inside [Main] are kept,
    // in file order.
    if (line.startsWith(u'[')) inMain = line == QStringLiteral("[Main]");
    else if (inMain && kOptions.contains(line.section(u'=', 0, 0))) found << line;
  }
  return found;
}

TEST(TakeoffWindowOptions, DefaultsFollowTheScreenAndTheSharing) {
  for (const int width : {1920, 1024}) {
    // Each pass fakes a screen of the given width. The rounding toolbar is shown by default only
    // when the width is above 1140.
    const ui::ScopedFakeScreen screen({width, 768, 144});
    ShortcutWindow window;
    window.FormPosSaver1()->Restore();
    EXPECT_EQ(window.ShowRoundingToolbar(), width > 1140) << width;
    EXPECT_EQ(window.atbRounding->isHidden(), width <= 1140) << width;
    EXPECT_EQ(window.LastUpdateCheck, 0);
    EXPECT_FALSE(window.ShowStylePalette);
    EXPECT_TRUE(window.AutoHideStylePalette);
    EXPECT_FALSE(window.ShowStyleLegend());
    EXPECT_TRUE(window.ShowAllTakeoffs());
    EXPECT_FALSE(window.JebStyleSet1().ShareStyles);
    EXPECT_TRUE(window.JebStyleSet1().AllowWriting);
    EXPECT_TRUE(window.HaveRestored());
  }
  const ui::ScopedFakeScreen narrow({1024, 768, 96});
  ShortcutWindow shared;
  shared.WriteSettings("[Main]\r\nShare Styles=1\r\nShow Rounding Toolbar=yes\r\n");
  shared.FormPosSaver1()->Restore();
  EXPECT_TRUE(shared.JebStyleSet1().ShareStyles);
  EXPECT_FALSE(shared.JebStyleSet1().AllowWriting);  // shared: no writing unless allowed
  EXPECT_FALSE(shared.ShowRoundingToolbar());        // unreadable: the default
}

TEST(TakeoffWindowOptions, SavedInOrderAfterTheFirstRestoreAndReadBack) {
  {
    ShortcutWindow window;
    window.FormPosSaver1()->Save();
    EXPECT_TRUE(MainOptions(window.Settings()).isEmpty());  // never restored: nothing written
    window.FormPosSaver1()->Restore();
    // Each option is set away from its default, so reading it back shows the value came from the
    // file.
    window.LastUpdateCheck = 46000;
    window.CompressPDF = true;
    window.ShowStylePalette = true;
    window.AutoHideStylePalette = false;
    window.SetShowStyleLegend(true);
    window.SetShowRoundingToolbar(false);
    window.SetShowAllTakeoffs(false);
    window.FormPosSaver1()->Save();
    EXPECT_EQ(MainOptions(window.Settings()),
              QStringList({"Share Styles=0", "Allow Writing=1", "Show Style Panel=1", "Auto Hide Style Palette=0",
                           "Show Style Legend=1", "Show Rounding Toolbar=0", "Show All Takeoffs=0",
                           "Last Update Check=46000", "Compress PDF Files=1", "Print Styles 2nd Page=0"}));
    const QByteArray kept = window.Settings();
    // A second window reads the saved bytes from its own folder, so nothing carries over from the
    // writer's memory.
    ShortcutWindow reader;
    reader.WriteSettings(kept);
    reader.FormPosSaver1()->Restore();
    EXPECT_EQ(reader.LastUpdateCheck, 46000);
    EXPECT_TRUE(reader.CompressPDF);
    EXPECT_TRUE(reader.ShowStylePalette);
    EXPECT_FALSE(reader.AutoHideStylePalette);
    EXPECT_TRUE(reader.ShowStyleLegend());
    EXPECT_FALSE(reader.ShowRoundingToolbar());
    EXPECT_FALSE(reader.ShowAllTakeoffs());
  }
}

TEST(TakeoffWindowShortcuts, TheOptionsMenuOpensTheEditorOutsideSelectionMode) {
  ScriptedMessageDialogs dialogs;
  ModalDriver driver;
  ShortcutWindow window;
  // The editor holds 15 used shortcuts, and index 14 is the last of them.
  EXPECT_EQ(window.ShortcutEditorDlg1()->UsedShortCutsSize(), 15);
  EXPECT_EQ(window.ShortcutEditorDlg1()->getUsedShortCuts(14), 16472);  // Ctrl+X
  // Emitting aboutToShow outside selection mode enables the shortcut editor item.
  emit window.mnuOptions->aboutToShow();
  EXPECT_TRUE(window.mnuEditShortcuts->isEnabled());
  // In the editor's grid, captions show without '&' or trailing dots and keys show by name. The
  // script selects Delete Last Point, then clicks Change and OK.
  driver.Next("dlgShortcutEditor")
      .Do([](QWidget& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("vleShortcuts"));
        const QList<QTableWidgetItem*> found = grid->findItems(QStringLiteral("Delete Last Point"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(grid->item(found[0]->row(), 1)->text(), "BkSp");
        EXPECT_TRUE(grid->findItems(QStringLiteral("Close (OK)"), Qt::MatchExactly).size() == 1);
        EXPECT_EQ(grid->findItems(QStringLiteral("Help on Takeoff Window"), Qt::MatchExactly).size(), 1);
        grid->setCurrentCell(found[0]->row(), 0);
      })
      .Click("btnChange")
      .Click("btnOK");
  // Queued second: this dialog opens from the editor's Change click, takes Ctrl+Alt+D and is
  // accepted before the editor's OK.
  driver.Next("dlgShortcutChange").Key(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier).Click("btnOK");
  window.mnuEditShortcuts->trigger();
  // The code of Ctrl+Alt+D as pressed in the change dialog, now Delete Last Point's key.
  EXPECT_EQ(CodeOf(window.actDeleteLast), 0xc044);
}

TEST(TakeoffWindowShortcuts, CommandKeysInTheLengthBoxRunTheCommands) {
  ShortcutWindow window;
  int deletes = 0;
  int deleteAlls = 0;
  QObject::connect(window.actDeleteLast, &QAction::triggered, [&] { ++deletes; });
  QObject::connect(window.actDeleteAll, &QAction::triggered, [&] { ++deleteAlls; });
  // The window has no points, so Delete Last is enabled by hand; a disabled action would not fire.
  window.actDeleteLast->setEnabled(true);
  window.show();
  window.activateWindow();
  // Key clicks need the window to be active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Edit2->setFocus();
  // Backspace, Delete Last Point's key, runs that command once even with focus in the box.
  QTest::keyClick(window.Edit2, Qt::Key_Backspace);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(window.Edit2->text(), "0.0");
  QTest::keyClick(window.Edit2, Qt::Key_Home);
  // Home, both with and without the keypad modifier, reaches Delete All.
  QTest::keyClick(window.Edit2, Qt::Key_Home, Qt::KeypadModifier);
  EXPECT_EQ(deleteAlls, 2);
  QTest::keyClick(window.Edit2, Qt::Key_Left);  // no command's key: the box keeps it
  EXPECT_EQ(deletes, 1);
}

}  // namespace
}  // namespace tallyfox
