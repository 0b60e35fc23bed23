/*
 * Creates the spreadsheet takeoff window in the constructor and hands it to the base through
 * SetWindow. Initialize restores the window, then either loads the button table or, when the
 * tablet driver library is not loaded, shows an error box with the driver's open error code in
 * decimal and as eight hex digits.
 */
#include "takeoff/excel/jeb_digitizer_interface_xl.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/tablet/jeb_button_handler.h"

#include <cstdint>

namespace tallyfox {

TJebDigitizer_InterfaceXL::TJebDigitizer_InterfaceXL(QObject* owner) : TJebCustomDigitizer_InterfaceXL(owner) {
  SetWindow(new TfrmDigCtrl_xl());
}

void TJebDigitizer_InterfaceXL::Loaded() {
  if (Caption.isEmpty()) Caption = QStringLiteral("Digitizer Control ");
}

void TJebDigitizer_InterfaceXL::Initialize() {
  Restore();
  // A nonzero library handle means the driver is loaded, so the button table can be read.
  if (TabletInterface()->LibHandle() != 0) {
    ButtonHandler()->LoadButtonInfo();
    return;
  }
  // The tablet server's own reason: the code its open fails with and the
  // text it gives for that code.
  QString reason;
  const std::int32_t code = TabletInterface()->DriverOpenError(reason);
  // The hex form uses the unsigned bits, so code -1 reads as "-1  Hex: FFFFFFFF".
  const auto bits = static_cast<std::uint32_t>(code);
  ui::MessageDlgCaption(QStringLiteral("Wintab Error"),
                        QStringLiteral("TallyfoxXL was unable to open the Wintab driver. \n\n"
                                       "Please close Excel and install the appropriate digitizer software before "
                                       "proceeding.\nError No: ") +
                            QString::number(code) + QStringLiteral("  Hex: ") +
                            QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper() +
                            (reason.isEmpty() ? QString() : u'\n' + reason),
                        ui::MsgDlgType::Error, ui::mbOK, 0);
}

}  // namespace tallyfox
