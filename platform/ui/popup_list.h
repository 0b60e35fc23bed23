#pragma once
// The popup list: the one object of the process that sees the menu messages
// of every popup menu, in the form and order Windows sends them to a popup
// menu's window:
//   WM_ENTERMENULOOP (wParam 1) when a popup menu opens,
//   WM_MENUSELECT for each item the user highlights (wParam: item index in
//     the low word, flags in the high word; lParam: the menu),
//   WM_MENUSELECT with flags 0xFFFF and no menu when the menu closes,
//   WM_EXITMENULOOP (wParam 1),
// all before the chosen item's action runs. Submenus are part of their root
// menu's loop; menus of a menu bar are not popup menus. A subclass that wants
// to see the messages overrides WndProc and is installed with SetPopupList.

#include <QHash>
#include <QObject>
#include <QtGlobal>

#include <memory>

class QAction;
class QMenu;

namespace tallyfox::ui {

constexpr int WM_MENUSELECT = 0x011F;
constexpr int WM_ENTERMENULOOP = 0x0211;
constexpr int WM_EXITMENULOOP = 0x0212;
constexpr quint16 MF_POPUP = 0x0010;
constexpr quint16 MF_HILITE = 0x0080;

struct PopupMessage {
  int msg;
  qintptr wParam;
  qintptr lParam;
};

class PopupList : public QObject {
 public:
  PopupList();

  // Receives every menu message; this one does nothing with them.
  virtual void WndProc(PopupMessage& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Dispatch(int msg, qintptr wParam, qintptr lParam);
  void MenuShown(QMenu* menu);
  void MenuHidden(QMenu* menu);
  void Highlighted(QMenu* menu, const QAction* action);

  int openMenus_ = 0;
  QHash<QMenu*, QMetaObject::Connection> hoverConnections_;
};

// The process's popup list (created on first use).
PopupList& CurrentPopupList();
// Destroys the current popup list and puts `list` in its place.
void SetPopupList(std::unique_ptr<PopupList> list);

}  // namespace tallyfox::ui
