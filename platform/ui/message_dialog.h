#pragma once
// The message dialog: a text with an icon type, a set of buttons, an optional
// help context and a caption, answered with the modal result of the button
// the user pressed. Every dialog goes through one replaceable service, so that
// tests answer them with a script (platform/ui/testing/scripted_message_dialogs.h)
// and no test ever blocks on a modal box.

#include "platform/ui/modal_result.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <utility>

namespace tallyfox::ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum MsgDlgBtn : unsigned {
  mbYes = 0x1,
  mbNo = 0x2,
  mbOK = 0x4,
  mbCancel = 0x8,
  mbAbort = 0x10,
  mbRetry = 0x20,
  mbIgnore = 0x40,
  mbAll = 0x80,
  mbNoToAll = 0x100,
  mbYesToAll = 0x200,
  mbHelp = 0x400,
  mbClose = 0x800,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

// The modal result a button answers with (mbOK gives mrOk, mbYes mrYes, ...).
int ButtonResult(MsgDlgBtn button);

struct MessageRequest {
  QString caption;
  QString text;
  MsgDlgType type = MsgDlgType::Information;
  MsgDlgButtons buttons = mbOK;
  int helpContext = 0;
  // Texts in place of the standard ones ("Save" on the Yes button); a
  // button keeps its modal result.
  QList<std::pair<MsgDlgBtn, QString>> buttonTexts = {};
};

class MessageDialogService {
 public:
  virtual ~MessageDialogService() = default;
  // Shows the dialog and returns the modal result of the chosen button.
  virtual int Show(const MessageRequest& request) = 0;
};

// Installs `service` (not owned) and returns the one it replaces; nullptr puts
// the standard dialogs back.
MessageDialogService* SetMessageDialogService(MessageDialogService* service);

// The caption a dialog of `type` gets when none is given: "Warning", "Error",
// "Information", "Confirm", or the application's name for Custom.
QString DefaultCaption(MsgDlgType type);

// Shows `request` through the current service.
int ShowMessageRequest(const MessageRequest& request);
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int helpContext);
int MessageDlgCaption(const QString& caption, const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                      int helpContext);
// A plain box with the text and one OK button.
void ShowMessage(const QString& text);

}  // namespace tallyfox::ui
