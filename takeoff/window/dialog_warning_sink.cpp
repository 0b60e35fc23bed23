/*
 * Error messages open an error dialog and every other type a warning, each with only an OK button.
 */
#include "takeoff/window/dialog_warning_sink.h"

#include "platform/ui/message_dialog.h"

namespace tallyfox {

void TDialogWarningSink::ShowMessage(const EngineMessage& message) {
  const ui::MsgDlgType type = message.type == EngineMessageType::Error ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning;
  ui::MessageDlg(message.text, type, ui::mbOK, message.helpContext);
}

}  // namespace tallyfox
