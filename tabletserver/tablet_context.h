#pragma once
// The tablet context as the server's callers see it, over one back end:
// open, close, enable and disable raise "context opened" / "context closed"
// inside the call; a second open or close does nothing and returns 0;
// packets pass on, in order, only while the context is open and enabled,
// each announced by "packet ready" with the packet readable until the next.
// Nothing is queued while disabled. With a record file, every packet passed
// on is written as a replay script (at every close and at the end).

#include "tabletserver/tablet_backend.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace tallyfox::tablet {

class ReplayRecorder;

// The server's events, by their dispatch identifiers.
enum TabletEvent { kPacketReady = 201, kContextOpened = 202, kContextClosed = 203, kAxesChanged = 204 };

class TabletContext {
 public:
  using EventSink = std::function<void(TabletEvent event)>;

  explicit TabletContext(std::unique_ptr<TabletBackend> backend, const QString& recordPath = {});
  ~TabletContext();
  TabletContext(const TabletContext&) = delete;
  TabletContext& operator=(const TabletContext&) = delete;

  void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

  std::int32_t Open();
  std::int32_t Close();
  std::int32_t ReOpen();
  // Does nothing and returns 0 while the context is closed.
  std::int32_t Enable(bool enable);

  bool IsOpen() const { return open_; }
  bool IsEnabled() const { return open_ && enabled_; }
  // The packet last announced.
  const TabletPacket& Packet() const { return packet_; }
  // Packets passed on in the last second.
  std::int32_t PacketRate() const;
  QString ErrorText(std::int32_t code) const;
  const TabletBackend& Backend() const { return *backend_; }

 private:
  void Receive(const TabletPacket& packet);
  void Raise(TabletEvent event) const;

  std::unique_ptr<TabletBackend> backend_;
  QString recordPath_;
  std::unique_ptr<ReplayRecorder> recorder_;
  EventSink sink_;
  bool open_ = false;
  bool enabled_ = false;
  TabletPacket packet_;
  mutable std::deque<qint64> recentPackets_;
};

}  // namespace tallyfox::tablet
