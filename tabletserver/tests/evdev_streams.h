#pragma once
// Recorded evdev devices for the tests: a four-button puck on a tablet of
// 100 units per millimetre (2,540 units per inch), and event-stream helpers.

#include "tabletserver/evdev_device_description.h"

#include <linux/input.h>

#include <vector>

namespace tallyfox::tablet::testing {

inline EvdevDeviceDescription Puck() {
  EvdevDeviceDescription puck;
  puck.name = "Test Digitizer Puck";
  puck.bus = BUS_USB;
  puck.vendor = 0x1234;
  puck.product = 0x0042;
  puck.x = EvdevAxis{0, 60960, 100};  // 24 inches
  puck.y = EvdevAxis{0, 45720, 100};  // 18 inches
  puck.keys = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_TOOL_MOUSE};
  return puck;
}

inline input_event Event(unsigned short type, unsigned short code, int value) {
  input_event event{};
  event.type = type;
  event.code = code;
  event.value = value;
  return event;
}

inline input_event Report() { return Event(EV_SYN, SYN_REPORT, 0); }
inline input_event Dropped() { return Event(EV_SYN, SYN_DROPPED, 0); }
inline input_event Abs(unsigned short code, int value) { return Event(EV_ABS, code, value); }
inline input_event Key(unsigned short code, int value) { return Event(EV_KEY, code, value); }

}  // namespace tallyfox::tablet::testing
