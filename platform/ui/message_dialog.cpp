/*
 * Shows message dialogs through a replaceable service, defaulting to a modal QMessageBox.
 * MessageDlg and MessageDlgCaption build a MessageRequest and hand it to ShowMessageRequest, which
 * uses the installed service or, when none is installed, the box service. The button table fixes
 * the order in which buttons are added and maps each button flag to its modal result and Qt
 * standard button. ButtonResult reads the same table, so results from the box and from a lookup
 * always match.
 */
#include "platform/ui/message_dialog.h"

#include "platform/ui/help_service.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <utility>
#include <vector>

namespace tallyfox::ui {
namespace {

struct ButtonFacts {
  MsgDlgBtn button;
  int result;
  QMessageBox::StandardButton standard;
};

// In the order the buttons appear on the dialog.
constexpr std::array<ButtonFacts, 12> kButtons{{
    {mbYes, mrYes, QMessageBox::Yes},
    {mbNo, mrNo, QMessageBox::No},
    {mbOK, mrOk, QMessageBox::Ok},
    {mbCancel, mrCancel, QMessageBox::Cancel},
    {mbAbort, mrAbort, QMessageBox::Abort},
    {mbRetry, mrRetry, QMessageBox::Retry},
    {mbIgnore, mrIgnore, QMessageBox::Ignore},
    {mbAll, mrAll, QMessageBox::NoButton},  // no standard button: added by text
    {mbNoToAll, mrNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, mrYesToAll, QMessageBox::YesToAll},
    {mbHelp, mrHelp, QMessageBox::Help},
    {mbClose, mrClose, QMessageBox::Close},
}};

QMessageBox::Icon IconOf(MsgDlgType type) {
  switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    case MsgDlgType::Custom: break;
  }
  return QMessageBox::NoIcon;
}

// The standard dialogs: a QMessageBox run modally. The help button shows the
// request's help context and leaves the box open.
class BoxService : public MessageDialogService {
 public:
  // Adds each requested button in table order and remembers its result, runs the box, then maps
  // the clicked button back to its result.
  int Show(const MessageRequest& request) override {
    QMessageBox box(IconOf(request.type), request.caption, request.text);
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const ButtonFacts& facts : kButtons) {
      if (!request.buttons.testFlag(facts.button)) continue;
      QAbstractButton* button = facts.standard != QMessageBox::NoButton
                                    ? box.addButton(facts.standard)
                                    : box.addButton(QStringLiteral("All"), QMessageBox::YesRole);
      results.emplace_back(button, facts.result);
      // A custom text replaces the label; when one button has several texts, the last one wins.
      for (const auto& [which, text] : request.buttonTexts) {
        if (which == facts.button) button->setText(text);
      }
      if (facts.button == mbHelp) {
        // Dropping the box's own connections to the button keeps the box open after Help; the
        // click only shows the help context.
        button->disconnect();
        QObject::connect(button, &QAbstractButton::clicked, [context = request.helpContext] {
          Help().ShowContext(ApplicationHelpFile(), context);
        });
      }
    }
    box.exec();
    for (const auto& [button, result] : results) {
      if (button == box.clickedButton()) return result;
    }
    // Closing the box without any listed button, for example through the close box when no button
    // is the escape button, gives mrCancel.
    return mrCancel;
  }
};

BoxService& Boxes() {
  static BoxService boxes;
  return boxes;
}

// Null selects the box service. SetMessageDialogService returns the previous service so a caller
// can put it back.
MessageDialogService* current = nullptr;

}  // namespace

int ButtonResult(MsgDlgBtn button) {
  for (const ButtonFacts& facts : kButtons) {
    if (facts.button == button) return facts.result;
  }
  // A flag that is not in the table, or a combination of flags, gives mrNone.
  return mrNone;
}

MessageDialogService* SetMessageDialogService(MessageDialogService* service) {
  return std::exchange(current, service);
}

QString DefaultCaption(MsgDlgType type) {
  switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Warning");
    case MsgDlgType::Error: return QStringLiteral("Error");
    case MsgDlgType::Information: return QStringLiteral("Information");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirm");
    case MsgDlgType::Custom: break;
  }
  // Custom has no fixed caption, so the application name is used.
  return QCoreApplication::applicationName();
}

int ShowMessageRequest(const MessageRequest& request) {
  return current != nullptr ? current->Show(request) : Boxes().Show(request);
}

int MessageDlgCaption(const QString& caption, const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                      int helpContext) {
  return ShowMessageRequest({caption, text, type, buttons, helpContext});
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int helpContext) {
  return MessageDlgCaption(DefaultCaption(type), text, type, buttons, helpContext);
}

void ShowMessage(const QString& text) {
  MessageDlgCaption(QCoreApplication::applicationName(), text, MsgDlgType::Custom, mbOK, 0);
}

}  // namespace tallyfox::ui
