/*
 * Tests that the popup list installed by InstallJebPopupList reports a menu's opening and closing
 * to the active form as messages. RecordingForm appends each message it handles to a shared log,
 * and the first action appends a marker entry, so one vector shows both the order of the messages
 * and when the action ran. SetUp needs the form active before any menu pops up. TearDown puts a
 * fresh default PopupList back so later tests see no forwarding.
 */
#include "foundation/controls/jeb_popup.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/posted_message.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox {
namespace {

struct Received {
  int msg;
  qintptr wParam;
  qintptr lParam;
  bool operator==(const Received&) const = default;
};

class RecordingForm : public ui::Form {
 public:
  std::vector<Received>* log = nullptr;

 protected:
  // log must be set before any message arrives; the fixture points it at its own vector in SetUp.
  void HandleMessage(ui::Message& m) override { log->push_back({m.msg, m.wParam, m.lParam}); }
};

class JebPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallJebPopupList();
    form.log = &log;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(ui::ActiveForm(), &form);
    first = menu.addAction("First");
    menu.addAction("Second");
    QObject::connect(first, &QAction::triggered, [this] { log.push_back({kActionRan, 0, 0}); });
  }
  void TearDown() override {
    form.hide();
    ui::SetPopupList(std::make_unique<ui::PopupList>());
  }

  // A msg value used only for the action's own log entry.
  static constexpr int kActionRan = -1;
  std::vector<Received> log;
  RecordingForm form;
  QMenu menu;
  QAction* first = nullptr;
};

// The wParam the tests expect with JM_MENUCLOSED, compared exactly as given.
constexpr qintptr kClosed = qintptr(0xFFFF0000);

TEST_F(JebPopupTest, ChoosingAnItemSendsEnteredClosedAndLeftBeforeTheActionRuns) {
  menu.popup(QPoint(10, 10));
  QTest::keyClick(&menu, Qt::Key_Down);  // highlights an item: not forwarded
  QTest::keyClick(&menu, Qt::Key_Return);
  // The action's marker comes last: all three messages are sent before the triggered action runs,
  // and the Down key adds no entry.
  const std::vector<Received> expected = {
      {JM_MENULOOPENTERED, 1, 0},
      {JM_MENUCLOSED, kClosed, 0},
      {JM_MENULOOPLEFT, 1, 0},
      {kActionRan, 0, 0},
  };
  EXPECT_EQ(log, expected);
}

TEST_F(JebPopupTest, ClosingWithoutAChoiceSendsClosedToo) {
  menu.popup(QPoint(10, 10));
  QTest::keyClick(&menu, Qt::Key_Escape);
  const std::vector<Received> expected = {
      {JM_MENULOOPENTERED, 1, 0},
      {JM_MENUCLOSED, kClosed, 0},
      {JM_MENULOOPLEFT, 1, 0},
  };
  EXPECT_EQ(log, expected);
}

// Without an active form the log holds only the action, so forwarding needs an active form, and
// the menu still runs its action.
TEST_F(JebPopupTest, WithNoActiveFormNothingIsSentAndTheMenuWorksAsBefore) {
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(ui::ActiveForm(), nullptr);
  menu.popup(QPoint(10, 10));
  QTest::keyClick(&menu, Qt::Key_Down);
  QTest::keyClick(&menu, Qt::Key_Return);
  const std::vector<Received> expected = {{kActionRan, 0, 0}};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace tallyfox
