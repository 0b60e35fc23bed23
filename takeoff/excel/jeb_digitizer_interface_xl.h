#pragma once
// The digitizer interface component the control carries: it creates the
// spreadsheet takeoff window (which binds the tablet server) and, once the
// control's settings are in, restores the window and checks that a tablet
// driver is loaded.

#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"

namespace tallyfox {

class TJebDigitizer_InterfaceXL : public TJebCustomDigitizer_InterfaceXL {
 public:
  // Raises the tablet server's failure when it is not registered.
  explicit TJebDigitizer_InterfaceXL(QObject* owner = nullptr);

  // Gives the component its default caption when it has none.
  void Loaded();
  // Restores the window's placement and options, then loads the button
  // table; without a tablet driver shows the "Wintab Error" box instead.
  void Initialize() override;
  // The product's setup dialog over the window's tablet: the shared part
  // with the tablet's options, the command card and the button table.
  int Digitize_Setup() override;
};

}  // namespace tallyfox
