/*
 * Helpers for forwarded members: a null pointer argument raises E_POINTER as an OLE error, and the
 * failure being handled is shown in an error box.
 */
#include "control/automation/member_call.h"

#include "platform/ui/message_dialog.h"

#include <exception>

namespace tallyfox::member_call {

void RequirePointer(const void* pointer) {
  if (pointer == nullptr) {
    throw com::EOleError(com::HResultText(com::E_POINTER), com::E_POINTER);
  }
}

void ShowCurrentFailure(int helpContext) noexcept {
  try {
    QString message;
    try {
      // Rethrows the active exception to choose its message by type, so it may only be called
      // inside a catch handler.
      throw;
    } catch (const Exception& failure) {
      message = failure.Message();
    } catch (const std::exception& failure) {
      message = QString::fromUtf8(failure.what());
    } catch (...) {
      message = com::HResultText(com::E_UNEXPECTED);
    }
    ui::MessageDlg(message, ui::MsgDlgType::Error, ui::mbOK, helpContext);
  } catch (...) {
    // The box could not be shown: the member still returns normally.
  }
}

}  // namespace tallyfox::member_call
