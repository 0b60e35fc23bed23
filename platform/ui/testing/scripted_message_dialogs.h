#pragma once
// Scripted message dialogs for tests. While one of these lives it answers
// every message dialog in place of the real boxes: each dialog is recorded,
// checked against the next expectation and answered with its result. A dialog
// nobody expected fails the test (and is answered with Cancel, No or its
// first button), as does an expectation left unused when the script ends.
//
//   ScriptedMessageDialogs dialogs;
//   dialogs.Expect("Delete the drawing?", ui::mrYes).Type(ui::MsgDlgType::Confirmation);
//   dialogs.ExpectAny(ui::mrOk);               // any text
//   RunTheCodeUnderTest();
//   EXPECT_EQ(dialogs.Shown().size(), 2u);
//
// An expectation also fails the test when its answer is not one of the
// dialog's buttons.

#include "platform/ui/message_dialog.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace tallyfox::ui::testing {

class ScriptedMessageDialogs : public MessageDialogService {
 public:
  class Expectation {
   public:
    Expectation& Type(MsgDlgType type) { type_ = type; return *this; }
    Expectation& Buttons(MsgDlgButtons buttons) { buttons_ = buttons; return *this; }
    Expectation& HelpContext(int context) { helpContext_ = context; return *this; }
    Expectation& Caption(const QString& caption) { caption_ = caption; return *this; }

   private:
    friend class ScriptedMessageDialogs;
    std::optional<QString> text_;
    std::optional<MsgDlgType> type_;
    std::optional<MsgDlgButtons> buttons_;
    std::optional<int> helpContext_;
    std::optional<QString> caption_;
    int answer_ = mrOk;
  };

  ScriptedMessageDialogs();
  ~ScriptedMessageDialogs() override;
  ScriptedMessageDialogs(const ScriptedMessageDialogs&) = delete;
  ScriptedMessageDialogs& operator=(const ScriptedMessageDialogs&) = delete;

  // The next dialog shows exactly `text` and is answered with `answer`.
  Expectation& Expect(const QString& text, int answer = mrOk);
  // The next dialog, whatever its text, is answered with `answer`.
  Expectation& ExpectAny(int answer = mrOk);

  // Every dialog shown so far, in order.
  const std::vector<MessageRequest>& Shown() const { return shown_; }
  // Expectations not yet used.
  int Pending() const { return static_cast<int>(expected_.size()); }

  int Show(const MessageRequest& request) override;

 private:
  std::deque<Expectation> expected_;
  std::vector<MessageRequest> shown_;
  MessageDialogService* previous_;
};

}  // namespace tallyfox::ui::testing
