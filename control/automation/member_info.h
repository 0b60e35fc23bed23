#pragma once
// The member table as data: what the type-library text is written from and
// what a client can check the interface against.

#include "platform/com/com_types.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tallyfox {

enum class MemberKind { Method, Function, Get, Put };
enum class ParamDirection { In, InOut, Retval };

struct MemberParam {
  ParamDirection direction;
  std::string_view type;  // BSTR, VARIANT_BOOL, LONG, double or OLE_COLOR
  std::string_view name;
};

struct MemberFailure {
  bool shown;       // caught and shown in a message box; the member succeeds
  int helpContext;  // of the message box
};

// The values of the table's failure column.
inline constexpr MemberFailure kMemberFailure_Raises{false, 0};
inline constexpr MemberFailure kMemberFailure_Shows{true, 0};
inline constexpr MemberFailure kMemberFailure_ShowsTakeoffHelp{true, 376};

struct MemberInfo {
  com::DISPID id;
  MemberKind kind;
  std::string_view name;
  MemberFailure failure;
  std::string_view operation;  // the control form's operation
  std::array<MemberParam, 7> params;
  std::size_t paramCount;

  std::span<const MemberParam> Params() const { return {params.data(), paramCount}; }
};

// The members in vtable order.
std::span<const MemberInfo> AutomationMembers();

}  // namespace tallyfox
