/*
 * Answers both lookups of the virtual-key header from one constant table whose rows hold the
 * virtual-key code, the Qt key, the X keysym, the text typed without and with Shift, and whether
 * the key is on the keypad. Both searches scan the table from the top and return the first row
 * that matches, so row order decides ties. Keypad rows reuse the Qt keys of the main-block digits
 * and punctuation, and only their keypad flag tells them apart.
 */
#include "platform/keys/virtual_keys.h"

#include <X11/keysym.h>

#include <Qt>
#include <array>

namespace tallyfox::keys {
namespace {

// Each virtual-key code appears in exactly one row, so FindVirtualKey has a single answer; codes
// that are left out, such as 0 to 7 or 10, have no row. Rows 42 and 44 share the keysym XK_Print,
// so faking either one sends the same X key. Empty texts mark keys that type nothing. The keypad
// digits type the same text with and without Shift. The digit rows' shifted texts follow the
// United Kingdom layout, so Shift+2 types a double quote.
constexpr VirtualKeyInfo kKeys[] = {
    {8, Qt::Key_Backspace, XK_BackSpace, u"\b", u"\b", false},
    {9, Qt::Key_Tab, XK_Tab, u"\t", u"\t", false},
    {12, Qt::Key_Clear, XK_Clear, u"", u"", false},
    {13, Qt::Key_Return, XK_Return, u"\r", u"\r", false},
    {VK_SHIFT, Qt::Key_Shift, XK_Shift_L, u"", u"", false},
    {VK_CONTROL, Qt::Key_Control, XK_Control_L, u"", u"", false},
    {VK_MENU, Qt::Key_Alt, XK_Alt_L, u"", u"", false},
    {19, Qt::Key_Pause, XK_Pause, u"", u"", false},
    {20, Qt::Key_CapsLock, XK_Caps_Lock, u"", u"", false},
    {27, Qt::Key_Escape, XK_Escape, u"\x1b", u"\x1b", false},
    {32, Qt::Key_Space, XK_space, u" ", u" ", false},
    {33, Qt::Key_PageUp, XK_Prior, u"", u"", false},
    {34, Qt::Key_PageDown, XK_Next, u"", u"", false},
    {35, Qt::Key_End, XK_End, u"", u"", false},
    {36, Qt::Key_Home, XK_Home, u"", u"", false},
    {37, Qt::Key_Left, XK_Left, u"", u"", false},
    {38, Qt::Key_Up, XK_Up, u"", u"", false},
    {39, Qt::Key_Right, XK_Right, u"", u"", false},
    {40, Qt::Key_Down, XK_Down, u"", u"", false},
    {41, Qt::Key_Select, XK_Select, u"", u"", false},
    {42, Qt::Key_Printer, XK_Print, u"", u"", false},
    {43, Qt::Key_Execute, XK_Execute, u"", u"", false},
    {44, Qt::Key_Print, XK_Print, u"", u"", false},
    {45, Qt::Key_Insert, XK_Insert, u"", u"", false},
    {46, Qt::Key_Delete, XK_Delete, u"", u"", false},
    {47, Qt::Key_Help, XK_Help, u"", u"", false},
    {'0', Qt::Key_0, XK_0, u"0", u")", false},
    {'1', Qt::Key_1, XK_1, u"1", u"!", false},
    {'2', Qt::Key_2, XK_2, u"2", u"\"", false},
    {'3', Qt::Key_3, XK_3, u"3", u"\u00a3", false},
    {'4', Qt::Key_4, XK_4, u"4", u"$", false},
    {'5', Qt::Key_5, XK_5, u"5", u"%", false},
    {'6', Qt::Key_6, XK_6, u"6", u"^", false},
    {'7', Qt::Key_7, XK_7, u"7", u"&", false},
    {'8', Qt::Key_8, XK_8, u"8", u"*", false},
    {'9', Qt::Key_9, XK_9, u"9", u"(", false},
    {'A', Qt::Key_A, XK_a, u"a", u"A", false},
    {'B', Qt::Key_B, XK_b, u"b", u"B", false},
    {'C', Qt::Key_C, XK_c, u"c", u"C", false},
    {'D', Qt::Key_D, XK_d, u"d", u"D", false},
    {'E', Qt::Key_E, XK_e, u"e", u"E", false},
    {'F', Qt::Key_F, XK_f, u"f", u"F", false},
    {'G', Qt::Key_G, XK_g, u"g", u"G", false},
    {'H', Qt::Key_H, XK_h, u"h", u"H", false},
    {'I', Qt::Key_I, XK_i, u"i", u"I", false},
    {'J', Qt::Key_J, XK_j, u"j", u"J", false},
    {'K', Qt::Key_K, XK_k, u"k", u"K", false},
    {'L', Qt::Key_L, XK_l, u"l", u"L", false},
    {'M', Qt::Key_M, XK_m, u"m", u"M", false},
    {'N', Qt::Key_N, XK_n, u"n", u"N", false},
    {'O', Qt::Key_O, XK_o, u"o", u"O", false},
    {'P', Qt::Key_P, XK_p, u"p", u"P", false},
    {'Q', Qt::Key_Q, XK_q, u"q", u"Q", false},
    {'R', Qt::Key_R, XK_r, u"r", u"R", false},
    {'S', Qt::Key_S, XK_s, u"s", u"S", false},
    {'T', Qt::Key_T, XK_t, u"t", u"T", false},
    {'U', Qt::Key_U, XK_u, u"u", u"U", false},
    {'V', Qt::Key_V, XK_v, u"v", u"V", false},
    {'W', Qt::Key_W, XK_w, u"w", u"W", false},
    {'X', Qt::Key_X, XK_x, u"x", u"X", false},
    {'Y', Qt::Key_Y, XK_y, u"y", u"Y", false},
    {'Z', Qt::Key_Z, XK_z, u"z", u"Z", false},
    {96, Qt::Key_0, XK_KP_0, u"0", u"0", true},
    {97, Qt::Key_1, XK_KP_1, u"1", u"1", true},
    {98, Qt::Key_2, XK_KP_2, u"2", u"2", true},
    {99, Qt::Key_3, XK_KP_3, u"3", u"3", true},
    {100, Qt::Key_4, XK_KP_4, u"4", u"4", true},
    {101, Qt::Key_5, XK_KP_5, u"5", u"5", true},
    {102, Qt::Key_6, XK_KP_6, u"6", u"6", true},
    {103, Qt::Key_7, XK_KP_7, u"7", u"7", true},
    {104, Qt::Key_8, XK_KP_8, u"8", u"8", true},
    {105, Qt::Key_9, XK_KP_9, u"9", u"9", true},
    {106, Qt::Key_Asterisk, XK_KP_Multiply, u"*", u"*", true},
    {107, Qt::Key_Plus, XK_KP_Add, u"+", u"+", true},
    {108, Qt::Key_Comma, XK_KP_Separator, u",", u",", true},
    {109, Qt::Key_Minus, XK_KP_Subtract, u"-", u"-", true},
    {110, Qt::Key_Period, XK_KP_Decimal, u".", u".", true},
    {111, Qt::Key_Slash, XK_KP_Divide, u"/", u"/", true},
    {112, Qt::Key_F1, XK_F1, u"", u"", false},
    {113, Qt::Key_F2, XK_F2, u"", u"", false},
    {114, Qt::Key_F3, XK_F3, u"", u"", false},
    {115, Qt::Key_F4, XK_F4, u"", u"", false},
    {116, Qt::Key_F5, XK_F5, u"", u"", false},
    {117, Qt::Key_F6, XK_F6, u"", u"", false},
    {118, Qt::Key_F7, XK_F7, u"", u"", false},
    {119, Qt::Key_F8, XK_F8, u"", u"", false},
    {120, Qt::Key_F9, XK_F9, u"", u"", false},
    {121, Qt::Key_F10, XK_F10, u"", u"", false},
    {122, Qt::Key_F11, XK_F11, u"", u"", false},
    {123, Qt::Key_F12, XK_F12, u"", u"", false},
    {124, Qt::Key_F13, XK_F13, u"", u"", false},
    {125, Qt::Key_F14, XK_F14, u"", u"", false},
    {126, Qt::Key_F15, XK_F15, u"", u"", false},
    {127, Qt::Key_F16, XK_F16, u"", u"", false},
    {128, Qt::Key_F17, XK_F17, u"", u"", false},
    {129, Qt::Key_F18, XK_F18, u"", u"", false},
    {130, Qt::Key_F19, XK_F19, u"", u"", false},
    {131, Qt::Key_F20, XK_F20, u"", u"", false},
    {132, Qt::Key_F21, XK_F21, u"", u"", false},
    {133, Qt::Key_F22, XK_F22, u"", u"", false},
    {134, Qt::Key_F23, XK_F23, u"", u"", false},
    {135, Qt::Key_F24, XK_F24, u"", u"", false},
    {144, Qt::Key_NumLock, XK_Num_Lock, u"", u"", false},
    {145, Qt::Key_ScrollLock, XK_Scroll_Lock, u"", u"", false},
    // United Kingdom layout of the punctuation keys.
    {186, Qt::Key_Semicolon, XK_semicolon, u";", u":", false},
    {187, Qt::Key_Equal, XK_equal, u"=", u"+", false},
    {188, Qt::Key_Comma, XK_comma, u",", u"<", false},
    {189, Qt::Key_Minus, XK_minus, u"-", u"_", false},
    {190, Qt::Key_Period, XK_period, u".", u">", false},
    {191, Qt::Key_Slash, XK_slash, u"/", u"?", false},
    {192, Qt::Key_Apostrophe, XK_apostrophe, u"'", u"@", false},
    {219, Qt::Key_BracketLeft, XK_bracketleft, u"[", u"{", false},
    {220, Qt::Key_Backslash, XK_backslash, u"\\", u"|", false},
    {221, Qt::Key_BracketRight, XK_bracketright, u"]", u"}", false},
    {222, Qt::Key_NumberSign, XK_numbersign, u"#", u"~", false},
    {223, Qt::Key_QuoteLeft, XK_grave, u"`", u"\u00ac", false},
};

}  // namespace

// Scans all of the roughly 120 rows for the code. The pointer points into the static table, so it
// stays valid for the life of the program and must not be freed. A code without a row, including
// any negative code, gives nullptr.
const VirtualKeyInfo* FindVirtualKey(int virtualKey) {
  for (const VirtualKeyInfo& key : kKeys) {
    if (key.virtualKey == virtualKey) return &key;
  }
  return nullptr;
}

std::optional<int> VirtualKeyOfChar(QChar c) {
  // The character becomes a one-character string that is compared with each row's texts, so a row
  // whose text is empty can never match.
  const QString text(c);
  // Keypad keys come after the main keys that type the same text, so the
  // main keys win, as on the layout.
  for (const VirtualKeyInfo& key : kKeys) {
    // Keypad rows are skipped outright, so the keypad codes 96 to 111 are never returned. Worked
    // cases: 'a' and 'A' both give 'A' (65); '!' matches the shifted text of the '1' row and gives
    // 49; '\r' gives 13 and ' ' gives 32.
    if (!key.keypad && (text == QStringView(key.text) || text == QStringView(key.shiftedText))) {
      return key.virtualKey;
    }
  }
  // A character that no row types, such as '\n' or an accented letter, gives nullopt.
  return std::nullopt;
}

}  // namespace tallyfox::keys
