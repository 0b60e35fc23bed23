/*
 * Appends one text entry per call, and Pause also processes pending events once, without waiting
 * for any time.
 */
#include "platform/keys/recording_sink.h"

#include <QCoreApplication>

namespace tallyfox::keys {

void RecordingSink::Press(int virtualKey) { events_.append(QStringLiteral("down:%1").arg(virtualKey)); }

void RecordingSink::Release(int virtualKey) { events_.append(QStringLiteral("up:%1").arg(virtualKey)); }

void RecordingSink::Pause(int ms) {
  events_.append(QStringLiteral("wait:%1").arg(ms));
  QCoreApplication::processEvents();
}

}  // namespace tallyfox::keys
