/*
 * Stands in for the message dialog service while a test runs, answering each dialog from a
 * first-in, first-out queue of expectations. The constructor installs the object as the service
 * and keeps the previous one, which the destructor puts back. Show records every request, takes
 * the front expectation and checks each field that expectation set, reporting mismatches as
 * non-fatal gtest failures. It then returns the expectation's answer. With the queue empty it
 * reports a failure and answers with a result taken from the dialog's own buttons.
 */
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <gtest/gtest.h>

namespace tallyfox::ui::testing {
namespace {

// The order matters for UnexpectedAnswer's last loop: with mbRetry|mbIgnore it returns
// ButtonResult(mbRetry), because mbRetry comes first here.
constexpr MsgDlgBtn kAllButtons[] = {mbYes,   mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                     mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// True when some button set in the dialog maps through ButtonResult to the result; an answer of
// mrYes against mbOK alone gives false.
bool Offers(MsgDlgButtons buttons, int result) {
  for (MsgDlgBtn button : kAllButtons) {
    if (buttons.testFlag(button) && ButtonResult(button) == result) return true;
  }
  return false;
}

// Prefers Cancel, then No, then the first set button in kAllButtons order; an empty button set
// still gives mrCancel.
int UnexpectedAnswer(MsgDlgButtons buttons) {
  if (buttons.testFlag(mbCancel)) return mrCancel;
  if (buttons.testFlag(mbNo)) return mrNo;
  for (MsgDlgBtn button : kAllButtons) {
    if (buttons.testFlag(button)) return ButtonResult(button);
  }
  return mrCancel;
}

std::string Describe(const MessageRequest& request) {
  return "\"" + request.text.toStdString() + "\" (caption \"" + request.caption.toStdString() +
         "\", help context " + std::to_string(request.helpContext) + ")";
}

}  // namespace

// SetMessageDialogService returns the service it replaced, which is kept so nested or later
// services are restored in turn.
ScriptedMessageDialogs::ScriptedMessageDialogs() : previous_(SetMessageDialogService(this)) {}

// The previous service is restored first, then each expectation still queued is reported as its
// own failure.
ScriptedMessageDialogs::~ScriptedMessageDialogs() {
  SetMessageDialogService(previous_);
  for (const Expectation& e : expected_) {
    ADD_FAILURE() << "expected message dialog never shown: "
                  << (e.text_ ? "\"" + e.text_->toStdString() + "\"" : std::string("(any text)"));
  }
}

ScriptedMessageDialogs::Expectation& ScriptedMessageDialogs::Expect(const QString& text, int answer) {
  Expectation& e = ExpectAny(answer);
  e.text_ = text;
  return e;
}

ScriptedMessageDialogs::Expectation& ScriptedMessageDialogs::ExpectAny(int answer) {
  expected_.emplace_back();
  expected_.back().answer_ = answer;
  return expected_.back();
}

int ScriptedMessageDialogs::Show(const MessageRequest& request) {
  // Recorded before any check, so Shown includes unexpected dialogs too.
  shown_.push_back(request);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected message dialog " << Describe(request);
    return UnexpectedAnswer(request.buttons);
  }
  // Copied, not referenced, because pop_front on the next line destroys the front element.
  const Expectation e = expected_.front();
  expected_.pop_front();
  if (e.text_) {
    EXPECT_EQ(request.text.toStdString(), e.text_->toStdString()) << "message dialog text";
  }
  if (e.type_) {
    EXPECT_EQ(static_cast<int>(request.type), static_cast<int>(*e.type_)) << Describe(request);
  }
  if (e.buttons_) {
    EXPECT_EQ(request.buttons.toInt(), e.buttons_->toInt()) << "buttons of " << Describe(request);
  }
  if (e.helpContext_) {
    EXPECT_EQ(request.helpContext, *e.helpContext_) << Describe(request);
  }
  if (e.caption_) {
    EXPECT_EQ(request.caption.toStdString(), e.caption_->toStdString()) << Describe(request);
  }
  // Checked even when earlier fields mismatched, so one dialog can report several failures.
  EXPECT_TRUE(Offers(request.buttons, e.answer_))
      << "answer " << e.answer_ << " is not a button of " << Describe(request);
  return e.answer_;
}

}  // namespace tallyfox::ui::testing
