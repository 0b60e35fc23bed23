/*
 * Encodes a string mixing ASCII, Latin-1, high-range and missing characters, checks the exact
 * bytes and the decoded text, then checks that every single byte survives a decode and re-encode.
 */
#include "platform/text/windows_1252.h"

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

TEST(Windows1252, EncodesTheCodePageAndMarksWhatItLacks) {
  const QString text = QStringLiteral("a&<b> \u00e9\u00ff\u20ac\u201c\u2122\u0178|\u4e2d\U0001F600|\u0081");
  const QByteArray bytes = ToWindows1252(text);
  // The CJK character and the emoji each become one '?', the emoji's surrogate pair counting as a
  // single character.
  EXPECT_EQ(bytes, QByteArray("a&<b> \xe9\xff\x80\x93\x99\x9f|??|\x81"));
  EXPECT_EQ(FromWindows1252(bytes), QStringLiteral("a&<b> \u00e9\u00ff\u20ac\u201c\u2122\u0178|??|\u0081"));
  for (int b = 0; b < 256; ++b) {
    const QByteArray one(1, static_cast<char>(b));
    EXPECT_EQ(ToWindows1252(FromWindows1252(one)), one) << b;
  }
}

}  // namespace
}  // namespace tallyfox::text
