/*
 * Turns the update server's reply text and the local version file's text into result codes,
 * installer names and sizes, and a list of files. Each field is pulled out with ExtractTag. Text
 * that is absent or unreadable falls back to a fixed code or default instead of failing. The
 * server reply is checked further: only listed codes are accepted, and any non-plain installer
 * name throws away the whole answer.
 */
#include "control/update/update_answer.h"

#include "foundation/strings/jeb_strings.h"
#include "platform/text/number_text.h"

#include <charconv>

namespace tallyfox {
namespace {

// Latin-1 turns each byte into one character before the integer is read.
bool ReadInteger(const QByteArray& text, int& value) {
  return text::TryReadInt(QString::fromLatin1(text), value);
}

int IntegerOr(const QByteArray& text, int fallback) {
  int value = 0;
  return ReadInteger(text, value) ? value : fallback;
}

// Gives a value only when the whole text is unsigned digits that fit in 32 bits. For example,
// "12a" stops early and "4294967296" overflows, so both give 0.
std::uint32_t UnsignedOrZero(const QByteArray& text) {
  std::uint32_t value = 0;
  const char* end = text.constData() + text.size();
  const auto [stop, error] = std::from_chars(text.constData(), end, value);
  return error == std::errc() && stop == end && !text.isEmpty() ? value : 0;
}

// The only Result codes passed through as they are; any other number becomes 31.
bool IsAcceptedCode(int code) {
  switch (code) {
    case 0: case 1: case 3: case 4: case 6: case 10: case 11: case 13: case 14:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsPlainFileName(const QByteArray& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

TInquiryAnswer ReadServerAnswer(const QByteArray& reply) {
  TInquiryAnswer answer;
  const QByteArray result = ExtractTag("Result", reply);
  // A failure answer returns at once, so its names stay empty and its size stays -1.
  if (result == "Fail") {
    answer.Result = IntegerOr(ExtractTag("Code", reply), kCodeNotANumber);
    return answer;
  }
  int code = 0;
  if (!ReadInteger(result, code)) {
    answer.Result = kCodeNotANumber;
    return answer;
  }
  answer.Result = IsAcceptedCode(code) ? code : kAnswerNotAccepted;
  answer.MajorUpdFileName = ExtractTag("MajorUpdFileName", reply);
  answer.UpdFileName = ExtractTag("UpdFileName", reply);
  // A missing or non-integer size gives -1.
  answer.UpdFileSize = IntegerOr(ExtractTag("UpdFileSize", reply), -1);
  // If either name is not plain, a fresh answer replaces this one, so even a plain name is dropped
  // as well.
  for (const QByteArray* name : {&answer.MajorUpdFileName, &answer.UpdFileName}) {
    if (!name->isEmpty() && !IsPlainFileName(*name)) {
      return TInquiryAnswer{kAnswerNotAccepted, {}, {}, -1};
    }
  }
  return answer;
}

int ReadLocalAnswer(const QByteArray& text) {
  int code = 0;
  if (!ReadInteger(ExtractTag("Result", text), code)) return kCodeNotANumber;
  return code == 0 || code == 10 ? code : kLocalCodeUnexpected;
}

std::vector<TAnswerFile> ReadAnswerFiles(const QByteArray& answer) {
  std::vector<TAnswerFile> files;
  QByteArray rest = ExtractTag("Files", answer);
  // Each pass takes the first File element left in rest, and DropFirstTag then removes it so the
  // next pass reaches the following one. The loop stops at the first empty extraction.
  for (QByteArray file = ExtractTag("File", rest); !file.isEmpty(); file = ExtractTag("File", rest)) {
    TAnswerFile entry;
    entry.Name = ExtractTag("Name", file);
    // A missing or non-numeric Use_Revision gives 0.
    entry.UseRevision = IntegerOr(ExtractTag("Use_Revision", file), 0);
    entry.Path = ExtractTag("Path", file);
    entry.Version = UnsignedOrZero(ExtractTag("Version", file));
    files.push_back(entry);
    rest = DropFirstTag("File", rest);
  }
  return files;
}

}  // namespace tallyfox
