/*
 * Stands in for the message dialog service for as long as it lives: each message is logged to
 * standard error on one line and answered at once without waiting, and an error message's text is
 * kept until TakeLastError takes it.
 */
#include "host/window/unattended_messages.h"

#include <cstdio>
#include <utility>

namespace tallyfox::host {

// Installs itself and keeps the service it replaced, which the destructor puts back, so instances
// must end in the reverse order they were made.
UnattendedMessages::UnattendedMessages() : previous_(ui::SetMessageDialogService(this)) {}

UnattendedMessages::~UnattendedMessages() { ui::SetMessageDialogService(previous_); }

QString UnattendedMessages::TakeLastError() { return std::exchange(lastError_, {}); }

int UnattendedMessages::Show(const ui::MessageRequest& request) {
  const QString caption = request.caption.isEmpty() ? ui::DefaultCaption(request.type) : request.caption;
  QString text = request.text;
  // Newlines become spaces so each message stays a single line on standard error.
  text.replace(u'\n', u' ');
  std::fprintf(stderr, "sheethost: message \"%s\": %s\n", qUtf8Printable(caption), qUtf8Printable(text));
  if (request.type == ui::MsgDlgType::Error) lastError_ = text;
  for (ui::MsgDlgBtn button : {ui::mbCancel, ui::mbNo, ui::mbOK}) {
    if (request.buttons.testFlag(button)) return ui::ButtonResult(button);
  }
  // Failing Cancel, No and OK, the lowest set button bit up to mbClose is answered; the bit != 0
  // test ends the loop if the shift runs past the top bit.
  for (unsigned bit = 1; bit != 0 && bit <= ui::mbClose; bit <<= 1) {
    if ((request.buttons.toInt() & bit) != 0) return ui::ButtonResult(static_cast<ui::MsgDlgBtn>(bit));
  }
  return ui::mrCancel;
}

}  // namespace tallyfox::host
