#pragma once
// A top-level window's placement in the layout of the Windows WINDOWPLACEMENT
// record: its show state and its normal (restored) rectangle, whose left and
// top are the outer (frame) position and whose width and height are the
// client size, so that a placement read and applied again leaves the window
// where it was.

#include <QMargins>
#include <QSize>
#include <QtGlobal>

class QWidget;

namespace tallyfox::ui {

constexpr quint32 SW_SHOWNORMAL = 1;
constexpr quint32 SW_SHOWMINIMIZED = 2;
constexpr quint32 SW_SHOWMAXIMIZED = 3;

struct WindowPoint {
  qint32 x = 0;
  qint32 y = 0;
  bool operator==(const WindowPoint&) const = default;
};

struct WindowRect {
  qint32 left = 0;
  qint32 top = 0;
  qint32 right = 0;
  qint32 bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
  quint32 length = 44;
  quint32 flags = 0;
  quint32 showCmd = SW_SHOWNORMAL;
  WindowPoint ptMinPosition;
  WindowPoint ptMaxPosition;
  WindowRect rcNormalPosition;
  bool operator==(const WindowPlacement&) const = default;
};

// A form's window state: normal 0, minimized 1, maximized 2.
enum WindowState : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

WindowState FormWindowState(const QWidget& window);

WindowPlacement GetWindowPlacement(const QWidget& window);
// Moves and sizes the window to the normal rectangle (a width or height of 0
// or less keeps the current size) and puts it in the state of showCmd.
void SetWindowPlacement(QWidget& window, const WindowPlacement& placement);

// What the window's frame adds around its client area. A platform that draws
// the frames itself knows it once the window exists (none before). Where a
// window manager draws them (X11, Wayland) the frame is known only once it
// has framed the window; until then this gives the frame last seen on a
// window of this program, or, before any was seen, an allowance for a title
// bar and borders.
QMargins FrameMargins(const QWidget& window);

// Moves a window that sized itself after it was placed by the least distance
// that brings its frame onto the screen of the desktop it lies most on
// (FitOnDesktop); a frame larger than that screen keeps its top left corner
// on it.
void KeepOnScreen(QWidget& window);

// Sizes the window's client area to `client`, made no larger than leaves
// room for its frame (FrameMargins) on the primary screen.
void ResizeWithinScreen(QWidget& window, QSize client);

}  // namespace tallyfox::ui
