#pragma once
// The digitizer interface as the control starts it, on a settings file and
// section "Main", with cell A1 current at 1" = 1' (English units), so that
// one inch of the tablet is one foot.

#include "takeoff/excel/jeb_digitizer_interface_xl.h"

#include <memory>

namespace tallyfox::testing {

inline std::unique_ptr<TJebDigitizer_InterfaceXL> StartedComponent(const QString& settingsFile) {
  auto digitizer = std::make_unique<TJebDigitizer_InterfaceXL>();
  digitizer->Loaded();
  digitizer->SetINIFile(settingsFile);
  digitizer->SetINISection("Main");
  digitizer->Initialize();
  digitizer->SetSRC("Sheet1!$A$1");
  digitizer->SetUnits(1);
  digitizer->SetFactor(12);
  digitizer->SetFactorY(12);
  return digitizer;
}

}  // namespace tallyfox::testing
