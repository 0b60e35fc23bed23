#pragma once
// The per-device override file: for tablets whose kernel driver reports no
// resolution or numbers its buttons in its own way. An INI file; each section
// names one device model, matches it and gives attributes:
//
//   [CalComp DrawingBoard VI]
//   MatchName=*DrawingBoard*        glob on the kernel's device name
//   MatchBus=usb                    usb, bluetooth, serial, i2c or virtual
//   MatchVendor=0x5543              hexadecimal with 0x, or decimal
//   MatchProduct=0x0005
//   AttrResolution=100              units per millimetre, or XxY: 100x80
//   AttrButtonMap=BTN_0:0;BTN_1:1   key (name or number) : button bit 0-31
//
// A section matches when all its Match keys do (a section without any
// matches nothing); the attributes of every matching section apply in file
// order, a later value over an earlier one. A value that cannot be read
// raises EDeviceOverridesError naming the section and key.

#include "platform/base/exception.h"
#include "tabletserver/evdev_device_description.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tallyfox::tablet {

class EDeviceOverridesError : public Exception {
 public:
  using Exception::Exception;
};

struct DeviceOverride {
  QString section;
  std::optional<QString> matchName;
  std::optional<std::uint16_t> matchBus;
  std::optional<std::uint16_t> matchVendor;
  std::optional<std::uint16_t> matchProduct;
  std::optional<std::int32_t> resolutionX;
  std::optional<std::int32_t> resolutionY;
  std::map<std::uint16_t, int> buttonMap;  // key code -> button bit

  bool Matches(const EvdevDeviceDescription& device) const;
};

using DeviceOverrides = std::vector<DeviceOverride>;

// The attributes that apply to one device.
struct AppliedOverrides {
  std::optional<std::int32_t> resolutionX;
  std::optional<std::int32_t> resolutionY;
  std::map<std::uint16_t, int> buttonMap;
};

inline constexpr std::int64_t kMaxDeviceOverridesBytes = std::int64_t{1} << 20;

DeviceOverrides ReadDeviceOverrides(const QByteArray& bytes);
// A missing file has no overrides; one that cannot be read, is not a regular
// file or is larger than kMaxDeviceOverridesBytes raises EDeviceOverridesError.
DeviceOverrides ReadDeviceOverridesFile(const QString& path);
AppliedOverrides OverridesFor(const DeviceOverrides& overrides, const EvdevDeviceDescription& device);

}  // namespace tallyfox::tablet
