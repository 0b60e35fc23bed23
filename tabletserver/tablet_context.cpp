/*
 * Wraps one back end, keeping open and enabled flags that gate its packets, and raises each event
 * through the sink inside the call that causes it. The back end's packet sink is bound to Receive
 * at construction. A packet therefore reaches the recorder and the one-second rate window only
 * while the context is open and enabled. The recorder is created at the first successful open that
 * has a record path, and flushed at every close and at destruction.
 */
#include "tabletserver/tablet_context.h"

#include "platform/ui/clock.h"
#include "tabletserver/replay_recorder.h"
#include "tabletserver/tablet_errors.h"

namespace tallyfox::tablet {

TabletContext::TabletContext(std::unique_ptr<TabletBackend> backend, const QString& recordPath)
    : backend_(std::move(backend)), recordPath_(recordPath) {
  // The lambda captures this, and the back end holding it is owned by backend_ and destroyed with
  // the context.
  backend_->SetPacketSink([this](const TabletPacket& packet) { Receive(packet); });
}

TabletContext::~TabletContext() {
  if (open_) {
    backend_->SetEnabled(false);
    backend_->Close();
  }
  if (recorder_) recorder_->Flush();
}

void TabletContext::Raise(TabletEvent event) const {
  if (sink_) sink_(event);
}

std::int32_t TabletContext::Open() {
  if (open_) return kTabletOk;
  // The axes are read before the open, so a change the open brings can be reported with
  // kAxesChanged.
  const TabletAxes axesBefore = backend_->Axes();
  const std::int32_t result = backend_->Open();
  if (result < 0) return result;
  open_ = true;
  enabled_ = true;
  // This clears the last packet, so a reopened context does not expose one from the previous
  // session.
  packet_ = {};
  backend_->SetEnabled(true);
  // The axes of a device are known once it is open.
  if (!recordPath_.isEmpty() && !recorder_)
    recorder_ = std::make_unique<ReplayRecorder>(recordPath_, backend_->Axes(), backend_->DeviceName());
  if (backend_->Axes() != axesBefore) Raise(kAxesChanged);
  Raise(kContextOpened);
  return kTabletOk;
}

std::int32_t TabletContext::Close() {
  if (!open_) return kTabletOk;
  // A disabled context already stopped delivery in Enable, so delivery is not stopped twice.
  if (enabled_) backend_->SetEnabled(false);
  backend_->Close();
  open_ = false;
  enabled_ = false;
  // Flushing at each close keeps the file current between sessions, not only at the end.
  if (recorder_) recorder_->Flush();
  Raise(kContextClosed);
  return kTabletOk;
}

std::int32_t TabletContext::ReOpen() {
  Close();
  return Open();
}

std::int32_t TabletContext::Enable(bool enable) {
  if (!open_ || enable == enabled_) return kTabletOk;
  enabled_ = enable;
  backend_->SetEnabled(enable);
  Raise(enable ? kContextOpened : kContextClosed);
  return kTabletOk;
}

void TabletContext::Receive(const TabletPacket& packet) {
  if (!open_ || !enabled_) return;
  packet_ = packet;
  if (recorder_) recorder_->Record(packet);
  recentPackets_.push_back(ui::CurrentClock().NowMs());
  // Called only for its pruning; the count it returns is discarded.
  PacketRate();  // drops the packets older than a second
  Raise(kPacketReady);
}

std::int32_t TabletContext::PacketRate() const {
  const qint64 now = ui::CurrentClock().NowMs();
  while (!recentPackets_.empty() && recentPackets_.front() <= now - 1000) recentPackets_.pop_front();
  return static_cast<std::int32_t>(recentPackets_.size());
}

QString TabletContext::ErrorText(std::int32_t code) const {
  // Back-end detail is requested only for failure codes.
  return TabletResultText(code, code < 0 ? backend_->ErrorDetail(code) : QString());
}

}  // namespace tallyfox::tablet
