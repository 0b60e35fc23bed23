#pragma once
// A real evdev device through libevdev: opened by path, described from the
// kernel's capabilities, its state read with the evdev ioctls, grabbed on
// request. Finding a tablet: the device named, or the first event device
// under /dev/input that is a tablet.

#include "tabletserver/device_overrides.h"
#include "tabletserver/evdev_source.h"

#include <QString>

#include <memory>

struct libevdev;

namespace tallyfox::tablet {

class EvdevDevice : public EvdevSource {
 public:
  // The device, or null with the errno of the failed open.
  static std::unique_ptr<EvdevDevice> Open(const QString& path, int& error);
  ~EvdevDevice() override;

  int Fd() const override { return fd_; }
  const EvdevDeviceDescription& Description() const override { return description_; }
  EvdevState ReadState() const override;
  void Grab(bool grab) override;

 private:
  EvdevDevice(int fd, libevdev* device);

  int fd_;
  libevdev* device_;
  EvdevDeviceDescription description_;
};

// The first event device (by number) that is a tablet; null when there is
// none, with `denied` the first device the user may not read ("" when no
// device was refused). A device that fails to open otherwise (gone, or no
// evdev device) is passed over.
std::unique_ptr<EvdevDevice> FindTablet(const QString& folder, QString& denied);

}  // namespace tallyfox::tablet
