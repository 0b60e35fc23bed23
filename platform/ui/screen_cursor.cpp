#include "platform/ui/screen_cursor.h"

#include <QGuiApplication>

namespace tallyfox::ui {
namespace {
// The override cursor this layer has set, if any (one level of Qt's stack).
std::optional<QCursor> current;
}

std::optional<QCursor> ScreenCursor() { return current; }

void SetScreenCursor(const std::optional<QCursor>& cursor) {
  if (cursor) {
    if (current) {
      QGuiApplication::changeOverrideCursor(*cursor);
    } else {
      QGuiApplication::setOverrideCursor(*cursor);
    }
  } else if (current) {
    QGuiApplication::restoreOverrideCursor();
  }
  current = cursor;
}

ScreenCursorGuard::ScreenCursorGuard(const std::optional<QCursor>& during) : remembered_(current) {
  SetScreenCursor(during);
}

ScreenCursorGuard::~ScreenCursorGuard() { SetScreenCursor(remembered_); }

}  // namespace tallyfox::ui
