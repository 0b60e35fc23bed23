#pragma once
// Access to one evdev device: its file descriptor to read input_event
// records from, its description, its current state and its grab. The real
// device is evdev_device.h; tests put a pipe with a written description here.

#include "tabletserver/evdev_device_description.h"

namespace tallyfox::tablet {

class EvdevSource {
 public:
  virtual ~EvdevSource() = default;
  // Non-blocking, readable while the source lives.
  virtual int Fd() const = 0;
  virtual const EvdevDeviceDescription& Description() const = 0;
  virtual EvdevState ReadState() const = 0;
  // Takes the device for this process alone, or gives it back.
  virtual void Grab(bool grab) = 0;
};

}  // namespace tallyfox::tablet
