/*
 * Wraps one open evdev file descriptor with its libevdev handle, and scans a folder for the first
 * tablet. Open creates the pair, and the constructor reads the identity, axes and key list once
 * into the description. DescribeTablet and ReadState then rely on that description. The destructor
 * releases any grab before freeing the handle and closing the descriptor.
 */
#include "tabletserver/evdev_device.h"

#include "tabletserver/device_access.h"
#include "tabletserver/evdev_decoder.h"

#include <libevdev/libevdev.h>

#include <QCollator>
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tallyfox::tablet {
namespace {

std::optional<EvdevAxis> Axis(libevdev* device, unsigned code) {
  const input_absinfo* info = libevdev_get_abs_info(device, code);
  if (info == nullptr) return std::nullopt;
  return EvdevAxis{info->minimum, info->maximum, info->resolution};
}

}  // namespace

std::unique_ptr<EvdevDevice> EvdevDevice::Open(const QString& path, int& error) {
  // Non-blocking, so a read returns at once when no event is waiting.
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  libevdev* device = nullptr;
  const int result = libevdev_new_from_fd(fd, &device);
  if (result < 0) {
    // libevdev returns a negative errno, which is negated here to match the codes from open. The
    // descriptor is closed because no object will own it.
    error = -result;
    ::close(fd);
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<EvdevDevice>(new EvdevDevice(fd, device));
}

EvdevDevice::EvdevDevice(int fd, libevdev* device) : fd_(fd), device_(device) {
  description_.name = QString::fromUtf8(libevdev_get_name(device));
  description_.bus = static_cast<std::uint16_t>(libevdev_get_id_bustype(device));
  description_.vendor = static_cast<std::uint16_t>(libevdev_get_id_vendor(device));
  description_.product = static_cast<std::uint16_t>(libevdev_get_id_product(device));
  description_.x = Axis(device, ABS_X);
  description_.y = Axis(device, ABS_Y);
  // KEY_MAX is itself a valid code, so the loop includes it.
  for (unsigned code = 0; code <= KEY_MAX; ++code) {
    if (libevdev_has_event_code(device, EV_KEY, code)) description_.keys.push_back(static_cast<std::uint16_t>(code));
  }
}

EvdevDevice::~EvdevDevice() {
  libevdev_grab(device_, LIBEVDEV_UNGRAB);
  libevdev_free(device_);
  ::close(fd_);
}

EvdevState EvdevDevice::ReadState() const {
  EvdevState state;
  input_absinfo info{};
  if (ioctl(fd_, EVIOCGABS(ABS_X), &info) == 0) state.x = info.value;
  if (ioctl(fd_, EVIOCGABS(ABS_Y), &info) == 0) state.y = info.value;
  // One bit per key code, bit code % 8 of byte code / 8. Only codes in the description are looked
  // at, and a failed ioctl leaves keysDown empty.
  unsigned char keys[KEY_MAX / 8 + 1] = {};
  if (ioctl(fd_, EVIOCGKEY(sizeof keys), keys) >= 0) {
    for (std::uint16_t code : description_.keys) {
      if (keys[code / 8] & (1u << (code % 8))) state.keysDown.push_back(code);
    }
  }
  return state;
}

void EvdevDevice::Grab(bool grab) { libevdev_grab(device_, grab ? LIBEVDEV_GRAB : LIBEVDEV_UNGRAB); }

std::unique_ptr<EvdevDevice> FindTablet(const QString& folder, QString& denied) {
  QStringList names = QDir(folder).entryList({"event*"}, QDir::System | QDir::Files);
  QCollator numeric;
  numeric.setNumericMode(true);
  // Numeric collation puts event2 before event10.
  std::sort(names.begin(), names.end(), numeric);
  denied.clear();
  for (const QString& name : names) {
    const QString path = QDir(folder).filePath(name);
    int openError = 0;
    std::unique_ptr<EvdevDevice> device = EvdevDevice::Open(path, openError);
    if (!device) {
      if (denied.isEmpty() && IsAccessDenied(openError)) denied = path;
      continue;
    }
    EvdevTablet tablet;
    // Any result but NotATablet is returned, so a device that lacks only a resolution is still
    // found; no overrides are applied in this check.
    if (DescribeTablet(device->Description(), {}, tablet) != TabletFitness::NotATablet) {
      denied.clear();
      return device;
    }
  }
  return nullptr;
}

}  // namespace tallyfox::tablet
