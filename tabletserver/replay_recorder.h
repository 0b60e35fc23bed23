#pragma once
// Writes the packets of a session as a replay script: each packet with the
// wait since the one before, timed by the current clock. The file is
// replaced atomically at every Flush.

#include "tabletserver/replay_script.h"

namespace tallyfox::tablet {

class ReplayRecorder {
 public:
  ReplayRecorder(QString path, const TabletAxes& axes, const QString& deviceName);

  void Record(const TabletPacket& packet);
  // False when the file could not be written (it is then left as it was).
  bool Flush() const;
  const ReplayScript& Script() const { return script_; }

 private:
  QString path_;
  ReplayScript script_;
  qint64 lastMs_ = -1;
};

}  // namespace tallyfox::tablet
