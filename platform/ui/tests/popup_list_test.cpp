/*
 * Tests that the installed PopupList receives Windows-style menu messages for Qt popup menus, in
 * the right order. A LoggingPopupList records each message, as its number and two parameters, into
 * the vector that the file-level log points at. The fixture sets that pointer around each test and
 * compares the record with an exact list. Choosing an item must report entering the loop, the
 * highlight, the close and leaving the loop, all before the item's action runs. A submenu shares
 * its root menu's loop.
 */
#include "platform/ui/popup_list.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox::ui {
namespace {

struct Logged {
  int msg;
  qintptr wParam;
  qintptr lParam;
  bool operator==(const Logged&) const = default;
};

// Set to the running test's vector in SetUp and cleared in TearDown. The logging WndProc writes
// through it, so it must be set whenever a menu is driven.
std::vector<Logged>* log = nullptr;

class LoggingPopupList : public PopupList {
 public:
  void WndProc(PopupMessage& message) override { log->push_back({message.msg, message.wParam, message.lParam}); }
};

class PopupListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = &messages;
    // log is set before the logging list is installed, so the first message already has a place to
    // go.
    SetPopupList(std::make_unique<LoggingPopupList>());
  }
  void TearDown() override {
    // The list is removed before log is cleared, the reverse of SetUp.
    SetPopupList(nullptr);
    log = nullptr;
  }
  std::vector<Logged> messages;
};

// The wParam the tests expect on the WM_MENUSELECT that reports the menu closing, sent with an
// lParam of 0.
constexpr qintptr kClosed = qintptr(0xFFFF0000);

TEST_F(PopupListTest, ChoosingAnItemGivesHighlightThenCloseThenExitBeforeTheAction) {
  QMenu menu;
  QAction* first = menu.addAction("First");
  menu.addAction("Second");
  // A -1 entry marks the moment the first action runs, so its place in the log shows it comes
  // after WM_EXITMENULOOP.
  QObject::connect(first, &QAction::triggered, [&] { messages.push_back({-1, 0, 0}); });
  menu.popup(QPoint(10, 10));
  QTest::keyClick(&menu, Qt::Key_Down);
  QTest::keyClick(&menu, Qt::Key_Return);
  // The highlight message carries the menu's address as lParam and MF_HILITE in the upper 16 bits
  // of wParam, with the lower bits 0.
  const qintptr menuHandle = reinterpret_cast<qintptr>(&menu);
  const std::vector<Logged> expected = {
      {WM_ENTERMENULOOP, 1, 0},
      {WM_MENUSELECT, qintptr(MF_HILITE) << 16, menuHandle},
      {WM_MENUSELECT, kClosed, 0},
      {WM_EXITMENULOOP, 1, 0},
      {-1, 0, 0},
  };
  EXPECT_EQ(messages, expected);
}

TEST_F(PopupListTest, ASubmenuIsPartOfItsRootMenusLoopAndEscapeClosesIt) {
  QMenu menu;
  QMenu* sub = menu.addMenu("Sub");
  sub->addAction("Inner");
  menu.popup(QPoint(10, 10));
  sub->popup(QPoint(50, 10));
  sub->hide();
  // Opening and hiding the submenu logs nothing of its own: only the root's WM_ENTERMENULOOP is
  // there so far.
  EXPECT_EQ(messages.size(), 1u);
  QTest::keyClick(&menu, Qt::Key_Escape);
  const std::vector<Logged> expected = {
      {WM_ENTERMENULOOP, 1, 0},
      {WM_MENUSELECT, kClosed, 0},
      {WM_EXITMENULOOP, 1, 0},
  };
  EXPECT_EQ(messages, expected);
}

}  // namespace
}  // namespace tallyfox::ui
