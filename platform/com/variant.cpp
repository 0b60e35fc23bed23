/*
 * These functions implement VariantInit, VariantClear, VariantCopy and VariantChangeType for the
 * types declared in variant.h. VariantChangeType first reads through a by-reference source into a
 * local VARIANT, then Convert builds the result in a separate VARIANT. Numeric targets go through
 * ReadNumber, which turns any supported source, text included, into a Number, and then ToInteger,
 * which range-checks it. Text targets come from NumberText and interface targets from
 * QueryInterface. dest is cleared and overwritten only after a conversion succeeds, so a failed
 * conversion leaves it as it was.
 */
#include "platform/com/variant.h"

#include "platform/com/interfaces.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tallyfox::com {
namespace {

// A number read from a value: exact integers stay integers.
struct Number {
  // isReal chooses between integer and real; keeping integers apart preserves 64-bit values that a
  // double cannot hold exactly beyond 2^53.
  bool isReal = false;
  std::int64_t integer = 0;
  double real = 0;
};

HRESULT ReadText(BSTR text, Number& number) {
  const QString value = BstrToQString(text).trimmed();
  std::int32_t integer = 0;
  // Integer reading comes first, so "42" stays the integer 42 while "42.5" falls through to real
  // reading.
  if (text::TryReadInt(value, integer)) {
    number.integer = integer;
    return S_OK;
  }
  double real = 0;
  if (text::TryReadReal(value, real)) {
    number.isReal = true;
    number.real = real;
    return S_OK;
  }
  // Text that reads as neither an integer nor a real is a type mismatch.
  return DISP_E_TYPEMISMATCH;
}

HRESULT ReadNumber(const VARIANT& value, Number& number) {
  switch (value.vt) {
    case VT_EMPTY:
      number.integer = 0;
      return S_OK;
    case VT_I2:
      number.integer = value.iVal;
      return S_OK;
    case VT_I4:
      number.integer = value.lVal;
      return S_OK;
    case VT_I8:
      number.integer = value.llVal;
      return S_OK;
    case VT_UI4:
      // An unsigned 32-bit value widens into int64 without turning negative.
      number.integer = value.ulVal;
      return S_OK;
    case VT_BOOL:
      // Any nonzero Boolean reads as -1, the COM true value, so converting it to an unsigned type
      // overflows.
      number.integer = value.boolVal != 0 ? -1 : 0;
      return S_OK;
    case VT_R8:
      number.isReal = true;
      number.real = value.dblVal;
      return S_OK;
    case VT_BSTR:
      return ReadText(value.bstrVal, number);
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// A number as an integer of the target's range; reals round half to even.
HRESULT ToInteger(const Number& number, std::int64_t low, std::int64_t high, std::int64_t& result) {
  if (number.isReal) {
    // In the default rounding mode this rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(number.real);
    // 2^63 is the first double beyond the 64-bit range; NaN fails both tests.
    if (!(rounded >= static_cast<double>(low) && rounded < -static_cast<double>(std::numeric_limits<std::int64_t>::min()))) {
      // The upper test uses 2^63 rather than `high`, so that the cast below stays defined; a
      // narrower range is checked afterwards, so 40000.0 converted to VT_I2 passes here and then
      // fails below.
      return DISP_E_OVERFLOW;
    }
    result = static_cast<std::int64_t>(rounded);
  } else {
    result = number.integer;
  }
  // For example, VT_I2 allows -32768..32767, so 40000 overflows, and VT_UI4 rejects -1.
  return result < low || result > high ? DISP_E_OVERFLOW : S_OK;
}

template <class T>
HRESULT ToIntegerOf(const VARIANT& source, T& result) {
  Number number;
  std::int64_t value = 0;
  HRESULT hr = ReadNumber(source, number);
  if (SUCCEEDED(hr)) {
    hr = ToInteger(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value);
  }
  if (SUCCEEDED(hr)) {
    // The target field is written only on success.
    result = static_cast<T>(value);
  }
  return hr;
}

// The default branch is reached only for VT_I2, VT_I4, VT_I8 and VT_UI4 (see the VT_BSTR case of
// Convert), so ReadNumber cannot fail there.
QString NumberText(const VARIANT& value, USHORT flags) {
  switch (value.vt) {
    case VT_R8:
      return text::RealToText(value.dblVal);
    case VT_BOOL:
      if ((flags & VARIANT_ALPHABOOL) != 0) {
        return value.boolVal != 0 ? QStringLiteral("True") : QStringLiteral("False");
      }
      return value.boolVal != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    case VT_EMPTY:
      // An empty value becomes the empty text.
      return {};
    default: {
      Number number;
      ReadNumber(value, number);
      return QString::number(number.integer);
    }
  }
}

HRESULT ToBool(const VARIANT& source, VARIANT_BOOL& result) {
  // "true" or " FALSE " matches regardless of case once trimmed; other text falls through to
  // number reading, so "0" is false, "2.5" is true and "yes" is DISP_E_TYPEMISMATCH.
  if (source.vt == VT_BSTR) {
    const QString text = BstrToQString(source.bstrVal).trimmed();
    for (const bool value : {true, false}) {
      if (text.compare(value ? u"True" : u"False", Qt::CaseInsensitive) == 0) {
        result = ToVariantBool(value);
        return S_OK;
      }
    }
  }
  Number number;
  const HRESULT hr = ReadNumber(source, number);
  if (SUCCEEDED(hr)) {
    result = ToVariantBool(number.isReal ? number.real != 0 : number.integer != 0);
  }
  return hr;
}

HRESULT ToInterface(const VARIANT& source, VARTYPE vt, VARIANT& result) {
  if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN) {
    return DISP_E_TYPEMISMATCH;
  }
  // A null interface becomes a null of either target type without any QueryInterface; pdispVal and
  // punkVal share the union slot.
  if (source.punkVal == nullptr) {
    result.punkVal = nullptr;
    return S_OK;
  }
  if (vt == VT_UNKNOWN) {
    return source.punkVal->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&result.punkVal));
  }
  const HRESULT hr = source.punkVal->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&result.pdispVal));
  // A missing IDispatch is reported as a type mismatch, as other failed conversions are.
  return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
}

