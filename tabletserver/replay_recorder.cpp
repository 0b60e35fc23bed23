/*
 * Collects a session's packets in memory as a ReplayScript and writes the whole script out as text
 * at each Flush. Record may be called any number of times between flushes, and every Flush
 * rewrites the file from the first packet recorded.
 */
#include "tabletserver/replay_recorder.h"

#include "platform/base/atomic_file.h"
#include "platform/ui/clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tallyfox::tablet {

ReplayRecorder::ReplayRecorder(QString path, const TabletAxes& axes, const QString& deviceName, Teller tell)
    : path_(std::move(path)),
      tell_(tell ? std::move(tell) : Teller([](const QString& message) { qWarning("%s", qUtf8Printable(message)); })),
      script_{.axes = axes, .deviceName = deviceName} {}

void ReplayRecorder::Record(const TabletPacket& packet) {
  const qint64 now = ui::CurrentClock().NowMs();
  // No wait comes before the first packet, because lastMs_ starts at -1. A clock that has not
  // moved or has gone back adds no wait, and a gap beyond the int32 range is clamped to its
  // maximum.
  if (lastMs_ >= 0 && now > lastMs_) {
    script_.steps.push_back(ReplayStep{ReplayStep::Kind::Wait, static_cast<std::int32_t>(std::min<qint64>(now - lastMs_, std::numeric_limits<std::int32_t>::max())), {}, 0});
  }
  lastMs_ = now;
  script_.steps.push_back(ReplayStep{ReplayStep::Kind::Packet, 0, packet, 0});
}

bool ReplayRecorder::Flush() {
  const FileWriteResult written = WriteFileAtomically(path_, ReplayScriptText(script_).toUtf8());
  // told_ reports a failing path only once, not at every flush; the return value still reports
  // each failure.
  if (!written && !told_) {
    told_ = true;
    tell_(QStringLiteral("The tablet session cannot be recorded to \"%1\": %2").arg(path_, written.reason));
  }
  return written.ok;
}

}  // namespace tallyfox::tablet
