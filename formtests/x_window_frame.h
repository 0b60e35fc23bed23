#pragma once
// A top-level window's frame as the X server and its window manager have it,
// read with the X utilities (xprop, xwininfo) on the DISPLAY the test runs on.

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace tallyfox::testing {

// Lets the window's events run until the window manager has framed the
// shown window and the frame has come to rest; its frame in the root
// window's device pixels. None, and `why`, when it is not framed within 30
// seconds.
std::optional<QRect> WaitForFrame(QWidget& window, QString& why);

// The root window (the whole screen) in device pixels. None, and `why`,
// when the X server has not told it within 30 seconds.
std::optional<QRect> RootWindowRect(QString& why);

}  // namespace tallyfox::testing
