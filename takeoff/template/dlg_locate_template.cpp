/*
 * Runs the two-step corner location for a command card. FormShow resets to step 0 and takes the
 * tablet's OnTestCommand away, saving it, so presses over the card come through as points. Each
 * PointDigitized fills LocatePoint0, then LocatePoint1, and the second closes with OK. FormClose
 * hands the saved handler back. fHoldsTestCommand makes sure only a handler that was actually
 * taken is restored, and that showing twice does not overwrite the saved one.
 */
#include "takeoff/template/dlg_locate_template.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/modal_result.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace tallyfox {

TdlgLocateTemplate::TdlgLocateTemplate(QWidget* parent) : Tdlg_Digitizer_Base(parent) {
  setObjectName(QStringLiteral("dlgLocateTemplate"));
  setWindowTitle(QStringLiteral("Locate Command Template"));
  // Hidden here and again in FormShow, after the base's own FormShow, so only Cancel is offered.
  btnOK->setVisible(false);
  PosSaver->SetUsePlacement(false);
  // Room for the longest instruction on two lines above Cancel, centred on the screen.
  PosSaver->SetDefaultWidth(360);
  PosSaver->SetDefaultHeight(130);
  PosSaver->SetDefaultCenter(true);
  SetINISection(QStringLiteral("Template"));
}

const QString& TdlgLocateTemplate::Message(int step) const {
  // Step 0 picks the first message and any other step the second, in the vertical or the
  // horizontal wording.
  if (VerticalTemplate) return step == 0 ? RegisterMsg1Vert : RegisterMsg2Vert;
  return step == 0 ? RegisterMsg1Horiz : RegisterMsg2Horiz;
}

void TdlgLocateTemplate::FormShow() {
  Tdlg_Digitizer_Base::FormShow();
  btnOK->setVisible(false);
  if (TabletInterface != nullptr && !fHoldsTestCommand) {
    // std::exchange leaves the tablet with no test, so the card cannot take the locating presses.
    fPreviousTestCommand = std::exchange(TabletInterface->OnTestCommand, nullptr);
    fHoldsTestCommand = true;
  }
  fStep = 0;
  lblInstruction->setText(Message(0));
}

void TdlgLocateTemplate::FormClose() {
  if (fHoldsTestCommand) {
    fHoldsTestCommand = false;
    // Assumes TabletInterface is still the object the handler was taken from in FormShow.
    TabletInterface->OnTestCommand = std::move(fPreviousTestCommand);
    fPreviousTestCommand = nullptr;
  }
  Tdlg_Digitizer_Base::FormClose();
}

void TdlgLocateTemplate::PointDigitized(const TJebRealPoint& point) {
  // A third point cannot arrive in step 1, because the second point sets the modal result.
  if (fStep == 0) {
    LocatePoint0 = point;
    fStep = 1;
    lblInstruction->setText(Message(1));
  } else {
    LocatePoint1 = point;
    SetModalResult(ui::mrOk);
  }
}

}  // namespace tallyfox
