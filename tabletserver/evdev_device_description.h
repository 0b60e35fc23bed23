#pragma once
// What the tablet server knows of an evdev device: its identity, its
// absolute X and Y axes and its keys, as the kernel reports them (from a
// real device through libevdev, or written down for a recorded stream), and
// a snapshot of its state for resynchronising after dropped events.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyfox::tablet {

struct EvdevAxis {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t resolution = 0;  // units per millimetre; 0 when the kernel reports none
};

struct EvdevDeviceDescription {
  QString name;
  std::uint16_t bus = 0;
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::optional<EvdevAxis> x;  // ABS_X, when the device has it
  std::optional<EvdevAxis> y;  // ABS_Y
  std::vector<std::uint16_t> keys;  // every EV_KEY code the device has
};

struct EvdevState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<std::uint16_t> keysDown;
};

}  // namespace tallyfox::tablet
