#pragma once
// The widget application of a benchmark, on the offscreen platform. It lives
// until the process ends: destroying it among the other statics at exit would
// tear down widgets' platform state too early.

#include "platform/ui/application.h"

#include <QApplication>

namespace tallyfox::bench {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  ui::DropOffscreenSizeHintWarnings();
}

}  // namespace tallyfox::bench
