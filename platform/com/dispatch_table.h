#pragma once
// A table-driven IDispatch for a dual interface: each row binds a dispatch
// identifier and a name to a method of the interface's vtable, and Invoke
// converts the arguments to the method's parameter types, calls it and
// hands back the result and the by-reference arguments.
//
//   const com::DispatchTable kCounterMembers(u"Tally.Counter", {
//       com::Function<&ICounter::Add>(1, u"Add"),       // HRESULT Add(LONG, double*, LONG* result)
//       com::Get<&ICounter::get_Name>(2, u"Name"),      // HRESULT get_Name(BSTR* result)
//       com::Put<&ICounter::put_Name>(2, u"Name"),      // HRESULT put_Name(BSTR value)
//       com::Method<&ICounter::Reset>(3, u"Reset"),     // HRESULT Reset()
//   });
//   class Counter final : public com::Object<com::Dispatch<ICounter, kCounterMembers>> { ... };
//
// Parameter types: LONG (VT_I4), std::int16_t (VT_I2), std::int64_t
// (VT_I8), ULONG (VT_UI4), double (VT_R8), VARIANT_BOOL (VT_BOOL), BSTR,
// IDispatch*, IUnknown*; a pointer to one of them is an in/out argument
// (VT_BYREF). A Function or Get returns its result through its last
// pointer parameter; a Put takes the assigned value as its last parameter
// (after any index arguments).
//
// Invoke rules: arguments arrive last one first; the put value is the named
// argument DISPID_PROPERTYPUT; other named arguments are refused
// (DISP_E_NONAMEDARGS); the argument count must match (DISP_E_BADPARAMCOUNT);
// a value converts with VariantChangeType (failure: its code, with the
// argument's index in `argError`); an in/out argument accepts VT_BYREF of
// its own type or of VT_VARIANT (both written back) or a plain value (read
// only). A failing method result, or a failure thrown by the method,
// returns DISP_E_EXCEPTION with EXCEPINFO filled from the thread's error
// information (scode = the method's HRESULT; source = the table's source
// when the error names none).

#include "platform/com/interfaces.h"
#include "platform/com/variant.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tallyfox::com {

enum class MemberKind { Method, Function, PropertyGet, PropertyPut };

struct DispatchMember {
  DISPID id;
  std::u16string_view name;
  MemberKind kind;
  std::span<const VARTYPE> params;  // the arguments' declared types, in order
  VARTYPE result;                   // VT_EMPTY when the member returns nothing
  // Calls the method with the converted arguments in `values`, followed by
  // the result slot when there is a result.
  HRESULT (*call)(IDispatch* self, VARIANT* values);
};

class DispatchTable {
 public:
  DispatchTable(QStringView source, std::initializer_list<DispatchMember> members);

  const QString& Source() const { return source_; }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const;
  HRESULT Invoke(IDispatch* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) const;

 private:
  const DispatchMember* Find(DISPID id, bool put) const;

  QString source_;
  std::vector<DispatchMember> members_;
};

// Implements IDispatch of the dual interface I from a table; stands for I
// in an Object's interface list.
template <class I, const DispatchTable& Table>
class Dispatch : public I {
 public:
  static constexpr IID iid = I::iid;
  using Base = typename I::Base;

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) {
      return E_POINTER;
    }
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) {
      *info = nullptr;
    }
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return Table.GetIDsOfNames(riid, names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    return Table.Invoke(this, id, riid, flags, params, result, exception, argError);
  }

 protected:
  ~Dispatch() = default;
};

namespace detail {

template <class T>
struct VarTraits;
template <>
struct VarTraits<std::int16_t> {
  static constexpr VARTYPE vt = VT_I2;
  static std::int16_t& Of(VARIANT& v) { return v.iVal; }
};
template <>
struct VarTraits<LONG> {
  static constexpr VARTYPE vt = VT_I4;
  static LONG& Of(VARIANT& v) { return v.lVal; }
};
template <>
struct VarTraits<std::int64_t> {
  static constexpr VARTYPE vt = VT_I8;
  static std::int64_t& Of(VARIANT& v) { return v.llVal; }
};
template <>
struct VarTraits<ULONG> {
  static constexpr VARTYPE vt = VT_UI4;
  static ULONG& Of(VARIANT& v) { return v.ulVal; }
};
template <>
struct VarTraits<double> {
  static constexpr VARTYPE vt = VT_R8;
  static double& Of(VARIANT& v) { return v.dblVal; }
};
template <>
struct VarTraits<VARIANT_BOOL> {
  static constexpr VARTYPE vt = VT_BOOL;
  static VARIANT_BOOL& Of(VARIANT& v) { return v.boolVal; }
};
template <>
struct VarTraits<BSTR> {
  static constexpr VARTYPE vt = VT_BSTR;
  static BSTR& Of(VARIANT& v) { return v.bstrVal; }
};
template <>
struct VarTraits<IDispatch*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static IDispatch*& Of(VARIANT& v) { return v.pdispVal; }
};
template <>
struct VarTraits<IUnknown*> {
  static constexpr VARTYPE vt = VT_UNKNOWN;
  static IUnknown*& Of(VARIANT& v) { return v.punkVal; }
};

