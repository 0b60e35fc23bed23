// The takeoff window's View and Help menus.

#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "takeoff/window/dig_ctrl_vb.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace tallyfox {

void TfrmDigCtrl_VB::CreateViewMenu() {
  mnuView = mnuMain->addMenu(QStringLiteral("&View"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuViewTakeoff = mnuView->addMenu(QStringLiteral("Takeoff"));
  mnuViewTakeoff->setObjectName(QStringLiteral("mnuViewTakeoff"));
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
        fShowAllTakeoffs = item == mnuViewAll;
        SetAllCells(fShowAllTakeoffs);
      });
    });
  }
  connect(mnuView, &QMenu::aboutToShow, this, [this] {
    const TTabletAction mode = TabletAction();
    mnuViewTakeoff->setEnabled(mode >= taCount && mode <= taArea);
    (fShowAllTakeoffs ? mnuViewAll : mnuViewCurrent)->setChecked(true);
  });
}

void TfrmDigCtrl_VB::CreateHelpMenu() {
  mnuHelp = mnuMain->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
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

void TfrmDigCtrl_VB::actTOHelpExecute() { ui::Help().ShowContext(HelpFile(), HelpContext()); }

}  // namespace tallyfox
