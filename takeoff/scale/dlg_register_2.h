#pragma once
// "Register Drawing": two puck points at the ends of a long horizontal line
// of the drawing, from which the drawing manager derives the drawing's origin
// and skew. The second point closes the dialog with OK.

#include "takeoff/scale/dlg_digitizer_base.h"

namespace tallyfox {

class TdlgRegister_2 : public Tdlg_Digitizer_Base {
 public:
  explicit TdlgRegister_2(QWidget* parent = nullptr);

  // Tablet counts after the tablet's resolution divisor.
  TJebRealPoint RegisterPoint0;
  TJebRealPoint RegisterPoint1;

 protected:
  void FormShow() override;
  void PointDigitized(const TJebRealPoint& point) override;
};

}  // namespace tallyfox
