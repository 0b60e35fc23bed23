/*
 * Tests Form through LogForm, which logs its handlers, its show and close hooks and its paints.
 * ModalDriver scripts what happens once a modal form appears. The tests cover the results and the
 * order of handlers for each way of closing, refusal in close query, show hooks running before the
 * first paint, and failures of hooks raised by ShowModal. They also cover modal results on
 * modeless forms, centring, tooltip suppression, F1 help contexts, and posted versus sent
 * messages.
 */
#include "platform/ui/form.h"

#include "platform/base/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/testing/modal_driver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tallyfox::ui {
namespace {

using testing::ModalDriver;

// A form that logs its handlers and hooks.
class LogForm : public Form {
 public:
  LogForm() {
    setObjectName("frmLog");
    resize(200, 100);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("btnOK");
    // Clicking a button given a modal result sets that result on the form, which is then checked
    // per button, 1 for OK and 7 here.
    SetButtonModalResult(ok, mrOk);
    auto* seven = new QPushButton("Seven", this);
    seven->setObjectName("btnSeven");
    SetButtonModalResult(seven, 7);
    // Logs the paint count so tests can prove the show hook ran before any paint.
    AddShowHook([this] { log.push_back("show hook, painted " + std::to_string(paints)); });
    // Logs ModalResult as seen by the hook, showing the result is already set before the close
    // hooks run.
    AddCloseHook([this] { log.push_back("close hook " + std::to_string(ModalResult())); });
  }

  std::vector<std::string> log;
  int paints = 0;
  // Returned by FormCloseQuery; false keeps the form open.
  bool allowClose = true;
  struct Received {
    int msg;
    qintptr wParam, lParam;
  };
  std::vector<Received> messages;

 protected:
  void FormShow() override { log.push_back("FormShow"); }
  void FormClose() override { log.push_back("FormClose"); }
  bool FormCloseQuery() override {
    log.push_back("FormCloseQuery");
    return allowClose;
  }
  void HandleMessage(Message& message) override {
    messages.push_back({message.msg, message.wParam, message.lParam});
  }
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    Form::paintEvent(event);
  }
};

TEST(FormTest, EveryWayOfClosingGivesItsResultAndRunsTheCloseHooksFirst) {
  struct Case {
    const char* what;
    std::function<void(testing::ModalScript&)> close;
    int result;
  };
  // Esc, the close box and reject all end with mrCancel, while buttons and SetModalResult give
  // their own numbers.
  const std::vector<Case> cases = {
      {"OK button", [](testing::ModalScript& s) { s.Click("btnOK"); }, mrOk},
      {"button with result 7", [](testing::ModalScript& s) { s.Click("btnSeven"); }, 7},
      {"Esc", [](testing::ModalScript& s) { s.Key(Qt::Key_Escape); }, mrCancel},
      {"close box", [](testing::ModalScript& s) { s.Do([](QWidget& w) { w.close(); }); }, mrCancel},
      {"reject", [](testing::ModalScript& s) { s.Do([](QWidget& w) { static_cast<Form&>(w).reject(); }); }, mrCancel},
      {"modal result 12", [](testing::ModalScript& s) { s.Do([](QWidget& w) { static_cast<Form&>(w).SetModalResult(12); }); }, 12},
  };
  // A fresh driver and form per case keep logs and scripted steps from leaking between cases;
  // SCOPED_TRACE names the failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModalDriver driver;
    LogForm form;
    // driver.Next("frmLog") scripts the next modal window with that object name, and the case adds
    // the step that closes it.
    c.close(driver.Next("frmLog"));
    EXPECT_EQ(form.ShowModal(), c.result);
    EXPECT_FALSE(form.isVisible());
    // The order expected for every case: show hook, FormShow, then FormCloseQuery, close hooks
    // with the result already set, and FormClose last.
    const std::vector<std::string> expected = {"show hook, painted 0", "FormShow", "FormCloseQuery",
                                               "close hook " + std::to_string(c.result), "FormClose"};
    EXPECT_EQ(form.log, expected);
  }
}

TEST(FormTest, CloseQueryKeepsTheFormOpen) {
  ModalDriver driver;
  LogForm form;
  form.allowClose = false;
  // Clicking OK while close query refuses leaves the form visible and resets its result to mrNone.
  // Closing through the close box then yields mrCancel, so FormCloseQuery is logged twice and
  // FormClose once.
  driver.Next().Click("btnOK").Do([&](QWidget& w) {
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.allowClose = true;
    w.close();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "FormCloseQuery"), 2);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "FormClose"), 1);
}

TEST(FormTest, ShowHooksRunOnEveryShowBeforeAnyPaint) {
  LogForm form;
  form.show();
  form.close();
  form.show();
  EXPECT_EQ(form.log[0], "show hook, painted 0");
  // Each show and close cycle logs five entries, so index 5 is the second show hook, again before
  // any paint.
  EXPECT_EQ(form.log[5], "show hook, painted 0");
  // Closing with close() rather than a button leaves mrCancel as the result.
  EXPECT_EQ(form.ModalResult(), mrCancel);
  form.hide();
}

