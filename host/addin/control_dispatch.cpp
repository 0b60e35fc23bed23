/*
 * Wraps a control's IDispatch so that members are called by name. Id resolves a name once and
 * caches its DISPID under the lower-cased name. Invoke reverses the arguments into DISPPARAMS and
 * chooses the dispatch flags. RaiseFailure turns a failing HRESULT into com::EOleError, and
 * Convert coerces a result to the C++ type asked for. The header's Call, Put, Text, Long and Bool
 * run through Arguments, Invoke and Convert in that order.
 */
#include "host/addin/control_dispatch.h"

#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/text/number_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

namespace tallyfox::host {

using namespace com;

namespace {

// Raises the failure of a call of `name`.
[[noreturn]] void RaiseFailure(const QString& name, HRESULT hr, EXCEPINFO& exception) {
  // The reported code is `hr` itself, except for DISP_E_EXCEPTION. There it is the control's
  // scode, or E_FAIL when scode is zero.
  HRESULT code = hr;
  QString description = HResultText(hr);
  QString source;
  if (hr == DISP_E_EXCEPTION) {
    // The deferred fill-in must run before scode or the description strings are read.
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    code = exception.scode != 0 ? exception.scode : E_FAIL;
    if (SysStringLen(exception.bstrDescription) > 0) description = BstrToQString(exception.bstrDescription);
    source = BstrToQString(exception.bstrSource);
  } else if (hr == DISP_E_UNKNOWNNAME) {
    description = QStringLiteral("The control has no member \"%1\".").arg(name);
  }
  // The three BSTRs in the EXCEPINFO are freed before the throw. From Id they are all null,
  // because an empty EXCEPINFO is passed.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  throw EOleError(description, code, source);
}

}  // namespace

ControlDispatch::ControlDispatch(ComPtr<IDispatch> control) : control_(std::move(control)) {}

ControlDispatch ControlDispatch::Create(const QString& progId) {
  CLSID clsid;
  // The ProgID goes in as UTF-16; a failed lookup or creation is raised by OleCheck.
  OleCheck(CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(progId.utf16()), &clsid));
  ComPtr<IDispatch> control;
  OleCheck(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, control.OutVoid()));
  return ControlDispatch(control);
}

DISPID ControlDispatch::Id(const QString& name) {
  // Names differing only in case share one cache entry.
  const QString key = name.toLower();
  if (const auto found = ids_.constFind(key); found != ids_.constEnd()) return *found;
  // GetIDsOfNames takes non-const LPOLESTRs, so a copy is handed over instead of the const
  // argument.
  QString copy = name;
  LPOLESTR names[] = {reinterpret_cast<LPOLESTR>(copy.data())};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT hr = control_->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) {
    EXCEPINFO none{};
    RaiseFailure(name, hr, none);
  }
  // Only a successful lookup is cached; a failing name is looked up again, and fails again, on
  // each call.
  ids_.insert(key, id);
  return id;
}

void ControlDispatch::Invoke(const QString& name, InvokeKind kind, std::span<VARIANT> args, VARIANT* result) {
  const DISPID id = Id(name);
  // DISPPARAMS wants the last argument first. Example: Call("Append", ref, data) gives rgvarg
  // {data, ref}. The copies are shallow, and the Variants in `args` keep ownership.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  if (kind == InvokeKind::Put) {
    // A property put needs DISPID_PROPERTYPUT as its single named argument.
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
    flags = DISPATCH_PROPERTYPUT;
  }
  EXCEPINFO exception{};
  UINT argError = 0;
  // A reused result is cleared first, so that its previous contents are released before Invoke
  // writes over it.
  if (result != nullptr) VariantClear(result);
  const HRESULT hr = control_->Invoke(id, IID_NULL, 0, flags, &params, result, &exception, &argError);
  if (FAILED(hr)) RaiseFailure(name, hr, exception);
}

