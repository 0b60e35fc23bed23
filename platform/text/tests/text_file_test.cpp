/*
 * Tests text decoding and encoding: UTF-8 detection with or without BOM, UTF-16 detection by BOM,
 * Windows-1252 as the fallback, and writing text back in the encoding it was read in, byte for
 * byte. It also checks the error messages for files that cannot be opened or created, and that a
 * write interrupted before its rename leaves the old file in place, using the hook from
 * atomic_file.
 */
#include "platform/text/text_file.h"

#include "platform/base/atomic_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/message_of.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

using testing_support::MessageOf;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

TEST(TextFile, DetectsTheEncodingAndWritesTheSameBytesBack) {
  struct Case {
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
  };
  // Only the first BOM is taken, so a second UTF-8 BOM stays in the text as U+FEFF. A lone UTF-16
  // surrogate is kept as it is, so it writes back the same bytes.
  const Case cases[] = {
      {"", TextEncoding::Utf8, ""},
      {"a=1\r\n", TextEncoding::Utf8, "a=1\r\n"},
      {"caf\xC3\xA9", TextEncoding::Utf8, u"caf\u00E9"_qs},
      {"\xEF\xBB\xBF" "a", TextEncoding::Utf8Bom, "a"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", TextEncoding::Utf8Bom, u"\uFEFF"_qs},
      {QByteArray("\xFF\xFE" "a\0\xAC\x20", 6), TextEncoding::Utf16Le, u"a\u20AC"_qs},
      {QByteArray("\xFE\xFF\0a\x20\xAC", 6), TextEncoding::Utf16Be, u"a\u20AC"_qs},
      {QByteArray("\xFF\xFE\x00\xD8", 4), TextEncoding::Utf16Le, QString(QChar(0xD800))},
      // Not valid UTF-8: Windows-1252, the undefined bytes as C1 controls.
      {"caf\xE9 \x80\x81\x9F", TextEncoding::Windows1252, u"caf\u00E9 \u20AC\u0081\u0178"_qs},
      {"\xC3", TextEncoding::Windows1252, u"\u00C3"_qs},
  };
  // Encoding the decoded text in the detected encoding must give back the original bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    const DecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), c.bytes);
  }
}

TEST(TextFile, TextBeyondWindows1252IsWrittenAsUtf8WithBom) {
  // When a character has no Windows-1252 byte, the whole text is written as UTF-8 with a BOM.
  // Otherwise Windows-1252 is kept.
  EXPECT_EQ(EncodeText(u"\u00E9\u4E2D"_qs, TextEncoding::Windows1252), QByteArray("\xEF\xBB\xBF\xC3\xA9\xE4\xB8\xAD"));
  EXPECT_EQ(EncodeText(u"\u00E9"_qs, TextEncoding::Windows1252), QByteArray("\xE9"));
}

TEST(TextFile, OddTrailingByteOfUtf16IsDropped) {
  // Five bytes: the BOM, a and NUL, then b alone. The half unit is dropped.
  EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE" "a\0b", 5)).text, "a");
}

TEST(TextFile, ReadAndWriteErrorsNameTheFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.txt");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadTextFile(missing); }),
            "Cannot open file \"" + missing + "\". No such file or directory");
  // A device that exists but is not a regular file is refused with its own message.
  EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadTextFile("/dev/zero"); }),
            "Cannot open file \"/dev/zero\". Not a regular file");
  const QString noFolder = dir.filePath("no/file.txt");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { WriteTextFile(noFolder, u"x", TextEncoding::Utf8); }),
            "Cannot create file \"" + noFolder + "\". No such file or directory");
}

TEST(TextFile, AFailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("f.txt");
  ASSERT_TRUE(WriteFileBytes(path, "old"));
  // The hook throws just before the rename that would replace the file, as a crash at that point
  // would.
  SetBeforeRenameHook([](const QString&) { throw std::runtime_error("crash"); });
  EXPECT_THROW(WriteTextFile(path, u"new", TextEncoding::Utf8), std::runtime_error);
  // The hook is cleared so that the next write, and later tests, complete normally.
  SetBeforeRenameHook({});
  EXPECT_EQ(ReadFileBytes(path), "old");
  // A later write in another encoding replaces the file and reads back.
  WriteTextFile(path, u"new", TextEncoding::Utf16Le);
  EXPECT_EQ(ReadTextFile(path).text, "new");
}

}  // namespace
}  // namespace tallyfox::text
