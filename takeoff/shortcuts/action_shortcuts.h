#pragma once
// The takeoff window's shortcuts in the settings file: one key per visible
// command with a tag from 0 to 999, the command's caption as it stands plus
// " Shortcut", holding its 16-bit shortcut code (0 = none). The 15 shortcuts
// that no command may be given are listed here as well.

#include "platform/keys/shortcut_code.h"

#include <QList>

class QWidget;

namespace tallyfox {

class TJebSaver;

// F1, Alt+C, Alt+D, Alt+E, Alt+F, Alt+H, Alt+O, Alt+S, Alt+V, Alt+Z, Alt+F4,
// Ctrl+C, Ctrl+S, Ctrl+V, Ctrl+X.
const QList<keys::ShortCut>& ReservedShortCuts();

// Reads each command's key through the open saver, in the order of the
// commands. A missing key (or -1) keeps the built-in shortcut, and so does a
// value that is no key shortcut here; 0 clears it. A stored shortcut that an
// earlier command already has, or that is reserved, is not given: the
// command keeps its built-in one when no earlier command has that, else none.
// The built-in shortcuts are the ones the commands have at the first restore.
void RestoreActionShortcuts(TJebSaver& saver, const QWidget& actions);

// Writes each command's current shortcut through the open saver.
void SaveActionShortcuts(TJebSaver& saver, const QWidget& actions);

}  // namespace tallyfox
