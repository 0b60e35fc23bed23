#include "tabletserver/backend_replay.h"

#include "tabletserver/tablet_errors.h"

namespace tallyfox::tablet {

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
    ++next_;
    if (step.kind == ReplayStep::Kind::Packet) Deliver(step.packet);
    if (step.kind == ReplayStep::Kind::OpenFails) failNextOpen_ = step.code;
  }
}

std::int32_t ReplayBackend::Open() {
  if (failNextOpen_ != 0) return std::exchange(failNextOpen_, 0);
  if (!started_) {
    started_ = true;
    Play();
  }
  return kTabletOk;
}

QString ReplayBackend::ErrorDetail(std::int32_t) const { return "(replay script)"; }

}  // namespace tallyfox::tablet