void ControlDispatch::Assign(Variant& slot, LONG value) {
  slot.vt = VT_I4;
  slot.lVal = value;
}
void ControlDispatch::Assign(Variant& slot, double value) {
  slot.vt = VT_R8;
  slot.dblVal = value;
}
void ControlDispatch::Assign(Variant& slot, bool value) {
  slot.vt = VT_BOOL;
  slot.boolVal = ToVariantBool(value);
}
void ControlDispatch::Assign(Variant& slot, const QString& value) {
  slot.vt = VT_BSTR;
  slot.bstrVal = AllocBstr(value);
}
void ControlDispatch::Assign(Variant& slot, VARIANT* value) {
  // The slot does not own `value`; it must outlive the call, and the control may write into it.
  slot.vt = VT_BYREF | VT_VARIANT;
  slot.pvarVal = value;
}

template <class T>
T ControlDispatch::Convert(const QString& name, VARIANT& value) {
  // Any T other than QString, bool or LONG maps to VT_R8, and so does double.
  constexpr VARTYPE vt = std::is_same_v<T, QString> ? VARTYPE{VT_BSTR}
                         : std::is_same_v<T, bool>  ? VARTYPE{VT_BOOL}
                         : std::is_same_v<T, LONG>  ? VARTYPE{VT_I4}
                                                    : VARTYPE{VT_R8};
  Variant converted;
  const HRESULT hr = VariantChangeType(&converted, &value, 0, vt);
  if (FAILED(hr)) {
    throw EOleError(QStringLiteral("The result of \"%1\" is not of the expected type.").arg(name), hr);
  }
  if constexpr (std::is_same_v<T, QString>) {
    return BstrToQString(converted.bstrVal);
  } else if constexpr (std::is_same_v<T, bool>) {
    // Any VARIANT_BOOL other than VARIANT_FALSE counts as true.
    return converted.boolVal != VARIANT_FALSE;
  } else if constexpr (std::is_same_v<T, LONG>) {
    return converted.lVal;
  } else {
    return converted.dblVal;
  }
}
template QString ControlDispatch::Convert<QString>(const QString&, VARIANT&);
template bool ControlDispatch::Convert<bool>(const QString&, VARIANT&);
template LONG ControlDispatch::Convert<LONG>(const QString&, VARIANT&);
template double ControlDispatch::Convert<double>(const QString&, VARIANT&);

QString VariantScriptText(const VARIANT& value) {
  // One level of VT_BYREF | VT_VARIANT is unwrapped; other by-reference types are dereferenced
  // below.
  const VARIANT& v = value.vt == (VT_BYREF | VT_VARIANT) ? *value.pvarVal : value;
  Variant plain;
  if (FAILED(VariantCopy(&plain, &v))) return QStringLiteral("null");
  if ((plain.vt & VT_BYREF) != 0 && FAILED(VariantChangeType(&plain, &plain, 0, plain.vt & ~VT_BYREF))) {
    return QStringLiteral("null");
  }
  switch (plain.vt) {
    case VT_BOOL: return plain.boolVal != VARIANT_FALSE ? QStringLiteral("true") : QStringLiteral("false");
    case VT_R8: return text::RealToText(plain.dblVal);
    case VT_BSTR: {
      // The text is written as a one-element JSON array, and the brackets are cut off. Example:
      // x"y becomes ["x\"y"] and then "x\"y".
      const QByteArray array = QJsonDocument(QJsonArray{BstrToQString(plain.bstrVal)}).toJson(QJsonDocument::Compact);
      return QString::fromUtf8(array.mid(1, array.size() - 2));
    }
    case VT_EMPTY:
    case VT_NULL: return QStringLiteral("null");
    default: {
      // Other types, integers among them, take VariantChangeType's text; a type that cannot
      // convert gives null.
      if (SUCCEEDED(VariantChangeType(&plain, &plain, 0, VT_BSTR))) return BstrToQString(plain.bstrVal);
      return QStringLiteral("null");
    }
  }
}

}  // namespace tallyfox::host
