// The takeoff window's menus: File, Edit, Options, View and Help, and the
// categories and help contexts of the actions they show.

#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "takeoff/window/dig_ctrl_vb.h"
#include "takeoff/window/menu_item_rules.h"
#include "takeoff/window/shortcut_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>


namespace tallyfox {
namespace {

// Help contexts for the Edit and Options menus themselves; the Negative and Positive actions share
// the third.
constexpr int kEditMenuHelpContext = 400;
constexpr int kOptionsMenuHelpContext = 401;
constexpr int kNegativeHelpContext = 1450;

}  // namespace

// Dereferences every action, so it runs only after they are made. All thirteen takeoff commands
// get the "Takeoff" category and Close and Cancel get "File", stored as each action's "Category"
// property.
void TfrmDigCtrl_VB::DescribeActions() {
  for (QAction* action : {actCloseArea_EndLine, actDeleteLast, actDeleteAll, actResumeDrawing, actArc, actNegative,
                          actPositive, actCircle, actRectangle, actAnnotate, actHighlight, actStopTakeoff,
                          actSelectObject}) {
    action->setProperty("Category", QStringLiteral("Takeoff"));
  }
  for (QAction* action : {actClose, actCancel}) action->setProperty("Category", QStringLiteral("File"));
  // Both actions get one help context because the Negative button and the popup show either one in
  // the same place.
  for (QAction* action : {actNegative, actPositive}) ui::Form::SetActionHelpContext(action, kNegativeHelpContext);
}

void TfrmDigCtrl_VB::CreateFileMenu() {
  // The File menu holds only Close and Cancel, which DescribeActions puts in the "File" category.
  mnuFile = new TShortcutMenu(QStringLiteral("&File"), mnuMain);
  mnuMain->addMenu(mnuFile);
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFile->addActions({actClose, actCancel});
}

void TfrmDigCtrl_VB::CreateEditMenu() {
  mnuEdit = new TShortcutMenu(QStringLiteral("&Edit"), mnuMain);
  mnuMain->addMenu(mnuEdit);
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  ui::Form::SetWidgetHelpContext(mnuEdit, kEditMenuHelpContext);
  // The Edit menu lists the takeoff commands in the same order and groups as the first part of the
  // popup's fPopupItems. Only actNegative is added here, not actPositive.
  mnuEdit->addActions({actCloseArea_EndLine, actStopTakeoff});
  mnuEdit->addSeparator();
  mnuEdit->addAction(actNegative);
  mnuEdit->addSeparator();
  mnuEdit->addActions({actArc, actCircle, actRectangle, actAnnotate, actHighlight});
  mnuEdit->addSeparator();
  mnuEdit->addActions({actDeleteLast, actDeleteAll});
  mnuEdit->addSeparator();
  mnuEdit->addAction(actSelectObject);
  // Each opening runs UpdateControls under ui::Guarded, so the items' enabled states follow the
  // current mode and draw list.
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] { ui::Guarded([this] { UpdateControls(); }); });
}

void TfrmDigCtrl_VB::CreateOptionsMenu() {
  mnuOptions = mnuMain->addMenu(QStringLiteral("&Options"));
  mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
  ui::Form::SetWidgetHelpContext(mnuOptions, kOptionsMenuHelpContext);
  // The order here is the menu's order: the style items, then rounding, then a separator before
  // the shortcut editor.
  CreateStyleOptionsMenu(*mnuOptions);
  CreateRoundingMenu(*mnuOptions);
  mnuOptions->addSeparator();
  mnuEditShortcuts = mnuOptions->addAction(QStringLiteral("Edit Keyboard Shortcuts..."));
  mnuEditShortcuts->setObjectName(QStringLiteral("mnuEditShortcuts"));
  connect(mnuEditShortcuts, &QAction::triggered, this, [this] { ui::Guarded([this] { EditKeyboardShortcuts(); }); });
  // This item serves only this menu: its state is set for good.
  connect(mnuOptions, &QMenu::aboutToShow, this, [this] {
    // The shortcut editor is unavailable while the draw list shows points for selection. With no
    // draw list it stays enabled.
    mnuEditShortcuts->setEnabled(!(fDrawList && fDrawList->ShowPoints()));
  });
}

void TfrmDigCtrl_VB::CreateViewMenu() {
  mnuView = mnuMain->addMenu(QStringLiteral("&View"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuViewTakeoff = mnuView->addMenu(QStringLiteral("Takeoff"));
  mnuViewTakeoff->setObjectName(QStringLiteral("mnuViewTakeoff"));
  // The group makes All and Current mutually exclusive checkable items.
  auto* group = new QActionGroup(mnuViewTakeoff);
  mnuViewAll = mnuViewTakeoff->addAction(QStringLiteral("All"));
  mnuViewAll->setObjectName(QStringLiteral("mnuViewAll"));
  mnuViewCurrent = mnuViewTakeoff->addAction(QStringLiteral("Current"));
  mnuViewCurrent->setObjectName(QStringLiteral("mnuViewCurrent"));
  for (QAction* item : {mnuViewAll, mnuViewCurrent}) {
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] {
      ui::Guarded([this, item] {
        // The item clicked sets the field: All gives true and Current gives false. The field is
        // kept so that the next opening checks the right item and SaveOptions stores it.
        fShowAllTakeoffs = item == mnuViewAll;
        SetAllCells(fShowAllTakeoffs);
      });
    });
  }
  connect(mnuView, &QMenu::aboutToShow, this, [this] {
    const TTabletAction mode = TabletAction();
    // The Takeoff submenu is enabled only for modes from taCount through taArea in enum order. The
    // check mark is set from fShowAllTakeoffs at every opening, so it also follows
    // SetShowAllTakeoffs and restored options.
    mnuViewTakeoff->setEnabled(mode >= taCount && mode <= taArea);
    (fShowAllTakeoffs ? mnuViewAll : mnuViewCurrent)->setChecked(true);
  });
}

void TfrmDigCtrl_VB::CreateHelpMenu() {
  mnuHelp = mnuMain->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  // Takes a pointer to one of the On... members and reads it at click time. A handler assigned
  // after the menu is built is therefore still called, and an empty one does nothing.
  const auto addEventItem = [this](const char* name, const char* caption, TNotifyEvent TfrmDigCtrl_VB::*event) {
    QAction* item = mnuHelp->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [this, event] {
      ui::Guarded([this, event] {
        if (this->*event) (this->*event)(this);
      });
    });
  };
  addEventItem("mnuHelpContents", "&Contents...", &TfrmDigCtrl_VB::OnHelpContents);
  addEventItem("mnuHelpIndex", "&Index...", &TfrmDigCtrl_VB::OnHelpIndex);
  mnuHelp->addSeparator();
  addEventItem("mnuHelpDigitizerInfo", "&Digitizer Info...", &TfrmDigCtrl_VB::OnHelpDigitizerInfo);
  mnuHelp->addAction(actTOHelp);
  mnuHelp->addSeparator();
  addEventItem("mnuHelpAbout", "&About...", &TfrmDigCtrl_VB::OnHelpAbout);
}

// Opens the help topic for this window's own help file and help context.
void TfrmDigCtrl_VB::actTOHelpExecute() { ui::Help().ShowContext(HelpFile(), HelpContext()); }

}  // namespace tallyfox
