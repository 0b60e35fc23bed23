#pragma once
// Message dialogs with nobody to answer them (script mode without a
// display): each message is written to standard error and answered with the
// button that changes least: Cancel, else No, else OK, else the first.

#include "platform/ui/message_dialog.h"

namespace tallyfox::host {

class UnattendedMessages : public ui::MessageDialogService {
 public:
  UnattendedMessages();
  ~UnattendedMessages() override;
  UnattendedMessages(const UnattendedMessages&) = delete;
  UnattendedMessages& operator=(const UnattendedMessages&) = delete;

  int Show(const ui::MessageRequest& request) override;

 private:
  ui::MessageDialogService* previous_;
};

}  // namespace tallyfox::host
