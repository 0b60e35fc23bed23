#pragma once
// The screen facts forms place themselves by: the size of the primary display
// in pixels and its pixels per inch, and where the desktop's screens lie.
// Tests fix them with ScopedFakeScreen (the GUI test main fixes one screen of
// 1920 x 1080 at 96 for every test).

#include <QList>
#include <QRect>

#include <optional>

namespace tallyfox::ui {

struct ScreenFacts {
  int width = 0;
  int height = 0;
  int pixelsPerInch = 96;
  bool operator==(const ScreenFacts&) const = default;
};

ScreenFacts CurrentScreen();

// Every screen of the desktop, the primary (at 0, 0) first, the others in
// the same coordinates.
QList<QRect> DesktopScreens();

// Where a window's frame goes so that it lies wholly on a screen: a frame on
// one screen stays; a frame partly on the desktop is made no larger than the
// screen it lies most on and moved the least distance onto it; a frame on no
// screen is made no larger than the primary and centred on it.
QRect FitOnDesktop(const QRect& frame);

// True when some part of the frame lies on a screen of the desktop.
bool OnDesktop(const QRect& frame);

// Fixes the facts CurrentScreen() reports, and a desktop of that screen
// alone (nullopt: the real screens again).
void SetFakeScreen(std::optional<ScreenFacts> facts);

// A fake primary screen and, beside it, the desktop's other screens.
class ScopedFakeScreen {
 public:
  explicit ScopedFakeScreen(ScreenFacts facts, QList<QRect> otherScreens = {});
  ~ScopedFakeScreen();
  ScopedFakeScreen(const ScopedFakeScreen&) = delete;
  ScopedFakeScreen& operator=(const ScopedFakeScreen&) = delete;

 private:
  std::optional<ScreenFacts> previous_;
  QList<QRect> previousOthers_;
};

}  // namespace tallyfox::ui
