#pragma once
// The screen the offscreen platform gives the forms, set as a real monitor
// would be: its size in device pixels and the platform's scale factor. A
// form then lays itself out in the logical size such a screen gives and is
// drawn at its pixel ratio (fonts and all), not with numbers only the form's
// own code reads.

#include <QRect>
#include <QString>

namespace tallyfox::testing {

struct PlatformScreen {
  const char* name;  // also the pictures' suffix
  int width;         // device pixels
  int height;
  // 100 for none; 150 draws at 144 device pixels per inch and makes 1366 x
  // 768 device pixels a logical screen of 911 x 512.
  int scalePercent;
};

// Gives the platform that screen as its only one; false (and a message in
// `why`) when the platform does not take it.
bool UsePlatformScreen(const PlatformScreen& screen, QString& why);

// The primary screen's rectangle in logical pixels.
QRect LogicalScreen();

}  // namespace tallyfox::testing
