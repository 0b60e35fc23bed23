/*
 * Learns a stored failure's kind by rethrowing it inside try blocks. It then shows the failure's
 * message and help context in an error dialog, and swallows anything that goes wrong along the
 * way.
 */
#include "platform/ui/exception_boundary.h"

#include "platform/base/exception.h"
#include "platform/ui/message_dialog.h"

#include <QString>

namespace tallyfox::ui {

QString ExceptionMessage(const std::exception_ptr& failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    // The what() text is taken as UTF-8.
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

void ShowException(const std::exception_ptr& failure) noexcept {
  // Exceptions other than the system's own carry no help context and keep 0.
  int helpContext = 0;
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    helpContext = e.HelpContext();
  } catch (...) {
  }
  try {
    MessageDlg(ExceptionMessage(failure), MsgDlgType::Error, mbOK, helpContext);
  } catch (...) {
    // Showing the failure failed too: nothing is left to tell the user with.
  }
}

}  // namespace tallyfox::ui
