#pragma once
// The control as the add-in sees it: an IDispatch called by member name.
// Names are looked up once with GetIDsOfNames; arguments are given in the
// member's parameter order and handed to Invoke last one first. A failing
// call raises com::EOleError with the member's HRESULT (the one inside
// DISP_E_EXCEPTION) and the control's description.

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"
#include "platform/com/variant.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

namespace tallyfox::host {

enum class InvokeKind {
  MethodOrGet,  // a method, or a property get (with index arguments)
  Put,          // a property put: the last argument is the value
};

class ControlDispatch {
 public:
  explicit ControlDispatch(com::ComPtr<com::IDispatch> control);
  // Creates the control through CoCreateInstance by ProgID (the thread
  // must be in the apartment); raises com::EOleError.
  static ControlDispatch Create(const QString& progId);

  // `result` may be null; by-reference arguments are written back.
  void Invoke(const QString& name, InvokeKind kind, std::span<com::VARIANT> args, com::VARIANT* result);

  template <class... Args>
  void Call(const QString& name, const Args&... args) {
    Invoke(name, InvokeKind::MethodOrGet, Arguments(args...), nullptr);
  }
  template <class Value>
  void Put(const QString& name, const Value& value) {
    Invoke(name, InvokeKind::Put, Arguments(value), nullptr);
  }
  template <class... Args>
  QString Text(const QString& name, const Args&... args) {
    return As<QString>(name, args...);
  }
  template <class... Args>
  com::LONG Long(const QString& name, const Args&... args) {
    return As<com::LONG>(name, args...);
  }
  template <class... Args>
  bool Bool(const QString& name, const Args&... args) {
    return As<bool>(name, args...);
  }

 private:
  // The arguments as owned VARIANTs; a std::array of Variants is not
  // movable, so they live in a vector of a fixed size.
  template <class... Args>
  static std::vector<com::Variant> Arguments(const Args&... args) {
    std::vector<com::Variant> values(sizeof...(Args));
    std::size_t i = 0;
    (Assign(values[i++], args), ...);
    return values;
  }
  static void Assign(com::Variant& slot, com::LONG value);
  static void Assign(com::Variant& slot, double value);
  static void Assign(com::Variant& slot, bool value);
  static void Assign(com::Variant& slot, const QString& value);
  // By reference: the slot points at `value`.
  static void Assign(com::Variant& slot, com::VARIANT* value);

  void Invoke(const QString& name, InvokeKind kind, std::vector<com::Variant>&& args, com::VARIANT* result) {
    static_assert(sizeof(com::Variant) == sizeof(com::VARIANT));
    Invoke(name, kind, std::span<com::VARIANT>(static_cast<com::VARIANT*>(args.data()), args.size()), result);
  }

  template <class T, class... Args>
  T As(const QString& name, const Args&... args) {
    com::Variant result;
    Invoke(name, InvokeKind::MethodOrGet, Arguments(args...), &result);
    return Convert<T>(name, result);
  }
  template <class T>
  static T Convert(const QString& name, com::VARIANT& value);

  com::DISPID Id(const QString& name);

  com::ComPtr<com::IDispatch> control_;
  QHash<QString, com::DISPID> ids_;
};

// The text of a VARIANT's value in the script's form: integers and reals
// with '.', true/false, texts as JSON strings, null when empty.
QString VariantScriptText(const com::VARIANT& value);

}  // namespace tallyfox::host
