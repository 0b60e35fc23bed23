/*
 * Tests restoring and saving command shortcuts through a saver bound to a test window, with the
 * INI file in a temporary directory. Without the section, the built-in keys stay and are written
 * out as numbers. A stored code replaces a built-in key only when it is valid and free. A code an
 * earlier command already took is skipped. Each restore starts again from the built-in keys.
 */
#include "takeoff/shortcuts/action_shortcuts.h"
#include "takeoff/shortcuts/tests/shortcut_test_window.h"

#include "foundation/settings/jeb_saver.h"

#include <QTemporaryDir>

#include "testsupport/file_bytes.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::ShortcutTestWindow;

class ActionShortcuts : public ::testing::Test {
 protected:
  // The saver's restore and save callbacks call RestoreActionShortcuts and SaveActionShortcuts on
  // the window, so Restore and Save run those functions.
  ActionShortcuts() : saver(&window) {
    saver.SetIniName(dir.filePath("TallyfoxXL.ini"));
    saver.SetIniSection(QStringLiteral("Keyboard Shortcuts"));
    saver.SetRestoring([this](QObject*) { RestoreActionShortcuts(saver, window); });
    saver.SetSaving([this](QObject*) { SaveActionShortcuts(saver, window); });
  }

  void WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("TallyfoxXL.ini"), text));
  }
  QByteArray ReadSettings() const { return testing_support::ReadFileBytes(dir.filePath("TallyfoxXL.ini")); }

  QTemporaryDir dir;
  ShortcutTestWindow window;
  TJebSaver saver;
};

TEST_F(ActionShortcuts, WithoutTheSectionTheBuiltInShortcutsStayAndAreWrittenAsCodes) {
  saver.Restore();
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), 8);
  saver.Save();
  // Highlight (hidden) and Movement (Tag 1000) get no line; 49217 and 49219 are 0xc041 and 0xc043.
  // Captions are written as they stand, with "&" and "...".
  EXPECT_EQ(ReadSettings(),
            "[Keyboard Shortcuts]\r\n&Delete Last Point Shortcut=8\r\nArc Shortcut=49217\r\nCircle Shortcut=49219\r\n"
            "Negative area or line Shortcut=109\r\nHelp on Takeoff Window... Shortcut=0\r\nStart Takeoff Shortcut=0\r\n");
}

TEST_F(ActionShortcuts, StoredCodesApplyAndBadOnesKeepTheBuiltIn) {
  WriteSettings(
      "[Keyboard Shortcuts]\r\n&Delete Last Point Shortcut=0\r\nArc Shortcut=70000\r\nCircle Shortcut=4161\r\n"
      "Negative area or line Shortcut=7\r\nHelp on Takeoff Window... Shortcut=112\r\nStart Takeoff Shortcut=16419\r\n");
  // Each rejected code leaves that command's built-in key in place: Arc 0xc041, Circle 0xc043,
  // Negative 109.
  saver.Restore();
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), 0);        // 0 clears
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.arc), 0xc041);          // out of range
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.circle), 0xc043);       // other modifier bits
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.negative), 109);        // no key here
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.help), 0);              // F1 is reserved
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.start), 0x4000 | 35);   // Ctrl+End
  EXPECT_EQ(window.start->shortcuts().size(), 2);                     // main block and keypad
}

TEST_F(ActionShortcuts, ACodeAnEarlierCommandHoldsIsSkipped) {
  // Delete Last Point takes Arc's key: Arc, later, keeps none; Circle asks for
  // it too and keeps its own free built-in key.
  WriteSettings("[Keyboard Shortcuts]\r\n&Delete Last Point Shortcut=49217\r\nCircle Shortcut=49217\r\n");
  saver.Restore();
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), 0xc041);
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.arc), 0);
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.circle), 0xc043);
  // A second restore starts again from the built-in keys.
  WriteSettings("[Keyboard Shortcuts]\r\n");
  saver.Restore();
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.deleteLast), 8);
  EXPECT_EQ(ShortcutTestWindow::CodeOf(window.arc), 0xc041);
}

}  // namespace
}  // namespace tallyfox
