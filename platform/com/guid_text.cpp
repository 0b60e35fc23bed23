/*
 * Converts between GUID structs and their 38-character braced text, and offers both directions as
 * the C entry points CLSIDFromString and StringFromGUID2. Parsing first checks the length, the
 * braces and the dash positions. It then reads sixteen hex pairs at fixed offsets into a byte
 * array and packs Data1 to Data3 most significant byte first, copying Data4 byte for byte.
 * Formatting zero-pads and upper-cases each field, so any text it writes parses back to the same
 * GUID.
 */
#include "platform/com/guid_text.h"

#include <algorithm>
#include <array>

namespace tallyfox::com {
namespace {

// Two braces, four dashes and 32 hex digits.
constexpr qsizetype kBracedLength = 38;
// Where the hex digits of each byte of the GUID stand in the braced form, in
// the order of the bytes as Data1..Data4 read them (Data1-3 most significant
// digit first).
constexpr std::array<qsizetype, 16> kBytePositions{1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
// The dashes follow groups of 8, 4, 4 and 4 digits: the brace is at 0 and Data1's digits fill 1 to
// 8, so the first dash is at 9.
constexpr std::array<qsizetype, 4> kDashPositions{9, 14, 19, 24};

// Gives 0 to 15 for a hex digit in either case, or -1 for any other character, which the caller
// treats as a parse failure.
int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

}  // namespace

std::optional<GUID> GuidFromString(QStringView text) {
  // Only the exact braced form passes: surrounding spaces or missing braces fail here.
  if (text.size() != kBracedLength || text.front() != u'{' || text.back() != u'}') {
    return std::nullopt;
  }
  for (const qsizetype dash : kDashPositions) {
    if (text[dash] != u'-') {
      return std::nullopt;
    }
  }
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexValue(text[kBytePositions[i]]);
    const int low = HexValue(text[kBytePositions[i] + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    // For example, the digits '8' and '4' give 8*16+4 = 132.
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  GUID guid{};
  // The first eight digits become Data1 read most significant first, so the text "{12345678-..."
  // gives Data1 0x12345678.
  guid.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) {
    guid.Data4[i] = bytes[8 + i];
  }
  return guid;
}

QString GuidToString(const GUID& guid) {
  // Pads with zeros to the field's width, so Data2 0xA becomes "000A".
  const auto hex = [](std::uint32_t value, int digits) {
    return QString::number(value, 16).rightJustified(digits, u'0').toUpper();
  };
  QString text = u'{' + hex(guid.Data1, 8) + u'-' + hex(guid.Data2, 4) + u'-' + hex(guid.Data3, 4) + u'-' +
                 hex(guid.Data4[0], 2) + hex(guid.Data4[1], 2) + u'-';
  for (int i = 2; i < 8; ++i) {
    text += hex(guid.Data4[i], 2);
  }
  return text + u'}';
}

extern "C" HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) {
    return E_INVALIDARG;
  }
  const std::optional<GUID> guid = GuidFromString(QStringView(text));
  if (!guid) {
    return CO_E_CLASSSTRING;
  }
  *clsid = *guid;
  return S_OK;
}

extern "C" int StringFromGUID2(REFIID guid, LPOLESTR text, int size) {
  const QString braced = GuidToString(guid);
  // There must be room for 38 characters plus the NUL, so size must be at least 39; a smaller size
  // writes nothing and returns 0.
  if (text == nullptr || size <= braced.size()) {
    return 0;
  }
  std::copy_n(braced.utf16(), braced.size(), text);
  text[braced.size()] = u'\0';
  // The count includes the NUL, so it is 39.
  return static_cast<int>(braced.size() + 1);
}

}  // namespace tallyfox::com