TEST(FormTest, ShowModalRaisesAFailureOfAShowOrCloseHookOnceTheFormIsHidden) {
  {
    LogForm form;
    form.AddShowHook([] { throw Exception("show failed"); });
    // The failing show hook's exception leaves ShowModal only after the form is hidden again.
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_FALSE(form.isVisible());
  }
  {
    ModalDriver driver;
    LogForm form;
    form.AddCloseHook([] { throw Exception("close failed"); });
    driver.Next().Click("btnOK");
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_FALSE(form.isVisible());
    // A failing close hook still leaves the OK button's result in place.
    EXPECT_EQ(form.ModalResult(), mrOk);
  }
}

TEST(FormTest, AModelessFormKeepsAModalResultWithoutClosing) {
  LogForm form;
  form.show();
  form.SetModalResult(mrOk);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ModalResult(), mrOk);
  // SetModalResult does not hide a modeless form, and ShowModal on a form that is already visible
  // raises.
  EXPECT_THROW(form.ShowModal(), Exception);
  form.hide();
}

TEST(FormTest, CentringUsesTheScreenFactsOrTheMainForm) {
  ScopedFakeScreen screen({1000, 800, 96});
  LogForm form;
  form.SetFormPosition(Form::Position::ScreenCenter);
  form.show();
  // The fake screen is 1000 by 800, whose QRect centre is (499, 399) because right and bottom are
  // width minus one and height minus one.
  EXPECT_EQ(form.frameGeometry().center(), QPoint(499, 399));
  form.hide();

  QWidget main;
  main.setGeometry(100, 100, 600, 400);
  SetMainForm(&main);
  LogForm child;
  child.SetFormPosition(Form::Position::MainFormCenter);
  child.show();
  EXPECT_EQ(child.frameGeometry().center(), main.frameGeometry().center());
  child.hide();
  // The main form is process-wide, so it is cleared before main goes out of scope.
  SetMainForm(nullptr);
}

TEST(FormTest, WithoutHintsNoWidgetOfTheFormShowsATooltip) {
  LogForm form;
  auto* box = new QWidget(&form);
  auto* edit = new QLineEdit(box);  // a grandchild
  edit->setToolTip("Name of the drawing");
  form.show();
  QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
  form.SetShowHint(false);
  // The line edit is a grandchild, so the hint switch covers the whole widget tree. sendEvent
  // returning true means the tooltip event was consumed while hints were off.
  EXPECT_TRUE(QCoreApplication::sendEvent(edit, &tip));
  EXPECT_FALSE(QToolTip::isVisible());
  form.SetShowHint(true);
  QCoreApplication::sendEvent(edit, &tip);
  EXPECT_TRUE(QToolTip::isVisible());
  QToolTip::hideText();
  form.hide();
}

TEST(FormTest, F1ShowsTheHelpContextOfTheFocusedWidgetOrTheForm) {
  // Help() is shared by the tests, so earlier requests are cleared before this test compares the
  // list.
  Help().ClearRequests();
  LogForm form;
  form.SetHelpFile("/nonexistent/help.chm");
  form.SetHelpContext(10);
  auto* edit = new QLineEdit(&form);
  Form::SetWidgetHelpContext(edit, 33);
  form.show();
  edit->setFocus();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &f1);
  edit->clearFocus();
  form.setFocus();
  // With the line edit holding the focus F1 asks for its context 33; with the form focused it
  // falls back to the form's 10. Both are recorded even though the help file does not exist.
  QCoreApplication::sendEvent(&form, &f1);
  const std::vector<HelpService::Request> expected = {
      {HelpService::Kind::Context, "/nonexistent/help.chm", 33},
      {HelpService::Kind::Context, "/nonexistent/help.chm", 10},
  };
  EXPECT_EQ(Help().Requests(), expected);
  form.hide();
}

TEST(FormTest, PostedMessagesArriveFromTheEventLoopAndSentOnesAtOnce) {
  LogForm form;
  PostMessage(&form, WM_USER + 25, 1, 2);
  EXPECT_TRUE(form.messages.empty());
  // SendMessage delivers at once while the earlier PostMessage waits for the event loop, so the
  // sent message 13 is received before the posted 25.
  SendMessage(&form, WM_USER + 13, 3, 4);
  ASSERT_EQ(form.messages.size(), 1u);
  ProcessMessages();
  ASSERT_EQ(form.messages.size(), 2u);
  EXPECT_EQ(form.messages[0].msg, WM_USER + 13);
  EXPECT_EQ(form.messages[1].msg, WM_USER + 25);
  EXPECT_EQ(form.messages[1].wParam, 1);
  EXPECT_EQ(form.messages[1].lParam, 2);
}

}  // namespace
}  // namespace tallyfox::ui
