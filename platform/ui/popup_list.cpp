/*
 * Turns the showing, hovering and hiding of popup menus into Windows-style menu messages delivered
 * to one process-wide PopupList. An application-wide event filter sees each popup menu's Show and
 * Hide, counts open menus so that enter and exit fire once per root loop, and connects each shown
 * menu's hovered signal for highlight messages. Every message goes through Dispatch to the virtual
 * WndProc.
 */
#include "platform/ui/popup_list.h"

#include "platform/ui/exception_boundary.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace tallyfox::ui {
namespace {

std::unique_ptr<PopupList>& Current() {
  static std::unique_ptr<PopupList> list;
  return list;
}

bool IsPopupMenu(QObject* object) {
  auto* menu = qobject_cast<QMenu*>(object);
  return menu != nullptr && qobject_cast<QMenuBar*>(menu->parentWidget()) == nullptr;
}

// Packs flags into the high word and the item into the low word: item 3 with MF_HILITE | MF_POPUP
// (0x90) gives 0x00900003, and the closing message (item 0, flags 0xFFFF) gives 0xFFFF0000.
qintptr MenuSelectParam(quint16 item, quint16 flags) { return qintptr(quint32(flags) << 16 | item); }

}  // namespace

PopupList::PopupList() {
  // With no application object yet, no filter is installed and no menu messages arrive.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void PopupList::WndProc(PopupMessage&) {}

void PopupList::Dispatch(int msg, qintptr wParam, qintptr lParam) {
  PopupMessage message{msg, wParam, lParam};
  // The subclass's WndProc runs inside Guarded, from the exception boundary.
  Guarded([&] { WndProc(message); });
}

void PopupList::Highlighted(QMenu* menu, const QAction* action) {
  const auto index = static_cast<quint16>(menu->actions().indexOf(const_cast<QAction*>(action)));
  const quint16 flags = MF_HILITE | (action->menu() != nullptr ? MF_POPUP : 0);
  Dispatch(WM_MENUSELECT, MenuSelectParam(index, flags), reinterpret_cast<qintptr>(menu));
}

void PopupList::MenuShown(QMenu* menu) {
  hoverConnections_.insert(
      menu, connect(menu, &QMenu::hovered, this, [this, menu](QAction* action) { Highlighted(menu, action); }));
  // Submenus also raise the count, so only the first menu to open enters the loop.
  if (openMenus_++ == 0) Dispatch(WM_ENTERMENULOOP, 1, 0);
}

void PopupList::MenuHidden(QMenu* menu) {
  // The hover connection is dropped when the menu hides; the next Show connects it afresh.
  disconnect(hoverConnections_.take(menu));
  // The guard keeps a Hide without a matching Show from taking the count below zero; the loop ends
  // only when the last open menu hides.
  if (openMenus_ > 0 && --openMenus_ == 0) {
    Dispatch(WM_MENUSELECT, MenuSelectParam(0, 0xFFFF), 0);
    Dispatch(WM_EXITMENULOOP, 1, 0);
  }
}

bool PopupList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && IsPopupMenu(watched)) MenuShown(static_cast<QMenu*>(watched));
  if (event->type() == QEvent::Hide && IsPopupMenu(watched)) MenuHidden(static_cast<QMenu*>(watched));
  // The base result is returned, so no event is ever consumed.
  return QObject::eventFilter(watched, event);
}

PopupList& CurrentPopupList() {
  if (!Current()) Current() = std::make_unique<PopupList>();
  return *Current();
}

void SetPopupList(std::unique_ptr<PopupList> list) {
  Current().reset();
  // The old list is destroyed before the new one is put in place.
  Current() = std::move(list);
}

}  // namespace tallyfox::ui