// Converts a value that is not by reference into `result` (VT_EMPTY on entry).
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE vt, VARIANT& result) {
  // For the same type this is a deep copy; result is VT_EMPTY, so the clear inside VariantCopy
  // frees nothing.
  if (source.vt == vt) {
    return VariantCopy(&result, &source);
  }
  HRESULT hr = DISP_E_TYPEMISMATCH;
  switch (vt) {
    // Converting to VT_EMPTY discards the source whatever its type.
    case VT_EMPTY:
      hr = S_OK;
      break;
    case VT_I2:
      hr = ToIntegerOf(source, result.iVal);
      break;
    case VT_I4:
      hr = ToIntegerOf(source, result.lVal);
      break;
    case VT_I8:
      hr = ToIntegerOf(source, result.llVal);
      break;
    case VT_UI4:
      hr = ToIntegerOf(source, result.ulVal);
      break;
    case VT_R8: {
      Number number;
      hr = ReadNumber(source, number);
      result.dblVal = number.isReal ? number.real : static_cast<double>(number.integer);
      break;
    }
    case VT_BOOL:
      hr = ToBool(source, result.boolVal);
      break;
    case VT_BSTR:
      // Only numbers, Booleans and empty values become text; for example, VT_DISPATCH to VT_BSTR
      // keeps the mismatch.
      if (source.vt == VT_EMPTY || source.vt == VT_I2 || source.vt == VT_I4 || source.vt == VT_I8 ||
          source.vt == VT_UI4 || source.vt == VT_R8 || source.vt == VT_BOOL) {
        result.bstrVal = AllocBstr(NumberText(source, flags));
        hr = result.bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
      }
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      hr = ToInterface(source, vt, result);
      break;
    default:
      break;
  }
  if (SUCCEEDED(hr)) {
    // The tag is set only on success, so after a failure result stays VT_EMPTY even if a value
    // field was written, as in the VT_R8 case.
    result.vt = vt;
  }
  return hr;
}

}  // namespace

