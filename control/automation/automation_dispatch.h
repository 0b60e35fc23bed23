#pragma once
// IDispatch of IITallyfox_IF: the member table's DISPIDs and names bound to
// the interface's vtable methods, with the ProgID as the error source.

#include "platform/com/dispatch_table.h"

namespace tallyfox {

extern const com::DispatchTable kAutomationDispatch;

}  // namespace tallyfox
