/*
 * Reads and applies a top-level window's placement in the WINDOWPLACEMENT layout, and works out
 * frame sizes so that windows can be kept on screen. GetWindowPlacement turns Qt's client geometry
 * into a rectangle whose top left is the frame position, using the offset between geometry() and
 * pos(). SetWindowPlacement reverses this, because move() places the frame and resize() sets the
 * client size. FrameMargins keeps one function-static "last seen" frame that is shared by every
 * window, and KeepOnScreen and ResizeWithinScreen both size the frame with it.
 */
#include "platform/ui/window_placement.h"

#include "platform/ui/screen_facts.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tallyfox::ui {
namespace {

// Room for a window manager's title bar and borders, in logical pixels: more
// than the usual desktops' frames at their default sizes.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// Under these platform names another process draws the frames, so QWindow::frameMargins stays null
// until that process has framed the window.
bool FramedByWindowManager() {
  const QString platform = QGuiApplication::platformName();
  return platform == u"xcb" || platform.startsWith(u"wayland");
}

}  // namespace

// Minimized is tested first, so a window that is both minimized and maximized reports wsMinimized.
WindowState FormWindowState(const QWidget& window) {
  if (window.isMinimized()) return wsMinimized;
  if (window.isMaximized()) return wsMaximized;
  return wsNormal;
}

WindowPlacement GetWindowPlacement(const QWidget& window) {
  WindowPlacement placement;
  switch (FormWindowState(window)) {
    case wsMinimized: placement.showCmd = SW_SHOWMINIMIZED; break;
    case wsMaximized: placement.showCmd = SW_SHOWMAXIMIZED; break;
    case wsNormal: placement.showCmd = SW_SHOWNORMAL; break;
  }
  // geometry() is the client area and pos() the frame's top left; for a client at (108,140) and a
  // frame at (100,100) the offset is (8,40).
  const QPoint frameOffset = window.geometry().topLeft() - window.pos();
  // In these states geometry() is the current rectangle, so the restored one comes from
  // normalGeometry().
  const QRect normal = window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)
                           ? window.normalGeometry()
                           : window.geometry();
  const QPoint topLeft = normal.topLeft() - frameOffset;
  // The right and bottom edges add the client size to the frame's top left: a frame at (100,100)
  // with an 800x600 client gives {100,100,900,700}.
  placement.rcNormalPosition = {topLeft.x(), topLeft.y(), topLeft.x() + normal.width(),
                                topLeft.y() + normal.height()};
  return placement;
}

void SetWindowPlacement(QWidget& window, const WindowPlacement& placement) {
  const WindowRect& r = placement.rcNormalPosition;
  // Maximized and minimized are cleared first so that move and resize act on the normal geometry;
  // showCmd puts the state back afterwards.
  window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  window.move(r.left, r.top);
  // The widths are computed in 64 bits so that right minus left cannot overflow qint32, for
  // example when right is INT_MAX and left is -1.
  const qint64 width = qint64(r.right) - r.left;
  const qint64 height = qint64(r.bottom) - r.top;
  if (width > 0 && height > 0) window.resize(static_cast<int>(width), static_cast<int>(height));
  // Any other showCmd, SW_SHOWNORMAL included, leaves the window in the normal state.
  if (placement.showCmd == SW_SHOWMAXIMIZED) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  if (placement.showCmd == SW_SHOWMINIMIZED) window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

QMargins FrameMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  const QMargins known = handle != nullptr ? handle->frameMargins() : QMargins();
  const bool frameless = (window.windowFlags() & Qt::FramelessWindowHint) != 0;
  // Here the reported margins are returned as they stand and are not cached.
  if (!FramedByWindowManager() || frameless) return known;
  // The frame of the last window the window manager framed.
  static QMargins lastSeen;
  if (!known.isNull()) {
    lastSeen = known;
    return known;
  }
  // A window on screen without a frame has none; one not yet framed gets one.
  if (handle != nullptr && handle->isExposed()) return known;
  return lastSeen.isNull() ? kFrameAllowance : lastSeen;
}

void KeepOnScreen(QWidget& window) {
  // pos() is the frame's top left, and the size is grown by every side: an 800x600 client with the
  // allowance (8,40,8,8) gives an 816x648 frame.
  const QRect frame(window.pos(), window.size().grownBy(FrameMargins(window)));
  const QPoint topLeft = FitOnDesktop(frame).topLeft();
  if (topLeft != frame.topLeft()) window.move(topLeft);
}

void ResizeWithinScreen(QWidget& window, QSize client) {
  const QMargins frame = FrameMargins(window);
  // For a 1920x1080 screen and a (8,40,8,8) frame the room is 1904x1032; expandedTo comes last, so
  // the minimum size hint wins over the screen's room.
  const QSize room = DesktopScreens().first().size().shrunkBy(frame);
  window.resize(client.boundedTo(room).expandedTo(window.minimumSizeHint()));
}

}  // namespace tallyfox::ui
