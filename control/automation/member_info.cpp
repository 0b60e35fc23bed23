/*
 * Expands every row of TALLYFOX_AUTOMATION_MEMBERS into a compile-time MemberInfo array,
 * stringizing names, operations and parameter fields, and returns it as a span in row order.
 */
#include "control/automation/member_info.h"

#include "control/automation/automation_members.h"

namespace tallyfox {
namespace {

template <class... Params>
constexpr MemberInfo MakeMember(com::DISPID id, MemberKind kind, std::string_view name, MemberFailure failure,
                                std::string_view operation, Params... params) {
  return {id, kind, name, failure, operation, {params...}, sizeof...(params)};
}

#define TALLYFOX_PARAM_INFO(direction, type, name) MemberParam{ParamDirection::direction, #type, #name}
// Each expansion ends in a comma so the rows join into one array initializer; __VA_OPT__ adds the
// comma before the parameters only when a row has any.
#define TALLYFOX_MEMBER_INFO(id, kind, name, failure, operation, ...)                  \
  MakeMember(id, MemberKind::kind, #name, kMemberFailure_##failure, #operation __VA_OPT__(, ) \
                 TALLYFOX_FOR_EACH(TALLYFOX_PARAM_INFO, __VA_ARGS__)),

constexpr MemberInfo kMembers[] = {TALLYFOX_AUTOMATION_MEMBERS(TALLYFOX_MEMBER_INFO)};

}  // namespace

std::span<const MemberInfo> AutomationMembers() { return kMembers; }

}  // namespace tallyfox
