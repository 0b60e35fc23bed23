#pragma once
// Message dialogs with nobody to answer them (script mode without a
// display): each message is written to standard error and answered with the
// button that changes least: Cancel, else No, else OK, else the first. The
// last error message is kept for script mode, which answers a failed command
// with it.

#include "platform/ui/message_dialog.h"

namespace tallyfox::host {

class UnattendedMessages : public ui::MessageDialogService {
 public:
  UnattendedMessages();
  ~UnattendedMessages() override;
  UnattendedMessages(const UnattendedMessages&) = delete;
  UnattendedMessages& operator=(const UnattendedMessages&) = delete;

  int Show(const ui::MessageRequest& request) override;

  // The text of the last error message shown since the last call; empty
  // when none was.
  QString TakeLastError();

 private:
  ui::MessageDialogService* previous_;
  QString lastError_;
};

}  // namespace tallyfox::host
