#pragma once
// The screen facts forms place themselves by: the size of the primary display
// in pixels and its pixels per inch. Tests fix them with ScopedFakeScreen
// (the GUI test main fixes 1920 x 1080 at 96 for every test).

#include <optional>

namespace tallyfox::ui {

struct ScreenFacts {
  int width = 0;
  int height = 0;
  int pixelsPerInch = 96;
  bool operator==(const ScreenFacts&) const = default;
};

ScreenFacts CurrentScreen();

// Fixes the facts CurrentScreen() reports (nullopt: the real primary screen again).
void SetFakeScreen(std::optional<ScreenFacts> facts);

class ScopedFakeScreen {
 public:
  explicit ScopedFakeScreen(ScreenFacts facts);
  ~ScopedFakeScreen();
  ScopedFakeScreen(const ScopedFakeScreen&) = delete;
  ScopedFakeScreen& operator=(const ScopedFakeScreen&) = delete;

 private:
  std::optional<ScreenFacts> previous_;
};

}  // namespace tallyfox::ui
