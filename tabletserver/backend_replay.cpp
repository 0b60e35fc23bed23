#include "tabletserver/backend_replay.h"

#include "platform/ui/replay_end.h"
#include "tabletserver/tablet_errors.h"

#include <QCoreApplication>
#include <QVariant>

namespace tallyfox::tablet {
namespace {

void SetApplicationProperty(const char* name, bool value) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(name, QVariant(value));
}

}  // namespace

ReplayBackend::ReplayBackend(ReplayScript script) : script_(std::move(script)), timer_(ui::CurrentClock().CreateTimer()) {
  timer_->SetSingleShot(true);
  timer_->SetCallback([this] { Play(); });
  Play();
}

void ReplayBackend::Play() {
  while (next_ < script_.steps.size()) {
    const ReplayStep& step = script_.steps[next_];
    if (step.kind == ReplayStep::Kind::Wait && step.waitMs > 0) {
      if (!started_) return;  // the clock runs from the first open
      ++next_;
      timer_->Start(step.waitMs);
      return;
    }
    // A packet waits for a context that takes it.
    const bool held = step.kind == ReplayStep::Kind::Packet && !active_;
    if (started_ && held != held_) SetApplicationProperty(ui::kReplayHeldProperty, held_ = held);
    if (held) return;
    ++next_;
    if (step.kind == ReplayStep::Kind::Packet) Deliver(step.packet);
    if (step.kind == ReplayStep::Kind::OpenFails) failNextOpen_ = step.code;
  }
  if (started_) SetApplicationProperty(ui::kReplayEndedProperty, true);
}

void ReplayBackend::Resume() {
  // From the event loop, once the context has told its owner it is open.
  if (!timer_->IsActive()) timer_->Start(0);
}

std::int32_t ReplayBackend::Open() {
  if (failNextOpen_ != 0) return std::exchange(failNextOpen_, 0);
  // Playing starts once the context is enabled, so that it takes every packet.
  started_ = true;
  return kTabletOk;
}

void ReplayBackend::Close() { active_ = false; }

void ReplayBackend::SetEnabled(bool enabled) {
  active_ = enabled;
  if (active_) Resume();
}

QString ReplayBackend::ErrorDetail(std::int32_t) const { return "(replay script)"; }

}  // namespace tallyfox::tablet
