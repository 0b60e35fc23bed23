/*
 * Checks that, with UnattendedMessages in place, MessageDlg answers without a user and keeps the
 * text of the most recent error until it is taken.
 */
#include "host/window/unattended_messages.h"

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

using namespace ui;

// The expected answer is Cancel where it is offered, then No, then OK; with Retry and Ignore, it
// is the result of Retry.
TEST(UnattendedMessagesTest, EachMessageIsAnsweredWithTheButtonThatChangesLeast) {
  UnattendedMessages messages;
  const std::pair<MsgDlgButtons, int> cases[] = {
      {mbOK | mbCancel, mrCancel},
      {mbYes | mbNo | mbCancel, mrCancel},
      {mbYes | mbNo, mrNo},
      {mbOK, mrOk},
      {mbRetry | mbIgnore, ButtonResult(mbRetry)},
  };
  for (const auto& [buttons, answer] : cases) {
    EXPECT_EQ(MessageDlg("Please set scale before digitizing.", MsgDlgType::Confirmation, buttons, 0), answer);
  }
}

TEST(UnattendedMessagesTest, TheLastErrorIsKeptUntilTaken) {
  UnattendedMessages messages;
  MessageDlg("First failure.", MsgDlgType::Error, mbOK, 0);
  MessageDlg("Second\nfailure.", MsgDlgType::Error, mbOK, 0);
  MessageDlg("Please set scale before digitizing.", MsgDlgType::Confirmation, mbOK | mbCancel, 0);
  // Only the second error is kept, with its line break turned into a space, and the later
  // confirmation does not replace it.
  EXPECT_EQ(messages.TakeLastError(), "Second failure.");
  // Taking the error empties it.
  EXPECT_EQ(messages.TakeLastError(), "");
}

}  // namespace
}  // namespace tallyfox::host
