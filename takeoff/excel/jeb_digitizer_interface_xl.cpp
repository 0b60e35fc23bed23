#include "takeoff/excel/jeb_digitizer_interface_xl.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/tablet/jeb_button_handler.h"

#include <cerrno>

namespace tallyfox {

TJebDigitizer_InterfaceXL::TJebDigitizer_InterfaceXL(QObject* owner) : TJebCustomDigitizer_InterfaceXL(owner) {
  SetWindow(new TfrmDigCtrl_xl());
}

void TJebDigitizer_InterfaceXL::Loaded() {
  if (Caption.isEmpty()) Caption = QStringLiteral("Digitizer Control ");
}

void TJebDigitizer_InterfaceXL::Initialize() {
  Restore();
  if (TabletInterface()->LibHandle() != 0) {
    ButtonHandler()->LoadButtonInfo();
    return;
  }
  // The system's last error stands where the driver loader's error code would.
  const unsigned code = static_cast<unsigned>(errno);
  ui::MessageDlgCaption(QStringLiteral("Wintab Error"),
                        QStringLiteral("TallyfoxXL was unable to open the Wintab driver. \n\n"
                                       "Please close Excel and install the appropriate digitizer software before "
                                       "proceeding.\nError No: ") +
                            QString::number(code) + QStringLiteral("  Hex: ") +
                            QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper(),
                        ui::MsgDlgType::Error, ui::mbOK, 0);
}

}  // namespace tallyfox
