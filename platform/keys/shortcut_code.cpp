/*
 * Converts 16-bit shortcut codes to and from text and Qt key sequences. Key names come from a
 * table built once over all 256 virtual keys: fixed names first, then F1 to F24, then the key's
 * typed text in upper case, with "Num " before it for keypad keys. Every conversion checks a code
 * through IsKeyShortCut against that table, so a key without a name never forms a key shortcut.
 */
#include "platform/keys/shortcut_code.h"

#include "platform/keys/virtual_keys.h"

#include <array>

namespace tallyfox::keys {
namespace {

constexpr ShortCut kModifierBits = scShift | scCtrl | scAlt;
// The low byte holds the virtual key; bits 0x0100 to 0x1f00 are outside both masks.
constexpr ShortCut kKeyBits = 0x00ff;

struct NamedKey {
  int virtualKey;
  const char* name;
};

// Keys whose name is not the text they type.
constexpr NamedKey kNamedKeys[] = {
    {8, "BkSp"},        {9, "Tab"},      {12, "Clear"},    {13, "Enter"},     {16, "Shift"},
    {17, "Ctrl"},       {18, "Alt"},     {19, "Pause"},    {20, "Caps Lock"}, {27, "Esc"},
    {32, "Space"},      {33, "PgUp"},    {34, "PgDn"},     {35, "End"},       {36, "Home"},
    {37, "Left"},       {38, "Up"},      {39, "Right"},    {40, "Down"},      {41, "Select"},
    {42, "Print"},      {43, "Execute"}, {44, "Prt Sc"},   {45, "Ins"},       {46, "Del"},
    {47, "Help"},       {144, "Num Lock"}, {145, "Scroll Lock"},
};

// Keys that the keypad has as well (with Num Lock off, or Enter).
bool OnKeypadToo(int virtualKey) {
  // Enter, the keys from PgUp to Down in the named table, Ins and Del.
  return virtualKey == 13 || (virtualKey >= 33 && virtualKey <= 40) || virtualKey == 45 || virtualKey == 46;
}

bool IsModifierKey(int virtualKey) {
  return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU;
}

QString NameOfKey(int virtualKey) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.virtualKey == virtualKey) return QString::fromLatin1(key.name);
  }
  // 112 gives "F1" and 135 gives "F24".
  if (virtualKey >= 112 && virtualKey <= 135) return QStringLiteral("F%1").arg(virtualKey - 111);
  const VirtualKeyInfo* info = FindVirtualKey(virtualKey);
  // A key with neither a fixed name nor typed text gets "", which keeps it out of every shortcut.
  if (info == nullptr || info->text[0] == u'\0') return {};
  const QString text = QString::fromUtf16(info->text).toUpper();
  return info->keypad ? QStringLiteral("Num ") + text : text;
}

// Every key's name, by virtual key ("" for keys without one).
const std::array<QString, 256>& KeyNames() {
  // The table is built on the first call and shared by all later ones.
  static const std::array<QString, 256> names = [] {
    std::array<QString, 256> all;
    for (int virtualKey = 0; virtualKey < 256; ++virtualKey) all[virtualKey] = NameOfKey(virtualKey);
    return all;
  }();
  return names;
}

