/*
 * Runs IDispatch calls against a table of members. GetIDsOfNames maps a member name to its
 * identifier. Invoke picks the row by identifier and by whether the call is a property put, and
 * converts the caller's arguments, which arrive last first, into a CallValues block in declared
 * order. It then runs the row's call function on that block, copies in/out arguments back to the
 * caller and moves the result out. A failure from the member becomes DISP_E_EXCEPTION, with the
 * caller's EXCEPINFO filled from the thread's error object.
 */
#include "platform/com/dispatch_table.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"

#include <QStringView>

namespace tallyfox::com {
namespace {

bool IsPut(MemberKind kind) { return kind == MemberKind::PropertyPut; }

// The converted arguments of one call (declared order) and the result.
class CallValues {
 public:
  // One slot per declared argument plus one for the result; with two arguments the result is
  // values_[2]. Every slot is initialized so the destructor can clear all of them, however far the
  // call got.
  explicit CallValues(std::size_t count) : values_(count + 1) {
    for (VARIANT& value : values_) {
      VariantInit(&value);
    }
  }
  CallValues(const CallValues&) = delete;
  CallValues& operator=(const CallValues&) = delete;
  // Frees whatever each slot still owns, such as converted strings, interface references or a
  // result never handed out; slots whose contents were moved out were reset to empty first.
  ~CallValues() {
    for (VARIANT& value : values_) {
      VariantClear(&value);
    }
  }

  VARIANT* Data() { return values_.data(); }
  VARIANT& operator[](std::size_t index) { return values_[index]; }

