#include "control/form/tallyfox_if.h"

#include "platform/com/ole_error.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"

namespace tallyfox {

int TTallyfox_IF::digitize_Area(double&) { com::ThrowNotImplemented(); }

int TTallyfox_IF::digitize_ContLen(double&) { com::ThrowNotImplemented(); }

int TTallyfox_IF::digitize_Count(double&) { com::ThrowNotImplemented(); }

int TTallyfox_IF::digitize_SecLen(double&) { com::ThrowNotImplemented(); }

int TTallyfox_IF::digitize_Scale() { com::ThrowNotImplemented(); }

double TTallyfox_IF::digitize_ChangeScale(int, const QString&, const QString&, double, double) {
  com::ThrowNotImplemented();
}

void TTallyfox_IF::digitize_ChangeStyle(int&) { com::ThrowNotImplemented(); }

int TTallyfox_IF::digitize_Setup() { com::ThrowNotImplemented(); }

bool TTallyfox_IF::digitize_Test() { return IF_Takeoff->Digitize_Test(); }

bool TDrel_IF::IsSameScaleType(int& OldType) {
  const int dualScale = fCurrentCell_Info.DualScale ? 1 : 0;
  if (OldType != -1) return dualScale == OldType;
  OldType = dualScale;
  return true;
}

}  // namespace tallyfox
