#include "platform/ui/keypad_shortcuts.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox::ui {
namespace {

// A window with a line edit that has the focus, as a takeoff window's
// read-outs and combo boxes may, and commands on the keypad's keys and on
// the main keyboard's minus.
class KeypadShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(edit_);
    negative_ = Command({QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus))}, negatives_);
    positive_ = Command({QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus))}, positives_);
    endLine_ = Command({QKeySequence(Qt::Key_Return), QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter))},
                       endLines_);
    Command({QKeySequence(Qt::Key_Minus)}, mainMinuses_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    edit_->setFocus();
  }

  QAction* Command(const QList<QKeySequence>& keys, int& runs) {
    auto* action = new QAction(&window_);
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, [&runs] { ++runs; });
    window_.addAction(action);
    return action;
  }

  QWidget window_;
  QLineEdit* edit_ = new QLineEdit(&window_);
  QAction* negative_ = nullptr;
  QAction* positive_ = nullptr;
  QAction* endLine_ = nullptr;
  int negatives_ = 0, positives_ = 0, endLines_ = 0, mainMinuses_ = 0;
};

TEST_F(KeypadShortcutsTest, KeypadKeysRunTheirCommandsWhateverControlHasTheFocusAndOnlyThose) {
  QTest::keyClick(edit_, Qt::Key_Minus, Qt::KeypadModifier);
  QTest::keyClick(edit_, Qt::Key_Plus, Qt::KeypadModifier);
  QTest::keyClick(edit_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(negatives_, 1);
  EXPECT_EQ(positives_, 1);
  EXPECT_EQ(endLines_, 1);
  EXPECT_EQ(mainMinuses_, 0);
  EXPECT_EQ(edit_->text(), QString());

  // The main keyboard's minus and the keys of disabled or hidden commands
  // stay with the control.
  negatives_ = positives_ = 0;
  negative_->setEnabled(false);
  positive_->setVisible(false);
  QTest::keyClick(edit_, Qt::Key_Minus, Qt::KeypadModifier);
  QTest::keyClick(edit_, Qt::Key_Plus, Qt::KeypadModifier);
  QTest::keyClick(edit_, Qt::Key_Minus);
  EXPECT_EQ(negatives_ + positives_ + mainMinuses_, 0);
  EXPECT_EQ(edit_->text(), QStringLiteral("-+-"));
}

}  // namespace
}  // namespace tallyfox::ui
