#include "platform/ui/exception_boundary.h"

#include "platform/base/exception.h"
#include "platform/ui/message_dialog.h"

#include <QString>

namespace tallyfox::ui {

void ShowException(const std::exception_ptr& failure) noexcept {
  QString text = QStringLiteral("Unknown error");
  int helpContext = 0;
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    text = e.Message();
    helpContext = e.HelpContext();
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
  }
  try {
    MessageDlg(text, MsgDlgType::Error, mbOK, helpContext);
  } catch (...) {
    // Showing the failure failed too: nothing is left to tell the user with.
  }
}

}  // namespace tallyfox::ui
