/*
 * Expands the member table into one dispatch row per member, binding its DISPID and name to the
 * interface method.
 */
#include "control/automation/automation_dispatch.h"

#include "control/automation/automation_interface.h"

namespace tallyfox {

#define TALLYFOX_DISPATCH_ROW(id, kind, name, failure, operation, ...) \
  com::kind<&IITallyfox_IF::TALLYFOX_MEMBER_CPP_NAME(kind, name)>(id, u"" #name),

const com::DispatchTable kAutomationDispatch(kTallyfoxProgId, {TALLYFOX_AUTOMATION_MEMBERS(TALLYFOX_DISPATCH_ROW)});

}  // namespace tallyfox
