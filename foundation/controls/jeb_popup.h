#pragma once
// The popup-menu hook: tells the active form when a popup menu's loop starts
// and ends and when the menu closes, so that a window can resume its work
// (the takeoff window re-enables the tablet) after a context menu. Installed
// once at library start; it serves every form of the process.

#include "platform/ui/popup_list.h"

namespace tallyfox {

// Own messages sent to the active form, with the incoming wParam and lParam.
constexpr int JM_MENULOOPENTERED = 0xAFFE;
constexpr int JM_MENULOOPLEFT = 0xAFFD;
constexpr int JM_MENUCLOSED = 0xAFFF;

class TJebPopupList : public ui::PopupList {
 public:
  void WndProc(ui::PopupMessage& message) override;
};

// Replaces the process's popup list with a TJebPopupList.
void InstallJebPopupList();

}  // namespace tallyfox
