/*
 * Tests the shortcut-code conversions: every 16-bit code must come back from its text and from
 * each of its key sequences, and chosen codes must get the expected names, keypad variants and
 * parse results. The cases show the modifier bits: 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt, above
 * a virtual-key code in the low byte.
 */
#include "platform/keys/shortcut_code.h"

#include <gtest/gtest.h>

#include <set>

namespace tallyfox::keys {
namespace {

TEST(ShortCutCode, EveryCodeRoundTripsThroughItsTextAndKeys) {
  std::set<QString> texts;
  // All 65536 values are tried, so a code that no key stands for must still get a text that reads
  // back, such as "#7".
  for (int value = 0; value <= 0xffff; ++value) {
    const auto code = static_cast<ShortCut>(value);
    const QString text = ShortCutToText(code);
    ASSERT_EQ(TextToShortCut(text), code) << value << " " << text.toStdString();
    // If two codes shared a text, TextToShortCut could not give both of them back.
    ASSERT_TRUE(texts.insert(text).second) << text.toStdString();
    for (const QKeySequence& sequence : ShortCutToKeySequences(code)) {
      ASSERT_EQ(sequence.count(), 1);
      ASSERT_EQ(KeyToShortCut(sequence[0]), code) << value << " " << sequence.toString().toStdString();
    }
  }
}

TEST(ShortCutCode, TextsOfTheCommandsKeys) {
  const struct {
    ShortCut code;
    const char* text;
  } cases[] = {
      {0, ""},           {8, "BkSp"},           {13, "Enter"},        {36, "Home"},   {35, "End"},
      {112, "F1"},       {109, "Num -"},        {107, "Num +"},       {32835, "Alt+C"},
      {32883, "Alt+F4"}, {16451, "Ctrl+C"},     {0x4000 | 115, "Ctrl+F4"}, {0xc041, "Ctrl+Alt+A"},
      {0xe041, "Shift+Ctrl+Alt+A"}, {189, "-"}, {0x2000, "#8192"},    {0x1041, "#4161"}, {7, "#7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToText(c.code), QString::fromLatin1(c.text)) << c.code;
    // Only nonzero codes with a name are key shortcuts; a "#n" text marks a code that no key
    // stands for, such as 0x2000, the Shift bit alone.
    EXPECT_EQ(IsKeyShortCut(c.code), c.code != 0 && c.text[0] != '#') << c.code;
  }
  // Parsing ignores case and the order of the modifiers: Ctrl, Alt and BkSp give 0x4000 | 0x8000 |
  // 8.
  EXPECT_EQ(TextToShortCut("ctrl+alt+bksp"), ShortCut(0xc008));
  EXPECT_EQ(TextToShortCut("Alt+Ctrl+Enter"), ShortCut(0xc00d));
  EXPECT_EQ(TextToShortCut("Ctrl+"), std::nullopt);
  EXPECT_EQ(TextToShortCut("Hyper+A"), std::nullopt);
  EXPECT_EQ(TextToShortCut("#65"), std::nullopt);  // a named key has its name
}

TEST(ShortCutCode, NavigationKeysMatchTheMainBlockAndTheKeypad) {
  // Enter, Page Up, Page Down, End, Home, the arrows, Insert and Delete each give the main-block
  // key first and the keypad key second.
  for (const ShortCut code : {13, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46}) {
    const QList<QKeySequence> sequences = ShortCutToKeySequences(code);
    ASSERT_EQ(sequences.size(), 2) << code;
    EXPECT_FALSE(sequences[0][0].keyboardModifiers() & Qt::KeypadModifier);
    EXPECT_TRUE(sequences[1][0].keyboardModifiers() & Qt::KeypadModifier);
  }
  EXPECT_EQ(ShortCutToKeySequences(13)[1], QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
  EXPECT_EQ(ShortCutToKeySequences(109), QList{QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
  // The keypad minus (109) and the main-block minus (189) stay apart, although both type "-".
  EXPECT_EQ(ShortCutToKeySequences(189), QList{QKeySequence(Qt::Key_Minus)});
  EXPECT_EQ(ShortCutToKeySequences(0xc041), QList{QKeySequence(QStringLiteral("Ctrl+Alt+A"))});
  EXPECT_TRUE(ShortCutToKeySequences(0).isEmpty());
  EXPECT_TRUE(ShortCutToKeySequences(16).isEmpty());  // Shift alone is no command key
  // 0x1041 sets the 0x1000 bit, which none of the modifier names in these cases covers, so it gets
  // no key sequence.
  EXPECT_TRUE(ShortCutToKeySequences(0x1041).isEmpty());
}

TEST(ShortCutCode, PressedKeys) {
  EXPECT_EQ(KeyToShortCut(Qt::KeypadModifier | Qt::Key_Enter), ShortCut(13));
  EXPECT_EQ(KeyToShortCut(Qt::KeypadModifier | Qt::Key_Home), ShortCut(36));
  EXPECT_EQ(KeyToShortCut(Qt::KeypadModifier | Qt::Key_5), ShortCut(101));
  // A shifted character maps to Shift plus the key that types it, here the '1' key.
  EXPECT_EQ(KeyToShortCut(Qt::ShiftModifier | Qt::Key_Exclam), ShortCut(0x2000 | '1'));
  EXPECT_EQ(KeyToShortCut(Qt::ControlModifier | Qt::Key_Control), ShortCut(0));
  EXPECT_EQ(KeySequenceToShortCut(QKeySequence()), ShortCut(0));
  EXPECT_EQ(KeySequenceToShortCut(QKeySequence(QStringLiteral("Ctrl+F4"))), ShortCut(0x4000 | 115));
}

}  // namespace
}  // namespace tallyfox::keys
