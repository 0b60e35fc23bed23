#pragma once
// Whole text files in the encoding they were written in. Reading detects the
// encoding: a byte-order mark names UTF-8, UTF-16LE or UTF-16BE; without one
// the bytes are UTF-8 when they are valid UTF-8 and Windows-1252 otherwise.
// Writing uses the detected encoding again, so a file keeps its encoding
// through a load and a save.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <QStringView>

#include "platform/base/exception.h"

namespace tallyfox::text {

enum class TextEncoding {
  Utf8,  // no byte-order mark
  Utf8Bom,
  Utf16Le,  // always with its byte-order mark
  Utf16Be,
  Windows1252,
};

struct DecodedText {
  QString text;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Total: any bytes decode. UTF-16 code units are taken as they stand (an odd
// last byte is dropped), so even unpaired surrogates survive a save.
DecodedText DecodeText(const QByteArray& bytes);

// The text in `encoding`, with its byte-order mark. Windows-1252 cannot hold
// every character: a text that does not fit is written as UTF-8 with a
// byte-order mark instead, so that nothing is lost and it still reads back.
QByteArray EncodeText(QStringView text, TextEncoding encoding);

// "Cannot open file "<path>". <reason>"
class EFOpenError : public Exception {
 public:
  EFOpenError(const QString& path, const QString& reason);
};

// "Cannot create file "<path>". <reason>"
class EFCreateError : public Exception {
 public:
  EFCreateError(const QString& path, const QString& reason);
};

// The largest text file read whole.
inline constexpr std::int64_t kMaxTextFileBytes = std::int64_t{64} << 20;

// The file's text; raises EFOpenError when it cannot be read, is not a
// regular file or is larger than kMaxTextFileBytes.
DecodedText ReadTextFile(const QString& path);

// Replaces the file's content atomically; raises EFCreateError when it cannot
// be written, and the old file is then untouched.
void WriteTextFile(const QString& path, QStringView text, TextEncoding encoding);

// The same for a file in a folder every user may write (shared_file.h): a
// link, or a file that is not root's or this user's, is refused with the reason.
DecodedText ReadSharedTextFile(const QString& path);
void WriteSharedTextFile(const QString& path, QStringView text, TextEncoding encoding);

}  // namespace tallyfox::text
