#pragma once
// One way of reaching a tablet. The tablet context (tablet_context.h) drives
// it: Open and Close bracket a session, SetEnabled(true) starts packet
// delivery and SetEnabled(false) stops it. A back end hands packets to its
// sink from the event loop as they arrive; the context decides which it
// passes on.

#include "tabletserver/tablet_packet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace tallyfox::tablet {

class TabletBackend {
 public:
  using PacketSink = std::function<void(const TabletPacket&)>;

  virtual ~TabletBackend() = default;

  // Non-zero when a tablet driver is loaded.
  virtual std::intptr_t LibHandle() const = 0;
  virtual bool NoTabletConnected() const = 0;
  virtual QString DeviceName() const = 0;
  // Valid after a successful Open (and before it where the back end knows).
  virtual TabletAxes Axes() const = 0;
  // The cursors, numbered from 0; none where the back end knows none.
  virtual std::vector<TabletCursor> Cursors() const { return {}; }
  // True for a tablet that software stands in for.
  virtual bool VirtualTablet() const { return false; }

  // 0, or a negative code of tablet_errors.h or the back end's own.
  virtual std::int32_t Open() = 0;
  virtual void Close() = 0;
  // Between Open and Close only.
  virtual void SetEnabled(bool enabled) = 0;
  // What the back end adds to the text of a code it returned.
  virtual QString ErrorDetail(std::int32_t code) const = 0;

  void SetPacketSink(PacketSink sink) { sink_ = std::move(sink); }

 protected:
  void Deliver(const TabletPacket& packet) const {
    if (sink_) sink_(packet);
  }

 private:
  PacketSink sink_;
};

}  // namespace tallyfox::tablet
