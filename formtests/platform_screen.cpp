/*
 * Gives the offscreen platform a single screen through its own configuration hook, then checks
 * that Qt's primary screen took the asked logical size and pixel ratio. LogicalScreen reads that
 * same screen back as the rectangle the layout checks measure against, so it gives the asked
 * screen only after UsePlatformScreen has returned true.
 */
#include "formtests/platform_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include <cmath>

namespace tallyfox::testing {

// Fails with a message in two cases: the platform has no setConfiguration hook, as on any platform
// but the offscreen one, or the screen it ends up with differs from the one asked for.
bool UsePlatformScreen(const PlatformScreen& screen, QString& why) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  // The offscreen platform's own hook for its screen configuration.
  using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  const auto set = native != nullptr ? reinterpret_cast<SetConfiguration>(
                                           native->nativeResourceForIntegration("setConfiguration"))
                                     : nullptr;
  if (set == nullptr) {
    why = QStringLiteral("the platform (%1) cannot be given screens").arg(QGuiApplication::platformName());
    return false;
  }
  // The platform's scale is its logical dots per inch over its base 96.
  const int logicalDpi = 96 * screen.scalePercent / 100;
  // A screen of a new name replaces the old one.
  const QJsonObject config{
      {"synchronousWindowSystemEvents", false},
      {"windowFrameMargins", true},
      {"screens", QJsonArray{QJsonObject{{"name", QString::fromLatin1(screen.name)},
                                         {"x", 0},
                                         {"y", 0},
                                         {"width", screen.width},
                                         {"height", screen.height},
                                         {"logicalDpi", logicalDpi},
                                         {"logicalBaseDpi", 96},
                                         {"dpr", 1}}}}};
  set(config, native);
  // The configuration is applied with synchronous window system events off, so the screen change
  // is delivered through the event loop before primaryScreen is read here.
  QCoreApplication::processEvents();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const double scale = screen.scalePercent / 100.0;
  // Example: 1366 x 768 at 150 % gives 910.67, rounded to 911, by 512. 2049 x 1152 at 150 % gives
  // 1366 x 768.
  const QSize expected(static_cast<int>(std::lround(screen.width / scale)),
                       static_cast<int>(std::lround(screen.height / scale)));
  // The logical size may round either way.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
  // A missing screen, a logical side off by more than one pixel, or a pixel ratio off by more than
  // 0.01 each fail the call.
  if (primary == nullptr || !near(primary->geometry().width(), expected.width()) ||
      !near(primary->geometry().height(), expected.height()) ||
      std::abs(primary->devicePixelRatio() - scale) > 0.01) {
    why = QStringLiteral("the platform's screen is not %1 x %2 at a pixel ratio of %3")
              .arg(expected.width())
              .arg(expected.height())
              .arg(scale);
    return false;
  }
  return true;
}

QRect LogicalScreen() { return QGuiApplication::primaryScreen()->geometry(); }

}  // namespace tallyfox::testing