// All bytes are zero, so the tag is VT_EMPTY and the reserved words and value are zero.
extern "C" void VariantInit(VARIANT* value) { std::memset(value, 0, sizeof(VARIANT)); }

extern "C" HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) {
    return E_INVALIDARG;
  }
  // A by-reference value owns nothing: clearing it only resets the tag and leaves the referenced
  // storage to its owner.
  if ((value->vt & VT_BYREF) == 0) {
    if ((value->vt & VT_ARRAY) != 0) {
      return DISP_E_BADVARTYPE;
    }
    switch (value->vt) {
      case VT_EMPTY:
      case VT_NULL:
      case VT_I2:
      case VT_I4:
      case VT_I8:
      case VT_UI4:
      case VT_R8:
      case VT_BOOL:
      case VT_ERROR:
        break;
      case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (value->punkVal != nullptr) {
          value->punkVal->Release();
        }
        break;
      default:
        // An unknown type returns before VariantInit, so the value is left unchanged.
        return DISP_E_BADVARTYPE;
    }
  }
  VariantInit(value);
  return S_OK;
}

extern "C" HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (dest == nullptr || source == nullptr) {
    return E_INVALIDARG;
  }
  // Without this, clearing dest first would free the source's own BSTR or reference before the
  // copy.
  if (dest == source) {
    return S_OK;
  }
  // dest is cleared before source is checked, so if the copy then fails (out of memory, an array)
  // dest is left VT_EMPTY.
  HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    return hr;
  }
  VARIANT copy = *source;
  if (copy.vt == VT_BSTR && source->bstrVal != nullptr) {
    // Copying by length keeps the BSTR's full contents, embedded nulls included.
    copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    if (copy.bstrVal == nullptr) {
      return E_OUTOFMEMORY;
    }
  } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal != nullptr) {
    copy.punkVal->AddRef();
  } else if ((copy.vt & VT_BYREF) == 0 && (copy.vt & VT_ARRAY) != 0) {
    return DISP_E_BADVARTYPE;
  }
  *dest = copy;
  return S_OK;
}

extern "C" HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt) {
  if (dest == nullptr || source == nullptr) {
    return E_INVALIDARG;
  }
  // Read through a reference (and a referenced VARIANT) to the value itself.
  VARIANT value;
  VariantInit(&value);
  const VARIANT* from = source;
  // Only one level of VT_VARIANT reference is followed; a referenced VARIANT that is itself
  // VT_BYREF | VT_VARIANT hits the default case below and is a type mismatch.
  if (from->vt == (VT_BYREF | VT_VARIANT)) {
    from = from->pvarVal;
    if (from == nullptr) {
      return E_INVALIDARG;
    }
  }
  if ((from->vt & VT_BYREF) != 0) {
    if (from->byref == nullptr) {
      return E_INVALIDARG;
    }
    value.vt = from->vt & ~VT_BYREF;
    switch (value.vt) {
      case VT_I2: value.iVal = *from->piVal; break;
      case VT_I4: value.lVal = *from->plVal; break;
      case VT_I8: value.llVal = *from->pllVal; break;
      case VT_UI4: value.ulVal = *from->pulVal; break;
      case VT_R8: value.dblVal = *from->pdblVal; break;
      case VT_BOOL: value.boolVal = *from->pboolVal; break;
      case VT_ERROR: value.scode = *from->pscode; break;
      // value only borrows the referenced string and is never cleared; a kept BSTR is deep-copied
      // by VariantCopy inside Convert.
      case VT_BSTR: value.bstrVal = *from->pbstrVal; break;
      case VT_DISPATCH: value.pdispVal = *from->ppdispVal; break;
      case VT_UNKNOWN: value.punkVal = *from->ppunkVal; break;
      default: return DISP_E_TYPEMISMATCH;
    }
    from = &value;
  }
  VARIANT result;
  VariantInit(&result);
  // The result is built apart from dest, which may alias source.
  const HRESULT hr = Convert(*from, flags, vt, result);
  if (FAILED(hr)) {
    return hr;
  }
  // Only now may `dest` go: it may be `source`.
  VariantClear(dest);
  *dest = result;
  return S_OK;
}

}  // namespace tallyfox::com
