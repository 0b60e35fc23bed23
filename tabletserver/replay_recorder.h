#pragma once
// Writes the packets of a session as a replay script: each packet with the
// wait since the one before, timed by the current clock. The file is
// replaced atomically at every Flush. A file that cannot be written is told
// once (through the teller, standard error by default) and left as it was.

#include "tabletserver/replay_script.h"

#include <functional>

namespace tallyfox::tablet {

class ReplayRecorder {
 public:
  using Teller = std::function<void(const QString& message)>;

  ReplayRecorder(QString path, const TabletAxes& axes, const QString& deviceName, Teller tell = {});

  void Record(const TabletPacket& packet);
  // False when the file could not be written.
  bool Flush();
  const ReplayScript& Script() const { return script_; }

 private:
  QString path_;
  Teller tell_;
  bool told_ = false;
  ReplayScript script_;
  qint64 lastMs_ = -1;
};

}  // namespace tallyfox::tablet
