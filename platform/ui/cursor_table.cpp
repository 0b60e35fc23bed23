/*
 * Keeps a process-wide map from cursor numbers to cursors, created on first use. Registering an
 * existing number replaces its cursor.
 */
#include "platform/ui/cursor_table.h"

#include <map>

namespace tallyfox::ui {
namespace {

std::map<int, QCursor>& Cursors() {
  static std::map<int, QCursor> cursors;
  return cursors;
}

}  // namespace

void RegisterScreenCursor(int number, const QCursor& cursor) { Cursors()[number] = cursor; }

void RemoveScreenCursor(int number) { Cursors().erase(number); }

bool HasScreenCursor(int number) { return Cursors().count(number) != 0; }

QCursor ScreenCursorNumber(int number) {
  const auto found = Cursors().find(number);
  // An unknown number, including one removed, gives the arrow cursor instead of failing.
  return found == Cursors().end() ? QCursor(Qt::ArrowCursor) : found->second;
}

}  // namespace tallyfox::ui
