#pragma once
// Gives a window's commands the keys they carry before a focused control
// takes them: a line edit of the ribbon would otherwise keep Home, End and
// Backspace for itself while a command waits for them.

class QWidget;

namespace tallyfox {

// While `control` has the focus, a key that an enabled command of `window`
// answers to goes to the command.
void GiveCommandsKeysFirst(QWidget& window, QWidget& control);

}  // namespace tallyfox
