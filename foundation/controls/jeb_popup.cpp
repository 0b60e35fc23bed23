/*
 * Forwards a popup menu's loop messages to the active form as own messages. The base popup list
 * then handles every message as before, whether or not it was forwarded.
 */
#include "foundation/controls/jeb_popup.h"

#include "platform/ui/application.h"
#include "platform/ui/posted_message.h"

#include <QWidget>

#include <memory>

namespace tallyfox {
namespace {

// The own message a menu message is forwarded as; 0 for none.
int OwnMessage(const ui::PopupMessage& message) {
  switch (message.msg) {
    case ui::WM_ENTERMENULOOP: return JM_MENULOOPENTERED;
    case ui::WM_EXITMENULOOP: return JM_MENULOOPLEFT;
    case ui::WM_MENUSELECT: {
      // The high word of wParam holds the selection flags. Flags 0xFFFF with a zero lParam become
      // JM_MENUCLOSED; any other selection is not forwarded.
      const auto flags = static_cast<quint16>(quint32(message.wParam) >> 16);
      return flags == 0xFFFF && message.lParam == 0 ? JM_MENUCLOSED : 0;
    }
    default: return 0;
  }
}

}  // namespace

void TJebPopupList::WndProc(ui::PopupMessage& message) {
  if (const int own = OwnMessage(message); own != 0) {
    // With no active form, nothing is sent.
    if (QWidget* form = ui::ActiveForm()) ui::SendMessage(form, own, message.wParam, message.lParam);
  }
  ui::PopupList::WndProc(message);
}

void InstallJebPopupList() { ui::SetPopupList(std::make_unique<TJebPopupList>()); }

}  // namespace tallyfox
