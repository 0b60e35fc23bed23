/*
 * Keeps a sink installed by a test in a plain pointer, and falls back to a back end chosen by
 * TALLYFOX_KEYS. The host window is held in a QPointer, so it reads as null once destroyed.
 */
#include "platform/keys/key_sink.h"

#include "platform/keys/host_window_sink.h"
#include "platform/keys/xtest_sink.h"

#include <QPointer>
#include <QWidget>

namespace tallyfox::keys {
namespace {

KeySink* current = nullptr;

QPointer<QWidget>& Host() {
  static QPointer<QWidget> host;
  return host;
}

KeySink& DesktopSink() {
  // Both back ends are function-local statics built on first use and kept until exit.
  if (qEnvironmentVariable("TALLYFOX_KEYS").compare(QLatin1String("xtest"), Qt::CaseInsensitive) == 0) {
    static XTestSink xtest;
    return xtest;
  }
  static HostWindowSink hostWindow;
  return hostWindow;
}

}  // namespace

KeySink& CurrentKeySink() { return current != nullptr ? *current : DesktopSink(); }

// Guards nest, each restoring the sink before it, so they must end in reverse order.
ScopedKeySink::ScopedKeySink(KeySink& sink) : previous_(current) { current = &sink; }

ScopedKeySink::~ScopedKeySink() { current = previous_; }

void SetHostWindow(QWidget* window) { Host() = window; }

QWidget* HostWindow() { return Host().data(); }

}  // namespace tallyfox::keys
