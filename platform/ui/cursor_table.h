#pragma once
// The screen's table of numbered cursors: a program registers its own
// cursors under numbers of its choice and its windows ask for them by
// number. A number with no cursor gives the arrow.

#include <QCursor>

namespace tallyfox::ui {

// Registers (or replaces) the cursor under `number`.
void RegisterScreenCursor(int number, const QCursor& cursor);
void RemoveScreenCursor(int number);
bool HasScreenCursor(int number);
// The cursor under `number`; the arrow when there is none.
QCursor ScreenCursorNumber(int number);

}  // namespace tallyfox::ui