template <class T>
concept ByValue = requires { VarTraits<T>::vt; };
template <class T>
concept ByReference = !ByValue<T> && std::is_pointer_v<T> && ByValue<std::remove_pointer_t<T>>;

template <class P>
  requires ByValue<P> || ByReference<P>
constexpr VARTYPE kParamType = [] {
  if constexpr (ByValue<P>) {
    return VarTraits<P>::vt;
  } else {
    return static_cast<VARTYPE>(VT_BYREF | VarTraits<std::remove_pointer_t<P>>::vt);
  }
}();

template <class P>
P ValueArgument(VARIANT& slot) {
  if constexpr (ByValue<P>) {
    return VarTraits<P>::Of(slot);
  } else {
    return &VarTraits<std::remove_pointer_t<P>>::Of(slot);
  }
}

template <class F>
struct Signature;
template <class I, class... A>
struct Signature<HRESULT (I::*)(A...)> {
  using Interface = I;
  using Params = std::tuple<A...>;
  static constexpr std::size_t count = sizeof...(A);
};

template <auto M, std::size_t... N>
HRESULT CallWithValues(IDispatch* self, VARIANT* values, std::index_sequence<N...>) {
  using S = Signature<decltype(M)>;
  auto* object = static_cast<typename S::Interface*>(self);
  return (object->*M)(ValueArgument<std::tuple_element_t<N, typename S::Params>>(values[N])...);
}

template <auto M>
HRESULT CallMember(IDispatch* self, VARIANT* values) {
  return CallWithValues<M>(self, values, std::make_index_sequence<Signature<decltype(M)>::count>{});
}

template <auto M, MemberKind Kind>
struct Binding {
  using S = Signature<decltype(M)>;
  static constexpr bool kHasResult = Kind == MemberKind::Function || Kind == MemberKind::PropertyGet;
  static_assert(!kHasResult || S::count > 0, "a member with a result needs a result parameter");
  static constexpr std::size_t kArgCount = S::count - (kHasResult ? 1 : 0);
  static constexpr auto kParams = []<std::size_t... N>(std::index_sequence<N...>) {
    return std::array<VARTYPE, sizeof...(N)>{kParamType<std::tuple_element_t<N, typename S::Params>>...};
  }(std::make_index_sequence<kArgCount>{});
  static constexpr VARTYPE kResult = [] {
    if constexpr (kHasResult) {
      using R = std::tuple_element_t<S::count - 1, typename S::Params>;
      static_assert(ByReference<R>, "the result parameter must be a pointer");
      return VarTraits<std::remove_pointer_t<R>>::vt;
    } else {
      return VARTYPE{VT_EMPTY};
    }
  }();

  static constexpr DispatchMember Row(DISPID id, std::u16string_view name) {
    return {id, name, Kind, kParams, kResult, &CallMember<M>};
  }
};

}  // namespace detail

template <auto M>
constexpr DispatchMember Method(DISPID id, std::u16string_view name) {
  return detail::Binding<M, MemberKind::Method>::Row(id, name);
}
template <auto M>
constexpr DispatchMember Function(DISPID id, std::u16string_view name) {
  return detail::Binding<M, MemberKind::Function>::Row(id, name);
}
template <auto M>
constexpr DispatchMember Get(DISPID id, std::u16string_view name) {
  return detail::Binding<M, MemberKind::PropertyGet>::Row(id, name);
}
template <auto M>
constexpr DispatchMember Put(DISPID id, std::u16string_view name) {
  return detail::Binding<M, MemberKind::PropertyPut>::Row(id, name);
}

}  // namespace tallyfox::com
