/*
 * Collects the two register points through the digitiser base's point callback: the first point
 * advances fStep to 1 and asks for the right end, and the next point stores the right end and
 * closes the dialog with OK.
 */
#include "takeoff/scale/dlg_register_2.h"

#include "platform/ui/modal_result.h"

#include <QLabel>

namespace tallyfox {

TdlgRegister_2::TdlgRegister_2(QWidget* parent) : Tdlg_Digitizer_Base(parent) {
  setObjectName(QStringLiteral("dlgRegister_2"));
  setWindowTitle(QStringLiteral("Register Drawing"));
}

void TdlgRegister_2::FormShow() {
  Tdlg_Digitizer_Base::FormShow();
  lblInstruction->setText(QStringLiteral("Digitize the left end of a long horizontal line.\n"
                                         "(Use the top border of the drawing, if available.)"));
}

// Any point after the first lands in RegisterPoint1, so the left end is never overwritten once
// taken.
void TdlgRegister_2::PointDigitized(const TJebRealPoint& point) {
  if (fStep == 0) {
    RegisterPoint0 = point;
    fStep = 1;
    lblInstruction->setText(QStringLiteral("Digitize the right end of the line."));
  } else {
    RegisterPoint1 = point;
    SetModalResult(ui::mrOk);
  }
}

}  // namespace tallyfox
