/*
 * Defines COM's integer, character and result types as fixed-width aliases, GUID with a layout
 * checked by static_assert, and the named result and class-context constants. MakeGuid parses a
 * GUID's text form at compile time through HexDigits, so a malformed constant stops the build
 * instead of producing a wrong value. SUCCEEDED and FAILED test the sign of a result, which is why
 * MakeHResult turns the unsigned codes into negative 32-bit numbers.
 */
#pragma once
// The scalar vocabulary of the COM runtime with the sizes COM gives it on a
// 64-bit platform: result codes, GUIDs and the integer types of the
// interfaces ("long" of an interface is 32-bit here, whatever C++'s long is).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tallyfox::com {

using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using LCID = std::uint32_t;
using DISPID = std::int32_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

// 16-bit automation Boolean: all bits set for true. A type of its own (same
// size and passing as a 16-bit integer) so that a 16-bit number and a
// Boolean are told apart by the dispatch helper.
enum VARIANT_BOOL : std::int16_t { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };
// true becomes -1, with all 16 bits set, and false becomes 0.
constexpr VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  // The defaulted comparison checks each field and all 8 bytes of Data4.
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// Fields sit at offsets 0, 4, 6 and 8 with no padding, so a GUID can be handed to code that
// expects COM's 16-byte layout.
static_assert(sizeof(GUID) == 16);
static_assert(offsetof(GUID, Data2) == 4 && offsetof(GUID, Data3) == 6 && offsetof(GUID, Data4) == 8);
static_assert(sizeof(VARIANT_BOOL) == 2);
static_assert(sizeof(HRESULT) == 4 && sizeof(LONG) == 4 && sizeof(ULONG) == 4);

namespace detail {
// Reads count hex digits starting at `at`, most significant first: "1A" gives 1 * 16 + 10 = 26. A
// character that is not a hex digit reaches the throw, which during constant evaluation makes the
// call fail to compile.
constexpr std::uint32_t HexDigits(std::string_view text, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : throw "not a hex digit";
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}
}  // namespace detail

// A GUID constant from its registry form without braces, checked at compile
// time: MakeGuid("00020400-0000-0000-C000-000000000046").
consteval GUID MakeGuid(std::string_view text) {
  // 36 characters with dashes at 8, 13, 18 and 23, giving groups of 8, 4, 4, 4 and 12 hex digits.
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    throw "not a GUID";
  }
  GUID guid{detail::HexDigits(text, 0, 8),
            static_cast<std::uint16_t>(detail::HexDigits(text, 9, 4)),
            static_cast<std::uint16_t>(detail::HexDigits(text, 14, 4)),
            {}};
  // Data4 takes the 4 digits after the third dash and the 12 after the fourth, two per byte;
  // position 23 is skipped because it holds the dash.
  constexpr std::size_t kBytePositions[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i) {
    guid.Data4[i] = static_cast<std::uint8_t>(detail::HexDigits(text, kBytePositions[i], 2));
  }
  return guid;
}

inline constexpr IID IID_NULL{};

// Every code with the top bit set is negative as an HRESULT and so counts as a failure; S_FALSE,
// which is 1, succeeds like S_OK.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
// Converting an unsigned code of 0x80000000 or more to int32_t wraps it to a negative value:
// 0x80004005 becomes -2147467259.
constexpr HRESULT MakeHResult(std::uint32_t code) { return static_cast<HRESULT>(code); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
inline constexpr HRESULT SELFREG_E_CLASS = MakeHResult(0x80040201);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = MakeHResult(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeHResult(0x80040202);
inline constexpr HRESULT MK_E_UNAVAILABLE = MakeHResult(0x800401E3);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHResult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHResult(0x800401F9);
inline constexpr HRESULT RPC_E_CHANGED_MODE = MakeHResult(0x80010106);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000F);

// Class contexts and apartment kinds.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_SERVER = 0x15;
// 0x17 is CLSCTX_SERVER (0x15) with the 0x2 bit of CLSCTX_INPROC_HANDLER added.
inline constexpr DWORD CLSCTX_ALL = 0x17;
inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

}  // namespace tallyfox::com
