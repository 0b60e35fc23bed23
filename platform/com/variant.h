#pragma once
// VARIANT in COM's 24-byte layout: the type tag first, three reserved words,
// then a 16-byte value union. The runtime knows the types the interfaces
// exchange and their by-reference forms (VT_BYREF | type).

#include "platform/com/bstr.h"
#include "platform/com/com_types.h"

#include <cstddef>

namespace tallyfox::com {

struct IUnknown;
struct IDispatch;

using VARTYPE = std::uint16_t;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT;

// The two-pointer member that gives the value union its 16 bytes.
struct VariantRecord {
  void* pvRecord;
  void* pRecInfo;
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    std::int64_t llVal;
    LONG lVal;
    std::int16_t iVal;
    ULONG ulVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    std::int64_t* pllVal;
    LONG* plVal;
    std::int16_t* piVal;
    ULONG* pulVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
    VariantRecord record;
  };
};
using VARIANTARG = VARIANT;

static_assert(sizeof(VARIANT) == 24);
static_assert(offsetof(VARIANT, vt) == 0);
static_assert(offsetof(VARIANT, wReserved1) == 2 && offsetof(VARIANT, wReserved3) == 6);
static_assert(offsetof(VARIANT, lVal) == 8 && offsetof(VARIANT, dblVal) == 8 && offsetof(VARIANT, bstrVal) == 8);
static_assert(offsetof(VARIANT, boolVal) == 8 && offsetof(VARIANT, byref) == 8);

// Flag of VariantChangeType: Booleans become "True"/"False" instead of "-1"/"0".
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

extern "C" {
void VariantInit(VARIANT* value);
// Frees what the value owns (a BSTR, an interface reference) and leaves
// VT_EMPTY; DISP_E_BADVARTYPE for arrays and unknown types.
HRESULT VariantClear(VARIANT* value);
// Clears `dest`, then copies `source` deeply (a by-reference value copies
// its pointer).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts `source` (a by-reference value is read through) to type `vt`
// into `dest`, which may be `source` itself. Numbers convert with range
// checks (DISP_E_OVERFLOW) and reals round half to even; texts are read
// and written with '.' as decimal separator whatever the locale; Booleans
// are -1/0; anything else is DISP_E_TYPEMISMATCH.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);
}

// Owns one VARIANT and clears it.
class Variant : public VARIANT {
 public:
  Variant() { VariantInit(this); }
  explicit Variant(LONG value) : Variant() {
    vt = VT_I4;
    lVal = value;
  }
  explicit Variant(double value) : Variant() {
    vt = VT_R8;
    dblVal = value;
  }
  explicit Variant(bool value) : Variant() {
    vt = VT_BOOL;
    boolVal = ToVariantBool(value);
  }
  explicit Variant(QStringView text) : Variant() {
    vt = VT_BSTR;
    bstrVal = AllocBstr(text);
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(this); }
};

}  // namespace tallyfox::com