 private:
  std::vector<VARIANT> values_;
};

// Converts one argument to its declared type.
HRESULT ConvertArgument(const VARIANT& argument, VARTYPE declared, VARIANT& value) {
  const VARTYPE base = declared & ~VT_BYREF;
  // An in/out argument passed by reference must point at the declared base type or at a VARIANT.
  // Declared VT_BYREF|VT_I4 takes VT_BYREF|VT_I4 or VT_BYREF|VT_VARIANT and refuses
  // VT_BYREF|VT_R8, while a plain VT_R8 is accepted and only converted.
  if ((declared & VT_BYREF) != 0 && (argument.vt & VT_BYREF) != 0 && argument.vt != (VT_BYREF | base) &&
      argument.vt != (VT_BYREF | VT_VARIANT)) {
    return DISP_E_TYPEMISMATCH;
  }
  return VariantChangeType(&value, &argument, 0, base);
}

// Stores the value a method left in an in/out argument's slot back where
// the caller's reference points; the slot is empty afterwards.
void WriteBack(VARIANT& argument, VARIANT& value) {
  if (argument.vt == (VT_BYREF | VT_VARIANT)) {
    VariantClear(argument.pvarVal);
    *argument.pvarVal = value;
    // Ownership has moved to the caller's VARIANT; resetting the slot stops CallValues from
    // clearing it a second time.
    VariantInit(&value);
    return;
  }
  switch (argument.vt & ~VT_BYREF) {
    case VT_I2: *argument.piVal = value.iVal; break;
    case VT_I4: *argument.plVal = value.lVal; break;
    case VT_I8: *argument.pllVal = value.llVal; break;
    case VT_UI4: *argument.pulVal = value.ulVal; break;
    case VT_R8: *argument.pdblVal = value.dblVal; break;
    case VT_BOOL: *argument.pboolVal = value.boolVal; break;
    case VT_BSTR:
      // The caller's old string or interface is released before it is replaced, since ownership of
      // the new value passes to the caller.
      SysFreeString(*argument.pbstrVal);
      *argument.pbstrVal = value.bstrVal;
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (*argument.ppunkVal != nullptr) {
        (*argument.ppunkVal)->Release();
      }
      *argument.ppunkVal = value.punkVal;
      break;
    default:
      // Other types are not written back; the slot keeps its value and CallValues clears it.
      return;
  }
  VariantInit(&value);
}

void FillException(EXCEPINFO* exception, HRESULT hr, const QString& defaultSource) {
  if (exception == nullptr) {
    // With no EXCEPINFO to receive it, the error object is cleared rather than left on the thread
    // for an unrelated later caller.
    SetErrorInfo(0, nullptr);
    return;
  }
  *exception = EXCEPINFO{};
  exception->scode = hr;
  ComPtr<IErrorInfo> info;
  QString source = defaultSource;
  QString description = HResultText(hr);
  // GetErrorInfo hands over and clears the thread's error object, so it is read only here. Any
  // text it leaves empty keeps the table's source or the HResultText description.
  if (GetErrorInfo(0, info.Out()) == S_OK) {
    Bstr text;
    if (SUCCEEDED(info->GetSource(text.Out())) && text.Length() > 0) {
      source = text.ToQString();
    }
    if (SUCCEEDED(info->GetDescription(text.Out())) && text.Length() > 0) {
      description = text.ToQString();
    }
    if (SUCCEEDED(info->GetHelpFile(text.Out())) && text.Length() > 0) {
      // Detached so that the EXCEPINFO owns the string, and the caller frees it with the other
      // EXCEPINFO strings.
      exception->bstrHelpFile = text.Detach();
    }
    info->GetHelpContext(&exception->dwHelpContext);
  }
  exception->bstrSource = AllocBstr(source);
  exception->bstrDescription = AllocBstr(description);
}

}  // namespace

DispatchTable::DispatchTable(QStringView source, std::initializer_list<DispatchMember> members)
    : source_(source.toString()), members_(members) {}

HRESULT DispatchTable::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const {
  if (riid != IID_NULL) {
    return DISP_E_UNKNOWNINTERFACE;
  }
  if (names == nullptr || ids == nullptr || count == 0) {
    return E_INVALIDARG;
  }
  HRESULT hr = S_OK;
  // Only the first name is a member name, matched case-insensitively; ids[0] is set even when
  // later names fail.
  ids[0] = DISPID_UNKNOWN;
  const QStringView name(names[0]);
  for (const DispatchMember& member : members_) {
    if (name.compare(QStringView(member.name), Qt::CaseInsensitive) == 0) {
      ids[0] = member.id;
      break;
    }
  }
  if (ids[0] == DISPID_UNKNOWN) {
    hr = DISP_E_UNKNOWNNAME;
  }
  // Argument names are not known.
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    // Any further name makes the whole call report DISP_E_UNKNOWNNAME, even though ids[0] was
    // found.
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

const DispatchMember* DispatchTable::Find(DISPID id, bool put) const {
  for (const DispatchMember& member : members_) {
    // A get and a put may share an identifier, as the Name property uses 2 for both. The put flag
    // decides between them, and any other kind answers both method and property-get calls.
    if (member.id == id && IsPut(member.kind) == put) {
      return &member;
    }
  }
  return nullptr;
}

HRESULT DispatchTable::Invoke(IDispatch* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* exception, UINT* argError) const {
  if (riid != IID_NULL) {
    return DISP_E_UNKNOWNINTERFACE;
  }
  if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr) ||
      (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr)) {
    return E_INVALIDARG;
  }
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (!put && (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) {
    return E_INVALIDARG;
  }
  const DispatchMember* member = Find(id, put);
  if (member == nullptr) {
    return DISP_E_MEMBERNOTFOUND;
  }
  const UINT allowedNamed = put ? 1 : 0;
  // Only a put may carry a named argument, and that argument must be DISPID_PROPERTYPUT, which
  // names the assigned value.
  if (params->cNamedArgs > allowedNamed ||
      (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
    return DISP_E_NONAMEDARGS;
  }
  const std::size_t count = member->params.size();
  if (params->cArgs != count) {
    return DISP_E_BADPARAMCOUNT;
  }

  CallValues values(count);
  for (std::size_t i = 0; i < count; ++i) {
    // rgvarg holds the arguments last first. With three arguments, declared argument 0 is
    // rgvarg[2], and the last declared argument (the value for a Put) is rgvarg[0]. argError
    // reports this rgvarg index.
    const UINT position = static_cast<UINT>(count - 1 - i);
    const HRESULT hr = ConvertArgument(params->rgvarg[position], member->params[i], values[i]);
    if (FAILED(hr)) {
      if (argError != nullptr) {
        *argError = position;
      }
      return hr;
    }
  }
  // The result slot is typed before the call so that the member writes its result through a
  // pointer into the matching field.
  values[count].vt = member->result;

  // Cleared so that FillException sees only an error object left by this call.
  SetErrorInfo(0, nullptr);
  HRESULT hr;
  try {
    hr = member->call(self, values.Data());
  } catch (...) {
    // A thrown failure becomes an HRESULT and an error object, so it is reported the same way as a
    // failing return.
    hr = ErrorFromCurrentException(source_);
  }
  if (FAILED(hr)) {
    FillException(exception, hr, source_);
    return DISP_E_EXCEPTION;
  }

  for (std::size_t i = 0; i < count; ++i) {
    VARIANT& argument = params->rgvarg[count - 1 - i];
    // Only an argument both declared and passed by reference is written back; a plain value given
    // for an in/out parameter stays read only.
    if ((member->params[i] & VT_BYREF) != 0 && (argument.vt & VT_BYREF) != 0) {
      WriteBack(argument, values[i]);
    }
  }
  if (result != nullptr && member->result != VT_EMPTY) {
    *result = values[count];
    // Reset after the move to *result so the destructor does not free what the caller now owns.
    VariantInit(&values[count]);
  }
  return S_OK;
}

}  // namespace tallyfox::com
