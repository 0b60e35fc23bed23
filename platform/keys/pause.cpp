/*
 * Waits by running a nested event loop until a single-shot timer from ui::CurrentClock quits it;
 * with ms <= 0 it processes pending messages once.
 */
#include "platform/keys/pause.h"

#include "platform/ui/clock.h"
#include "platform/ui/posted_message.h"

#include <QEventLoop>

namespace tallyfox::keys {

void PauseRunningMessages(int ms) {
  if (ms <= 0) {
    ui::ProcessMessages();
    return;
  }
  QEventLoop loop;
  std::unique_ptr<ui::Timer> timer = ui::CurrentClock().CreateTimer();
  timer->SetSingleShot(true);
  timer->SetCallback([&loop] { loop.quit(); });
  timer->Start(ms);
  loop.exec();
}

}  // namespace tallyfox::keys
