#pragma once
// The wrapper's conversions between an automation member and the control
// form's operation it forwards to, the same for every member:
// - a BSTR argument is passed as a QString; an in/out BSTR is handed back
//   (the caller's text freed and replaced) only when the operation changed
//   it; a string result becomes a new BSTR, empty but never null;
// - a VARIANT_BOOL argument is true when it is not 0; a Boolean result is
//   -1 or 0; an in/out Boolean is written back only when its truth changed;
// - long, double and OLE_COLOR pass unchanged;
// - in/out arguments are written back only when the operation returns;
// - a failure that escapes the operation becomes the member's failing
//   HRESULT (E_UNEXPECTED unless it carries an OLE code of its own) with its
//   message as error description and the ProgID as source; for a member
//   that shows its failures, a failure without an OLE code of its own is
//   shown in an error box with OK instead, the member succeeds and a long
//   result is 3.

#include "control/automation/member_info.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"

#include <QString>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tallyfox {
namespace member_call {

// Raises E_POINTER for a null pointer argument.
void RequirePointer(const void* pointer);
// Shows the failure being handled in an error box with `helpContext`.
void ShowCurrentFailure(int helpContext) noexcept;

// One automation argument in the form the operation takes it.
template <class A>
class Argument {
 public:
  explicit Argument(A value) : value_(value) {}
  A& Value() { return value_; }
  void WriteBack() {}

 private:
  A value_;
};

template <>
class Argument<com::BSTR> {
 public:
  explicit Argument(com::BSTR value) : value_(com::BstrToQString(value)) {}
  QString& Value() { return value_; }
  void WriteBack() {}

 private:
  QString value_;
};

template <>
class Argument<com::VARIANT_BOOL> {
 public:
  explicit Argument(com::VARIANT_BOOL value) : value_(value != com::VARIANT_FALSE) {}
  bool& Value() { return value_; }
  void WriteBack() {}

 private:
  bool value_;
};

template <class A>
class Argument<A*> {
 public:
  explicit Argument(A* slot) : slot_((RequirePointer(slot), slot)), value_(*slot) {}
  A& Value() { return value_; }
  void WriteBack() { *slot_ = value_; }

 private:
  A* slot_;
  A value_;
};

template <>
class Argument<com::BSTR*> {
 public:
  explicit Argument(com::BSTR* slot)
      : slot_((RequirePointer(slot), slot)), original_(com::BstrToQString(*slot)), value_(original_) {}
  QString& Value() { return value_; }
  void WriteBack() {
    if (value_ != original_) {
      com::SysFreeString(*slot_);
      *slot_ = com::AllocBstr(value_);
    }
  }

 private:
  com::BSTR* slot_;
  QString original_;
  QString value_;
};

template <>
class Argument<com::VARIANT_BOOL*> {
 public:
  explicit Argument(com::VARIANT_BOOL* slot) : slot_((RequirePointer(slot), slot)), value_(*slot != com::VARIANT_FALSE) {}
  bool& Value() { return value_; }
  void WriteBack() {
    if (value_ != (*slot_ != com::VARIANT_FALSE)) {
      *slot_ = com::ToVariantBool(value_);
    }
  }

 private:
  com::VARIANT_BOOL* slot_;
  bool value_;
};

// The operation's result stored in the member's result slot.
template <class R, class V>
void StoreResult(R* slot, V&& value) {
  if constexpr (std::is_same_v<R, com::BSTR>) {
    *slot = com::AllocBstr(QString(std::forward<V>(value)));
  } else if constexpr (std::is_same_v<R, com::VARIANT_BOOL>) {
    *slot = com::ToVariantBool(static_cast<bool>(value));
  } else {
    *slot = static_cast<R>(value);
  }
}

template <class T>
struct OperationTraits;
template <class R, class F, class... P>
struct OperationTraits<R (F::*)(P...)> {
  static constexpr std::size_t arity = sizeof...(P);
  static constexpr bool hasResult = !std::is_void_v<R>;
};
template <class R, class F, class... P>
struct OperationTraits<R (F::*)(P...) const> : OperationTraits<R (F::*)(P...)> {};
// A value the form keeps as a field.
template <class T, class F>
  requires(!std::is_function_v<T>)
struct OperationTraits<T F::*> {
  static constexpr std::size_t arity = 0;
  static constexpr bool hasResult = true;
};

template <auto Operation, class Form, class Arguments, std::size_t... I>
decltype(auto) CallOperation(Form& form, Arguments& arguments, std::index_sequence<I...>) {
  if constexpr (std::is_member_object_pointer_v<decltype(Operation)>) {
    return (form.*Operation);
  } else {
    return (form.*Operation)(std::get<I>(arguments).Value()...);
  }
}

template <auto Operation, class Form, class... A, std::size_t... I>
void Forward(Form& form, std::tuple<A...>& arguments, std::index_sequence<I...> operands) {
  using Traits = OperationTraits<decltype(Operation)>;
  std::tuple<Argument<std::tuple_element_t<I, std::tuple<A...>>>...> converted(std::get<I>(arguments)...);
  if constexpr (Traits::hasResult) {
    auto* slot = std::get<sizeof...(A) - 1>(arguments);
    RequirePointer(slot);
    StoreResult(slot, CallOperation<Operation>(form, converted, operands));
  } else {
    CallOperation<Operation>(form, converted, operands);
  }
  (std::get<I>(converted).WriteBack(), ...);
}

template <class Slot>
void StoreFailureResult(Slot* slot) {
  if constexpr (std::is_same_v<Slot, com::LONG>) {
    if (slot != nullptr) {
      *slot = 3;
    }
  }
}

}  // namespace member_call

// Calls `Operation` of `form` with the member's arguments `args` (the
// result slot last when the operation has a result) and answers the
// member's HRESULT.
template <auto Operation, MemberFailure Failure, class Form, class... A>
com::HRESULT ForwardMember(Form& form, const QString& source, A... args) noexcept {
  using Traits = member_call::OperationTraits<decltype(Operation)>;
  static_assert(sizeof...(A) == Traits::arity + (Traits::hasResult ? 1 : 0),
                "the member's parameters do not match the operation's");
  std::tuple<A...> arguments(args...);
  if constexpr (Traits::hasResult) {
    // An out argument is empty until the operation has returned.
    using Slot = std::remove_pointer_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
    if (auto* slot = std::get<sizeof...(A) - 1>(arguments); slot != nullptr) {
      *slot = Slot{};
    }
  }
  return com::SafeCall(source, [&] {
    const auto forward = [&] {
      member_call::Forward<Operation>(form, arguments, std::make_index_sequence<Traits::arity>{});
    };
    if constexpr (Failure.shown) {
      try {
        forward();
      } catch (const com::EOleError&) {
        throw;  // a code of its own is for the caller (E_NOTIMPL: not in this build)
      } catch (...) {
        member_call::ShowCurrentFailure(Failure.helpContext);
        if constexpr (Traits::hasResult) {
          member_call::StoreFailureResult(std::get<sizeof...(A) - 1>(arguments));
        }
      }
    } else {
      forward();
    }
  });
}

}  // namespace tallyfox
