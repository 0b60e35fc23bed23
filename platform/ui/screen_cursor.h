#pragma once
// The screen cursor: one cursor shown over every window of the program (the
// hourglass of a long step), or none, when each widget shows its own.

#include <QCursor>

#include <optional>

namespace tallyfox::ui {

std::optional<QCursor> ScreenCursor();
void SetScreenCursor(const std::optional<QCursor>& cursor);

// Remembers the screen cursor, sets `during` and puts the remembered one back
// when it goes out of scope, also when an exception leaves the scope.
class ScreenCursorGuard {
 public:
  explicit ScreenCursorGuard(const std::optional<QCursor>& during);
  ~ScreenCursorGuard();
  ScreenCursorGuard(const ScreenCursorGuard&) = delete;
  ScreenCursorGuard& operator=(const ScreenCursorGuard&) = delete;

 private:
  std::optional<QCursor> remembered_;
};

}  // namespace tallyfox::ui
