#pragma once
// Keyboard shortcuts as 16-bit codes, the form the settings file keeps them
// in: the virtual key in the low byte, Shift 0x2000, Ctrl 0x4000, Alt 0x8000
// (0 is no shortcut). A code turns into its text ("Ctrl+Alt+A", "Num -",
// "BkSp") and back, and into the key sequences Qt matches; Enter, Home, End,
// the arrows, Ins, Del, PgUp and PgDn match the main block and the keypad.

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyfox::keys {

using ShortCut = std::uint16_t;

constexpr ShortCut scShift = 0x2000;
constexpr ShortCut scCtrl = 0x4000;
constexpr ShortCut scAlt = 0x8000;

// The text of a code. Codes of a named key with only the three modifier bits
// read "Shift+", "Ctrl+", "Alt+" (in that order) and the key's name; 0 reads
// ""; every other code reads "#" and its decimal value, so every code has a
// text of its own.
QString ShortCutToText(ShortCut code);

// The code of a text ShortCutToText writes, modifier names and key names in
// any case; none for a text no code has.
std::optional<ShortCut> TextToShortCut(const QString& text);

// Whether the code is a named key with only the three modifier bits: the
// codes a command can carry.
bool IsKeyShortCut(ShortCut code);

// The key sequences a command with the code answers to (the main block's key
// first); none for 0 and for codes that are no key shortcut or whose key is a
// modifier key.
QList<QKeySequence> ShortCutToKeySequences(ShortCut code);

// The code of a pressed key with its modifiers; 0 when no key shortcut has it.
ShortCut KeyToShortCut(QKeyCombination key);

// The code of a command's first key sequence; 0 for none.
ShortCut KeySequenceToShortCut(const QKeySequence& sequence);

}  // namespace tallyfox::keys
