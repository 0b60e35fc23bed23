#include "platform/ui/screen_facts.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tallyfox::ui {
namespace {
std::optional<ScreenFacts> fake;
}

ScreenFacts CurrentScreen() {
  if (fake) return *fake;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize size = screen->geometry().size();
  return {size.width(), size.height(), static_cast<int>(std::lround(screen->logicalDotsPerInch()))};
}

void SetFakeScreen(std::optional<ScreenFacts> facts) { fake = facts; }

ScopedFakeScreen::ScopedFakeScreen(ScreenFacts facts) : previous_(fake) { fake = facts; }

ScopedFakeScreen::~ScopedFakeScreen() { fake = previous_; }

}  // namespace tallyfox::ui
