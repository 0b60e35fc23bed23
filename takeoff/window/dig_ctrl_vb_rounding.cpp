// The takeoff window's length rounding tools: the Rounding toolbar (the
// rounding list and Round Up) and the Options menu's Length Rounding items.

#include "foundation/controls/rounding_list.h"
#include "foundation/rounding/rounding_codes.h"
#include "platform/ui/exception_boundary.h"
#include "takeoff/window/dig_ctrl_vb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace tallyfox {

// Builds the Rounding ribbon group from a label, the rounding list and the Round Up box, then
// wires them to their handlers. It must run after CreateRoundingMenu, because SetUnits writes the
// menu items' captions.
void TfrmDigCtrl_VB::CreateRoundingTools(TRibbonPage& ribbon) {
  atbRounding = new TRibbonGroup("atbRounding", QStringLiteral("Rounding"), AdvToolBarPage1);
  auto* label = new QLabel(QStringLiteral("Length Rounding:"), atbRounding);
  cmbRounding = new QComboBox(atbRounding);
  cmbRounding->setObjectName(QStringLiteral("cmbRounding"));
  cmbRounding->setEditable(false);
  cmbRounding->setToolTip(QStringLiteral("Select Length Rounding"));
  cbRoundUp = new QCheckBox(QStringLiteral("Round Up"), atbRounding);
  cbRoundUp->setObjectName(QStringLiteral("cbRoundUp"));
  label->setObjectName(QStringLiteral("lblRounding"));
  atbRounding->AddRow(label);
  atbRounding->AddRow(cmbRounding);
  atbRounding->AddRow(cbRoundUp);
  ribbon.AddGroup(atbRounding);
  // Only the user's choices reach the draw list, not the sets of ShowRounding.
  connect(cmbRounding, &QComboBox::activated, this, [this] { ui::Guarded([this] { cmbRoundingChange(); }); });
  // clicked fires for user clicks and for click() from the menu's Round Up, but not for setChecked
  // in ShowRounding.
  connect(cbRoundUp, &QCheckBox::clicked, this, [this] { ui::Guarded([this] { cbRoundUpClick(); }); });
  SetUnits(1);  // the rounding menu is built before the toolbar
}

// Adds kRoundingItems checkable items whose captions stay empty until SetUnits copies the list's
// texts into them, so item i stands for list item i and selects it through RoundingItemClick.
void TfrmDigCtrl_VB::CreateRoundingMenu(QMenu& options) {
  mnuRounding = options.addMenu(QStringLiteral("Length &Rounding"));
  mnuRounding->setObjectName(QStringLiteral("mnuRounding"));
  for (int i = 0; i < kRoundingItems; ++i) {
    mnuRoundingItems[i] = mnuRounding->addAction(QString());
    mnuRoundingItems[i]->setObjectName(QStringLiteral("mnuRounding%1").arg(i));
    mnuRoundingItems[i]->setCheckable(true);
    connect(mnuRoundingItems[i], &QAction::triggered, this, [this, i] { ui::Guarded([this, i] { RoundingItemClick(i); }); });
  }
  mnuRoundUp = mnuRounding->addAction(QStringLiteral("Round Up"));
  mnuRoundUp->setObjectName(QStringLiteral("mnuRoundUp"));
  mnuRoundUp->setCheckable(true);
  // Clicking the box toggles it and emits clicked, so the menu's Round Up takes the same path as
  // the toolbar box.
  connect(mnuRoundUp, &QAction::triggered, this, [this] { ui::Guarded([this] { cbRoundUp->click(); }); });
  connect(mnuRounding, &QMenu::aboutToShow, this, [this] { ui::Guarded([this] { mnuRoundingPopup(); }); });
}

void TfrmDigCtrl_VB::SetUnits(int units) {
  // A draw list, when present, takes the units only when they differ; with none, only the list and
  // the menu captions are refilled.
  if (fDrawList && fDrawList->Units() != units) fDrawList->SetUnits(units);
  FillRoundingList(*cmbRounding, units);
  // The last menu item shows only when the list fills every menu slot, so units with one rounding
  // choice fewer hide it.
  mnuRoundingItems[kRoundingItems - 1]->setVisible(cmbRounding->count() == kRoundingItems);
  for (int i = 0; i < kRoundingItems && i < cmbRounding->count(); ++i) mnuRoundingItems[i]->setText(cmbRounding->itemText(i));
}

void TfrmDigCtrl_VB::ShowRounding() {
  if (!fDrawList) return;
  // While the inhibit flag is held, handlers reached through these setters write nothing back to
  // the draw list.
  const ui::InhibitGuard inhibit(fInhibitChanges);
  const int units = fDrawList->Units();
  SetUnits(units);
  cmbRounding->setCurrentIndex(SetRoundingCode(fDrawList->Rounding(), units));
  cbRoundUp->setChecked(fDrawList->RoundUp());
}

void TfrmDigCtrl_VB::RecalculateRounded() {
  const TTabletAction mode = TabletAction();
  // Only continuous line, sectional line and area modes recalculate; other modes just keep the
  // stored setting.
  if (mode == taContLine || mode == taSecLine || mode == taArea) ReCalculate(mode);
}

void TfrmDigCtrl_VB::cmbRoundingChange() {
  // The busy flag stops a nested run, such as one reached from RoundingItemClick while another
  // change is under way.
  if (fbtnBusy.IsSet()) return;
  const ui::BusyGuard busy(fbtnBusy);
  // Without a draw list the code is looked up for units 1; a negative code means the index stands
  // for no rounding, so nothing is stored.
  const int code = GetRoundingCode(cmbRounding->currentIndex(), fDrawList ? fDrawList->Units() : 1);
  if (!fInhibitChanges.IsSet() && fDrawList && code >= 0) {
    fDrawList->SetRounding(code);
    RecalculateRounded();
  }
  ShowStyleName();
}

void TfrmDigCtrl_VB::cbRoundUpClick() {
  if (!fInhibitChanges.IsSet() && fDrawList) {
    fDrawList->SetRoundUp(cbRoundUp->isChecked());
    RecalculateRounded();
  }
  ShowStyleName();
}

void TfrmDigCtrl_VB::mnuRoundingPopup() {
  // With no draw list every item is unchecked, since -1 matches none; Round Up copies the toolbar
  // box rather than the draw list.
  const int checked = fDrawList ? SetRoundingCode(fDrawList->Rounding(), fDrawList->Units()) : -1;
  for (int i = 0; i < kRoundingItems; ++i) mnuRoundingItems[i]->setChecked(i == checked);
  mnuRoundUp->setChecked(cbRoundUp->isChecked());
}

void TfrmDigCtrl_VB::RoundingItemClick(int item) {
  if (fbtnBusy.IsSet()) return;
  // The items belong to no exclusive group, so their check marks are set one by one.
  for (int i = 0; i < kRoundingItems; ++i) mnuRoundingItems[i]->setChecked(i == item);
  cmbRounding->setCurrentIndex(item);
  // setCurrentIndex does not emit activated, so the change handler is called directly.
  cmbRoundingChange();
}

}  // namespace tallyfox
