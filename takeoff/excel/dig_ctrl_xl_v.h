#pragma once
// The spreadsheet takeoff window without a tablet: it shows and prints
// takeoffs but takes no points, so its Edit menu is hidden and the tablet
// operations do nothing.

#include "takeoff/excel/dig_ctrl_xl_base.h"

namespace tallyfox {

class TfrmDigCtrl_xl_v : public TfrmDigCtrl_xl_base {
 public:
  explicit TfrmDigCtrl_xl_v(QWidget* parent = nullptr);

  bool GetFirstPoint() override { return true; }
  int OpenTablet() override { return 0; }
  int CloseTablet() override { return 0; }
  void StopDigitizing() override {}
  // The draw list takes inch axes at 1000 counts per inch.
  void Initialize() { UseFallbackAxes(); }
};

}  // namespace tallyfox
