// Every token helper on any text: none reads out of bounds, and each split
// puts head, delimiter and tail back together as the original text.
// Input: one delimiter byte, one byte giving the tag name's length (0 to 7),
// the tag name, then the text.
#include "foundation/strings/jeb_strings.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The first- or last-delimiter split of one string kind.
template <typename Str, typename Ch, typename Split>
void CheckSplit(const Str& original, Ch delim, bool last, Split split) {
  Str tail = original;
  const Str head = split(tail, delim);
  const bool found = original.find(delim) != original.npos;
  if (!found) {
    Check(head == original && tail.empty());
    return;
  }
  Str joined = head;
  joined += delim;
  joined += tail;
  Check(joined == original);
  Check((last ? tail : head).find(delim) == Str::npos);
}

std::u16string Widened(QByteArrayView bytes) {
  std::u16string wide;
  for (char c : bytes) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  if (size < 2) return 0;
  const char delim = static_cast<char>(data[0]);
  const std::size_t nameLength = std::min<std::size_t>(data[1] % 8, size - 2);
  const QByteArray name(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(nameLength));
  const std::uint8_t* textData = data + 2 + nameLength;
  const std::size_t textSize = size - 2 - nameLength;
  const QByteArray bytes(reinterpret_cast<const char*>(textData), static_cast<qsizetype>(textSize));

  // Splits of all three kinds, through std strings so one check serves them.
  const QString text = fuzz::Utf8Text(textData, textSize);
  const std::u16string wide = text.toStdU16String();
  const auto viaQString = [](auto fn) {
    return [fn](std::u16string& s, char16_t d) {
      QString q = QString::fromStdU16String(s);
      const QString head = fn(q, QChar(d));
      s = q.toStdU16String();
      return head.toStdU16String();
    };
  };
  const char16_t wideDelim = static_cast<unsigned char>(delim);
  CheckSplit(wide, wideDelim, false, viaQString([](QString& s, QChar d) { return NextToken(s, d); }));
  CheckSplit(wide, wideDelim, true, viaQString([](QString& s, QChar d) { return LastToken(s, d); }));
  CheckSplit(wide, wideDelim, true, [](std::u16string& s, char16_t d) { return LastTokenW(s, d); });
  CheckSplit(bytes.toStdString(), delim, true, [](std::string& s, char d) {
    QByteArray a = QByteArray::fromStdString(s);
    const QByteArray head = LastTokenA(a, d);
    s = a.toStdString();
    return head.toStdString();
  });

  // Walking the fields ends after at most one more step than there are commas.
  QString rest = text;
  const qsizetype commas = text.count(u',');
  qsizetype fields = 0;
  while (!rest.isEmpty()) {
    NextComma(rest);
    Check(++fields <= commas + 1);
  }
  QString s = text;
  NextEquals(s);
  NextBar(s);
  NextDot(s);
  LastCommaSplit(s);
  QByteArray version = bytes;
  LastDotSplitA(version);

  // Tags: the value and the dropped text are parts of the text, and the wide
  // form agrees with the 8-bit one on the same characters.
  const QByteArray value = ExtractTag(name, bytes);
  Check(value.isEmpty() || bytes.contains(value));
  Check(ExtractTagW(Widened(name), Widened(bytes)) == Widened(value));
  const QByteArray dropped = DropFirstTag(name, bytes);
  Check(bytes.endsWith(dropped));
  const int pos = PosA(name, bytes);
  Check(pos == (name.isEmpty() ? 0 : bytes.indexOf(name) + 1));

  QString lineName, lineRest;
  int a = 0, b = 0;
  ParseNameNumbers(text, lineName, lineRest, a, b);
  Check(lineRest == (text.contains(u'=') ? text.mid(text.indexOf(u'=') + 1) : QString()));
  const QString trimmed = TrimCRLF(text);
  Check(trimmed == text || (text.endsWith(u"\r\n") && trimmed.size() == text.size() - 2));
  Check(text.startsWith(trimmed));
  return 0;
}
