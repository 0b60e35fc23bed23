/*
 * Names the tablet-less takeoff window and hides its Edit menu at construction.
 */
#include "takeoff/excel/dig_ctrl_xl_v.h"

#include <QMenu>

namespace tallyfox {

TfrmDigCtrl_xl_v::TfrmDigCtrl_xl_v(QWidget* parent) : TfrmDigCtrl_xl_base(parent) {
  setObjectName(QStringLiteral("frmDigCtrl_xl_v"));
  mnuEdit->menuAction()->setVisible(false);
}

}  // namespace tallyfox
