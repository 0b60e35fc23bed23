/*
 * Allocates each BSTR as one malloc block holding a 32-bit byte length, the UTF-16 text and a
 * closing NUL, and returns a pointer just past the length. Freeing and the length queries step
 * back over that prefix from the pointer.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace tallyfox::com {
namespace {

// The byte length sits in the 4 bytes before the text; the block is one
// malloc allocation starting there.
using Prefix = std::uint32_t;

std::uint32_t* PrefixOf(BSTR text) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - sizeof(Prefix));
}

}  // namespace

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The largest length whose bytes, prefix and NUL fit in 32 bits: (4294967295 - 4 - 2) / 2 =
  // 2147483644 characters.
  if (length > (std::numeric_limits<Prefix>::max() - sizeof(Prefix) - sizeof(OLECHAR)) / sizeof(OLECHAR)) {
    return nullptr;
  }
  const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
  auto* block = static_cast<char*>(std::malloc(sizeof(Prefix) + bytes + sizeof(OLECHAR)));
  if (block == nullptr) {
    return nullptr;
  }
  const auto byteLength = static_cast<Prefix>(bytes);
  // memcpy writes the prefix without needing its address aligned for uint32_t.
  std::memcpy(block, &byteLength, sizeof(Prefix));
  auto* chars = reinterpret_cast<OLECHAR*>(block + sizeof(Prefix));
  if (text != nullptr) {
    std::memcpy(chars, text, bytes);
  } else {
    std::memset(chars, 0, bytes);
  }
  // The NUL goes after length characters and is not counted in the prefix.
  chars[length] = u'\0';
  return chars;
}

extern "C" BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) {
    return nullptr;
  }
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

extern "C" void SysFreeString(BSTR text) {
  if (text != nullptr) {
    std::free(PrefixOf(text));
  }
}

extern "C" UINT SysStringByteLen(BSTR text) {
  if (text == nullptr) {
    return 0;
  }
  Prefix bytes;
  std::memcpy(&bytes, PrefixOf(text), sizeof(Prefix));
  return bytes;
}

// A null BSTR gives 0, so BstrToQString turns it into an empty QString.
extern "C" UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BSTR AllocBstr(QStringView text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

QString BstrToQString(BSTR text) {
  return QString(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(SysStringLen(text)));
}

}  // namespace tallyfox::com
