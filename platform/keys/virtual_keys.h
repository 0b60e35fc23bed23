#pragma once
// What a Windows virtual-key code stands for on this desktop: the Qt key, the
// X keysym, and the text it types unshifted and shifted on a United Kingdom
// keyboard. Also the reverse lookup of a character's key (the layout's key
// for a character, shift state ignored).

#include <QChar>
#include <QString>

#include <optional>

namespace tallyfox::keys {

constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt

struct VirtualKeyInfo {
  int virtualKey;
  int qtKey;
  unsigned long keysym;
  const char16_t* text;         // typed without Shift ("" when none)
  const char16_t* shiftedText;  // typed with Shift
  bool keypad;
};

// The key of a virtual-key code; none for codes no key stands for here
// (mouse buttons, Cancel, unassigned codes).
const VirtualKeyInfo* FindVirtualKey(int virtualKey);

// The virtual key of the layout's key that types `c` (with or without Shift);
// none when no key types it.
std::optional<int> VirtualKeyOfChar(QChar c);

}  // namespace tallyfox::keys
