// The tablet override reader either reads the file or raises its own error,
// and matching a device against what it read never fails.
#include "tabletserver/device_overrides.h"

#include <linux/input.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::tablet;
  DeviceOverrides overrides;
  try {
    overrides = ReadDeviceOverrides(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  } catch (const EDeviceOverridesError&) {
    return 0;
  }
  EvdevDeviceDescription device;
  device.name = "Fuzz Tablet";
  device.bus = BUS_USB;
  const AppliedOverrides applied = OverridesFor(overrides, device);
  for (const auto& [code, bit] : applied.buttonMap) {
    if (code > KEY_MAX || bit < 0 || bit > 31) std::abort();
  }
  if (applied.resolutionX && *applied.resolutionX <= 0) std::abort();
  return 0;
}