Qt::KeyboardModifiers QtModifiers(ShortCut code) {
  Qt::KeyboardModifiers modifiers;
  if (code & scShift) modifiers |= Qt::ShiftModifier;
  if (code & scCtrl) modifiers |= Qt::ControlModifier;
  if (code & scAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

std::optional<int> VirtualKeyOfQtKey(int qtKey, bool keypad) {
  // Qt reports the keypad's Enter as Key_Enter; both Enter keys map to 13.
  if (qtKey == Qt::Key_Enter) return 13;
  for (int virtualKey = 0; virtualKey < 256; ++virtualKey) {
    const VirtualKeyInfo* info = FindVirtualKey(virtualKey);
    if (info == nullptr || info->qtKey != qtKey) continue;
    // A keypad event matches a main-block entry only for the keys the keypad also has, such as
    // Home with Num Lock off.
    if (info->keypad == keypad || (keypad && OnKeypadToo(virtualKey))) return virtualKey;
  }
  // A shifted character key reports the character it types ("!" for Shift+1).
  if (!keypad && qtKey > 0x20 && qtKey < 0x100) return VirtualKeyOfChar(QChar(qtKey));
  return std::nullopt;
}

}  // namespace

bool IsKeyShortCut(ShortCut code) {
  // Any bit outside the modifiers and the low byte, or an unnamed key, fails the check; Ctrl and
  // 'A', 0x4041, passes and reads "Ctrl+A".
  return (code & ~(kModifierBits | kKeyBits)) == 0 && !KeyNames()[code & kKeyBits].isEmpty();
}

QString ShortCutToText(ShortCut code) {
  if (code == 0) return {};
  // For example, 0x0100 reads "#256".
  if (!IsKeyShortCut(code)) return QStringLiteral("#%1").arg(code);
  QString text;
  if (code & scShift) text += QStringLiteral("Shift+");
  if (code & scCtrl) text += QStringLiteral("Ctrl+");
  if (code & scAlt) text += QStringLiteral("Alt+");
  return text + KeyNames()[code & kKeyBits];
}

std::optional<ShortCut> TextToShortCut(const QString& text) {
  if (text.isEmpty()) return ShortCut{0};
  // A lone "#" skips this branch and is matched against key names, where it can match the key that
  // types "#".
  if (text.size() > 1 && text.startsWith(u'#')) {
    bool ok = false;
    const uint value = text.mid(1).toUInt(&ok, 10);
    // A value that a named text already writes is refused, so each code has one text: "#16449" is
    // 0x4041, which is "Ctrl+A", and so is rejected.
    if (!ok || value == 0 || value > 0xffff || IsKeyShortCut(static_cast<ShortCut>(value))) return std::nullopt;
    return static_cast<ShortCut>(value);
  }
  static constexpr std::pair<const char16_t*, ShortCut> kPrefixes[] = {
      {u"Shift+", scShift}, {u"Ctrl+", scCtrl}, {u"Alt+", scAlt}};
  QStringView rest(text);
  ShortCut modifiers = 0;
  // Passes repeat until none strips a prefix, so prefixes are accepted in any order but each only
  // once; a repeated prefix stays in `rest` and then fails the name lookup.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : kPrefixes) {
      const QStringView name(prefix);
      // The length test leaves at least one character for the key name, so "Shift+" alone is not
      // stripped and then matches no name.
      if (rest.size() > name.size() && rest.startsWith(name, Qt::CaseInsensitive) && !(modifiers & bit)) {
        modifiers |= bit;
        rest = rest.mid(name.size());
        found = true;
      }
    }
  }
  const std::array<QString, 256>& names = KeyNames();
  for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
    if (!names[virtualKey].isEmpty() && rest.compare(names[virtualKey], Qt::CaseInsensitive) == 0) {
      return static_cast<ShortCut>(modifiers | virtualKey);
    }
  }
  return std::nullopt;
}

QList<QKeySequence> ShortCutToKeySequences(ShortCut code) {
  const int virtualKey = code & kKeyBits;
  // Ctrl+Shift, for example, has no key of its own, so modifier keys give no sequence.
  if (code == 0 || !IsKeyShortCut(code) || IsModifierKey(virtualKey)) return {};
  const VirtualKeyInfo* info = FindVirtualKey(virtualKey);
  if (info == nullptr) return {};
  const Qt::KeyboardModifiers modifiers = QtModifiers(code);
  const auto key = static_cast<Qt::Key>(info->qtKey);
  // Keypad keys answer only with KeypadModifier.
  if (info->keypad) return {QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, key))};
  QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, key))};
  // Ctrl+Home, for example, yields both Ctrl+Home and Ctrl+keypad Home.
  if (virtualKey == 13) sequences.append(QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, Qt::Key_Enter)));
  else if (OnKeypadToo(virtualKey)) sequences.append(QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, key)));
  return sequences;
}

ShortCut KeyToShortCut(QKeyCombination key) {
  const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
  const std::optional<int> virtualKey = VirtualKeyOfQtKey(key.key(), modifiers.testFlag(Qt::KeypadModifier));
  if (!virtualKey || IsModifierKey(*virtualKey)) return 0;
  ShortCut code = static_cast<ShortCut>(*virtualKey);
  if (modifiers & Qt::ShiftModifier) code |= scShift;
  if (modifiers & Qt::ControlModifier) code |= scCtrl;
  if (modifiers & Qt::AltModifier) code |= scAlt;
  // The final check drops keys without a name and any combination the code cannot hold.
  return IsKeyShortCut(code) ? code : 0;
}

ShortCut KeySequenceToShortCut(const QKeySequence& sequence) {
  // Only the first key combination of a longer sequence is used.
  return sequence.isEmpty() ? 0 : KeyToShortCut(sequence[0]);
}

}  // namespace tallyfox::keys
