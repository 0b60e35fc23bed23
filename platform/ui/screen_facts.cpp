/*
 * Reports the primary screen's size and pixel density, lists the desktop's screens relative to the
 * primary, and fits window frames onto them. A module-wide fake screen, with its extra screens,
 * replaces the real ones whenever it is set; SetFakeScreen and ScopedFakeScreen are the only code
 * that writes it.
 */
#include "platform/ui/screen_facts.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tallyfox::ui {
namespace {

std::optional<ScreenFacts> fake;
QList<QRect> fakeOthers;

// The area two rectangles share.
qint64 Shared(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  // An empty intersection counts as 0; the product is 64-bit so that large rectangles cannot
  // overflow.
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// The nearest position of a length on [low, low + room) that keeps it inside.
int Inside(int position, int length, int low, int room) {
  // For position 1800, length 300, low 0 and room 1920, min(1800, 1620) gives 1620; when the
  // length exceeds the room, low wins.
  return std::max(low, std::min(position, low + room - length));
}

}  // namespace

ScreenFacts CurrentScreen() {
  if (fake) return *fake;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen, the result is 0 x 0 at the default 96 pixels per inch.
  if (screen == nullptr) return {};
  const QSize size = screen->geometry().size();
  return {size.width(), size.height(), static_cast<int>(std::lround(screen->logicalDotsPerInch()))};
}

QList<QRect> DesktopScreens() {
  const ScreenFacts facts = CurrentScreen();
  // The primary always comes first, at the origin, so the list is never empty.
  QList<QRect> screens{QRect(0, 0, facts.width, facts.height)};
  if (fake) return screens + fakeOthers;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Other screens are shifted by the primary's top-left, so all share its coordinates.
    if (screen != primary) screens << screen->geometry().translated(-primary->geometry().topLeft());
  }
  return screens;
}

bool OnDesktop(const QRect& frame) {
  const QList<QRect> screens = DesktopScreens();
  return std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return Shared(s, frame) > 0; });
}

QRect FitOnDesktop(const QRect& frame) {
  const QList<QRect> screens = DesktopScreens();
  for (const QRect& screen : screens) {
    if (screen.contains(frame)) return frame;
  }
  // On ties, max_element keeps the first screen, so a frame on no screen picks the primary.
  const auto most = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
    return Shared(a, frame) < Shared(b, frame);
  });
  const QRect screen = *most;
  const QSize size = frame.size().boundedTo(screen.size());
  // On a 1920 x 1080 primary, a 2000 x 500 frame lying wholly off the desktop becomes 1920 x 500
  // at (0, 290).
  if (Shared(screen, frame) == 0) {
    return {QPoint(screen.left() + (screen.width() - size.width()) / 2,
                   screen.top() + (screen.height() - size.height()) / 2),
            size};
  }
  return {QPoint(Inside(frame.left(), size.width(), screen.left(), screen.width()),
                 Inside(frame.top(), size.height(), screen.top(), screen.height())),
          size};
}

void SetFakeScreen(std::optional<ScreenFacts> facts) {
  fake = facts;
  // Clearing the other screens makes the fake desktop a single screen.
  fakeOthers.clear();
}

ScopedFakeScreen::ScopedFakeScreen(ScreenFacts facts, QList<QRect> otherScreens)
    : previous_(fake), previousOthers_(fakeOthers) {
  fake = facts;
  fakeOthers = std::move(otherScreens);
}

ScopedFakeScreen::~ScopedFakeScreen() {
  fake = previous_;
  fakeOthers = previousOthers_;
}

}  // namespace tallyfox::ui
