/*
 * Tests that Guarded reports an Exception, a std::exception and any other thrown value as an error
 * dialog. It checks that exceptions thrown while a Form or a plain QObject handles a posted
 * message are reported the same way rather than leaving the event loop. It also checks that the
 * real MessageDlg returns the result of the button pressed. The last tests cover
 * ScriptedMessageDialogs itself, using gtest-spi to catch the failures it is meant to raise.
 */
#include "platform/ui/exception_boundary.h"

#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QAbstractButton>



#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tallyfox::ui {
namespace {

using testing::ScriptedMessageDialogs;

TEST(ExceptionBoundaryTest, ShowsTheFailureWithItsHelpContext) {
  ScriptedMessageDialogs dialogs;
  // The help context 376 carried by the Exception reaches the dialog, whose type is Error with
  // only OK and the caption "Error".
  dialogs.Expect("Bad scale").Type(MsgDlgType::Error).Buttons(mbOK).HelpContext(376).Caption("Error");
  // A std::exception has no help context, so 0 is expected; the thrown int 42 becomes "Unknown
  // error".
  dialogs.Expect("std failure").HelpContext(0);
  dialogs.Expect("Unknown error");
  Guarded([] { throw Exception("Bad scale", 376); });
  Guarded([] { throw std::runtime_error("std failure"); });
  Guarded([] { throw 42; });
  EXPECT_EQ(dialogs.Shown().size(), 3u);
}

class FailingForm : public Form {
 protected:
  // Throws for every message, so the boundary around message handling is what keeps the failure
  // inside the event loop.
  void HandleMessage(Message&) override { throw Exception("message failed"); }
};

class FailingObject : public QObject {
 public:
  bool event(QEvent* e) override {
    // Only posted Message events throw; every other event goes on to QObject so the object behaves
    // normally otherwise.
    if (e->type() == Message::EventType()) throw Exception("object failed");
    return QObject::event(e);
  }
};

TEST(ExceptionBoundaryTest, AFailureInAnEventHandlerDoesNotCrossTheEventLoop) {
  ScriptedMessageDialogs dialogs;
  dialogs.Expect("message failed");
  dialogs.Expect("object failed");
  FailingForm form;
  FailingObject object;
  // Both messages are only queued here; ProcessMessages delivers them, and Pending reaching 0
  // shows both failures were answered in posting order.
  PostMessage(&form, WM_USER + 1);
  PostMessage(&object, WM_USER + 1);
  ProcessMessages();
  EXPECT_EQ(dialogs.Pending(), 0);
}

TEST(MessageDialogTest, TheStandardBoxAnswersWithTheResultOfTheButtonPressed) {
  testing::ModalDriver driver;
  driver.Next().Do([](QWidget& box) {
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
      // Button labels may carry a mnemonic ampersand, so it is removed before comparing with "No".
      if (button->text().remove('&') == "No") button->click();
    }
  });
  EXPECT_EQ(MessageDlg("Replace the drawing?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0), mrNo);
}

TEST(ScriptedMessageDialogsTest, AnswersInOrderAndRecords) {
  ScriptedMessageDialogs dialogs;
  dialogs.Expect("Save changes?", mrNo).Type(MsgDlgType::Confirmation);
  dialogs.ExpectAny(mrRetry);
  EXPECT_EQ(MessageDlg("Save changes?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0), mrNo);
  EXPECT_EQ(MessageDlgCaption("Disk", "Retry?", MsgDlgType::Warning, mbRetry | mbCancel, 5), mrRetry);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].caption, "Disk");
  EXPECT_EQ(dialogs.Shown()[1].helpContext, 5);
  // MessageDlg sets no caption, yet the recorded caption is "Confirm", the one given to the
  // Confirmation type.
  EXPECT_EQ(dialogs.Shown()[0].caption, "Confirm");
}

TEST(ScriptedMessageDialogsTest, FailsOnUnexpectedWrongOrUnusedDialogs) {
  // EXPECT_NONFATAL_FAILURE passes when the block raises exactly one non-fatal failure containing
  // the given text. With only Yes and No offered, the unexpected dialog is answered mrNo.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageDialogs dialogs;
        EXPECT_EQ(MessageDlg("Surprise", MsgDlgType::Warning, mbYes | mbNo, 0), mrNo);
      },
      "unexpected message dialog \"Surprise\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageDialogs dialogs;
        dialogs.Expect("A");
        MessageDlg("B", MsgDlgType::Warning, mbOK, 0);
      },
      "message dialog text");
  // mrYes is no button's result among mbOK, so Offers fails.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageDialogs dialogs;
        dialogs.Expect("A", mrYes);
        MessageDlg("A", MsgDlgType::Warning, mbOK, 0);
      },
      "is not a button of");
  // The unused expectation is reported only when the object is destroyed at the end of the block.
  EXPECT_NONFATAL_FAILURE({ ScriptedMessageDialogs dialogs; dialogs.Expect("Never"); },
                          "expected message dialog never shown: \"Never\"");
}

}  // namespace
}  // namespace tallyfox::ui
