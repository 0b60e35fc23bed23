#pragma once
// The running-object table of the process: objects made available by
// CLSID for GetActiveObject.

#include "platform/com/com_types.h"
#include "platform/com/interfaces.h"

namespace tallyfox::com {

inline constexpr DWORD ACTIVEOBJECT_STRONG = 0x0;  // the table holds a reference
inline constexpr DWORD ACTIVEOBJECT_WEAK = 0x1;    // the object revokes itself before it goes

extern "C" {
HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration);
HRESULT RevokeActiveObject(DWORD registration, void* reserved);
// The object registered first for the CLSID; MK_E_UNAVAILABLE when none.
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);
}

}  // namespace tallyfox::com
