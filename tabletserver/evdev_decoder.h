#pragma once
// Turns a device's input_event records into tablet packets, apart from any
// device access, so that recorded event streams test it.
//
// Counts are 1,000 per inch from the axis resolution, X from the axis
// minimum and Y upward from the axis maximum (the lower-left corner is 0, 0).
// One packet comes out per report (SYN_REPORT) that changed X, Y or the
// buttons. Leaving proximity (every tool key up, on a device that has tool
// keys) releases every button. After SYN_DROPPED the events up to the next
// report are discarded and the state is read afresh from the device.

#include "tabletserver/device_overrides.h"
#include "tabletserver/evdev_device_description.h"
#include "tabletserver/tablet_packet.h"

#include <linux/input.h>

#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tallyfox::tablet {

// A device as the decoder uses it.
struct EvdevTablet {
  EvdevAxis x;  // resolution > 0
  EvdevAxis y;
  std::map<std::uint16_t, int> buttonBits;  // key code -> button bit
  std::vector<std::uint16_t> toolKeys;      // proximity keys the device has
};

// Result codes of DescribeTablet (the server's own error codes).
enum class TabletFitness { Fit, NotATablet, NoResolution };

// Whether the device is a tablet (absolute X and Y with tool or digitizer
// keys, so never a keyboard or a touchpad) and, when it is, its setup with
// the overrides applied: the override resolution over the kernel's, the
// override button map over the standard one.
TabletFitness DescribeTablet(const EvdevDeviceDescription& device, const AppliedOverrides& overrides,
                             EvdevTablet& tablet);

// The axes in counts that a device's packets lie on.
TabletAxes CountAxes(const EvdevTablet& tablet);
// The device's one cursor: its name and a button for every bit up to the
// highest its key map gives.
TabletCursor DeviceCursor(const QString& name, const EvdevTablet& tablet, bool inProximity);

class EvdevDecoder {
 public:
  using StateReader = std::function<EvdevState()>;

  EvdevDecoder(EvdevTablet tablet, StateReader readState);

  // Starts from the device's current state; the next report gives a packet.
  void Reset(const EvdevState& state);
  // The packet a report ends with, when it changed X, Y or the buttons.
  std::optional<TabletPacket> Feed(const input_event& event);
  // A tool is near the surface (always, on a device without tool keys).
  bool InProximity() const;

 private:
  void Apply(const EvdevState& state);
  void SetKey(std::uint16_t code, bool down);
  TabletPacket Current() const;

  EvdevTablet tablet_;
  StateReader readState_;
  std::int32_t rawX_ = 0;
  std::int32_t rawY_ = 0;
  std::bitset<KEY_CNT> keysDown_;
  bool dropping_ = false;
  std::optional<TabletPacket> last_;
};

}  // namespace tallyfox::tablet
