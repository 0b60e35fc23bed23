// The spreadsheet takeoff window's share of the style tools: a chosen style
// reaches the draw list, the draw list's cell changes reach the controls,
// and style changes are painted.

#include "foundation/controls/paint_box.h"
#include "takeoff/excel/dig_ctrl_xl_base.h"

namespace tallyfox {

void TfrmDigCtrl_xl_base::FollowStyleEvents() {
  fDrawList.OnChangeCell = [this](TJebCustomDrawList*) { RefreshStyleControls(); };
  fDrawList.OnGetStyle = [this](TJebCustomDrawList*) { ReapplyCurrentStyle(); };
  StartAutoHideOnEntering(*PaintBox1);
}

void TfrmDigCtrl_xl_base::StyleChosen(int StyleIndex) {
  if (!ChangesInhibited()) {
    if (fDrawList.ChangeStyle(StyleIndex) != 1) return;
    fDrawList.Drawings().SetStyleModified(false);
  }
  TfrmDigCtrl_VB::StyleChosen(StyleIndex);
  // Each show draws anew: a cell change while hidden paints nothing.
  if (isVisible()) Repaint();
}

void TfrmDigCtrl_xl_base::RepaintTakeoff() {
  if (fDrawList.TabletAction() != taNone) Repaint();
}

void TfrmDigCtrl_xl_base::ChangeLineColor(int color) {
  TfrmDigCtrl_VB::ChangeLineColor(color);
  RepaintTakeoff();
}

void TfrmDigCtrl_xl_base::ChangeLineStyle(int style) {
  TfrmDigCtrl_VB::ChangeLineStyle(style);
  RepaintTakeoff();
}

void TfrmDigCtrl_xl_base::ChangePointStyle(int style) {
  TfrmDigCtrl_VB::ChangePointStyle(style);
  RepaintTakeoff();
}

void TfrmDigCtrl_xl_base::ChangeFillStyle(int pattern) {
  TfrmDigCtrl_VB::ChangeFillStyle(pattern);
  RepaintTakeoff();
}

void TfrmDigCtrl_xl_base::ChangeLineWidth(int width) {
  TfrmDigCtrl_VB::ChangeLineWidth(width);
  RepaintTakeoff();
}

}  // namespace tallyfox
