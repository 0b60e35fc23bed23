/*
 * Converts whole text files between bytes and text, working out the encoding on read so that a
 * write can reproduce it. DecodeText tries the three byte-order marks, then strict UTF-8, and
 * finally Windows-1252, which maps every byte to a character, so decoding cannot fail. EncodeText
 * writes the requested encoding back. When a character has no Windows-1252 byte, it writes UTF-8
 * with a byte-order mark instead. The file functions pair these with the whole-file read and
 * atomic write helpers. A failed result from a helper becomes EFOpenError or EFCreateError
 * carrying that helper's reason.
 */
#include "platform/text/text_file.h"

#include <QFile>
#include <QStringDecoder>
#include <array>
#include <optional>

#include "platform/base/atomic_file.h"
#include "platform/base/shared_file.h"
#include "platform/base/whole_file.h"

namespace tallyfox::text {
namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom = QByteArrayLiteral("\xFF\xFE");
const QByteArray kUtf16BeBom = QByteArrayLiteral("\xFE\xFF");

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined map to the C1 controls of the same number, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only bytes 0x80 to 0x9F go through the table; any other byte is the code point of the same
// number, e.g. 0xE9 gives U+00E9.
char16_t Cp1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

// The inverse of Cp1252ToUnicode. Units that map to themselves are returned at once; any other
// unit is looked up linearly, and index i gives byte 0x80 + i. On false `byte` is left as it was.
bool UnicodeToCp1252(char16_t unit, char& byte) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    byte = static_cast<char>(unit);
    return true;
  }
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == unit) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
  // Size is the byte count halved and rounded down, so 5 bytes give 2 units and the odd byte is
  // ignored; units are stored without any surrogate check.
  QString text(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Bytes 0x41 0x00 give U+0041 read little-endian but U+4100 read big-endian.
    text[i] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
  }
  return text;
}

QByteArray EncodeUtf16(QStringView text, bool bigEndian) {
  // The output always starts with the mark for its byte order, so DecodeText reads it back with
  // the same encoding.
  QByteArray bytes = bigEndian ? kUtf16BeBom : kUtf16LeBom;
  bytes.reserve(bytes.size() + 2 * text.size());
  for (const QChar c : text) {
    const char high = static_cast<char>(c.unicode() >> 8);
    const char low = static_cast<char>(c.unicode() & 0xFF);
    bytes.append(bigEndian ? high : low);
    bytes.append(bigEndian ? low : high);
  }
  return bytes;
}

// The UTF-8 text, or nothing when the bytes are not valid UTF-8.
std::optional<QString> StrictUtf8(QByteArrayView bytes) {
  // Stateless makes this one call the whole input, so an incomplete sequence at the end is not
  // held back waiting for more bytes.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  // Any invalid sequence sets the error; the caller then reads the bytes as Windows-1252. Empty
  // input has no error and gives empty text.
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

// The UTF-8 mark is itself valid UTF-8, so the marks must be tested before StrictUtf8 or a marked
// file would be reported as plain Utf8.
DecodedText DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith(kUtf8Bom)) {
    // The mark is sliced off before decoding; ConvertInitialBom keeps a second mark after it as
    // U+FEFF rather than silently dropping it. The decoder's error state is not consulted here, so
    // the file is Utf8Bom whatever follows.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return {decoder.decode(QByteArrayView(bytes).sliced(kUtf8Bom.size())), TextEncoding::Utf8Bom};
  }
  if (bytes.startsWith(kUtf16LeBom))
    return {DecodeUtf16(QByteArrayView(bytes).sliced(2), false), TextEncoding::Utf16Le};
  if (bytes.startsWith(kUtf16BeBom)) return {DecodeUtf16(QByteArrayView(bytes).sliced(2), true), TextEncoding::Utf16Be};
  if (std::optional<QString> utf8 = StrictUtf8(bytes)) return {*std::move(utf8), TextEncoding::Utf8};
  // One unit per byte, so the text has exactly as many characters as the file has bytes.
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
  return {text, TextEncoding::Windows1252};
}

QByteArray EncodeText(QStringView text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return text.toUtf8();
    case TextEncoding::Utf8Bom:
      return kUtf8Bom + text.toUtf8();
    case TextEncoding::Utf16Le:
      return EncodeUtf16(text, false);
    case TextEncoding::Utf16Be:
      return EncodeUtf16(text, true);
    case TextEncoding::Windows1252:
      break;
  }
  // One byte per UTF-16 unit, filled in place.
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Unlike ToWindows1252, which writes '?', the first unit without a byte abandons this pass and
    // re-encodes the whole text as Utf8Bom. That case returns from the switch, so the recursion is
    // one level deep.
    if (!UnicodeToCp1252(text[i].unicode(), bytes[i])) return EncodeText(text, TextEncoding::Utf8Bom);
  }
  return bytes;
}

EFOpenError::EFOpenError(const QString& path, const QString& reason)
    : Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason)) {}

EFCreateError::EFCreateError(const QString& path, const QString& reason)
    : Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason)) {}

namespace {

// The bytes are decoded only when the read succeeded; otherwise the helper's reason goes into the
// exception.
DecodedText DecodedOrRaise(const QString& path, const WholeFile& file) {
  if (!file) throw EFOpenError(path, file.reason);
  return DecodeText(file.bytes);
}

void RaiseUnlessWritten(const QString& path, const FileWriteResult& written) {
  if (!written) throw EFCreateError(path, written.reason);
}

}  // namespace

// The size limit is enforced by the reader, which fails rather than returning part of the file.
DecodedText ReadTextFile(const QString& path) { return DecodedOrRaise(path, ReadWholeFile(path, kMaxTextFileBytes)); }

void WriteTextFile(const QString& path, QStringView text, TextEncoding encoding) {
  // The text is fully encoded before the write starts, so an encoding fallback never leaves a
  // half-written file.
  RaiseUnlessWritten(path, WriteFileAtomically(path, EncodeText(text, encoding)));
}

DecodedText ReadSharedTextFile(const QString& path) {
  return DecodedOrRaise(path, ReadSharedFile(path, kMaxTextFileBytes));
}

void WriteSharedTextFile(const QString& path, QStringView text, TextEncoding encoding) {
  RaiseUnlessWritten(path, WriteSharedFileAtomically(path, EncodeText(text, encoding)));
}

}  // namespace tallyfox::text
