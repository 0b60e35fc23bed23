#pragma once
// The control's coclass ITallyfox_IF: TITallyfox_IF owns the control form
// TTallyfox_IF and turns every member of IITallyfox_IF into a call of the
// form's operation (member_call.h). It keeps no state of its own besides
// the form and the connection point of the (memberless) event interface.

#include "control/automation/automation_interface.h"
#include "platform/com/server_registration.h"

namespace tallyfox {

// CLSID, ProgID and description, as DllRegisterServer writes them.
extern const com::ClassRegistration kTallyfoxRegistration;

// The class object for DllGetClassObject. Creating an instance creates the
// control form (starting a widget application when the process runs none);
// it fails when the form cannot be created (the tablet server not
// registered).
com::HRESULT ServeTallyfoxClassObject(com::REFCLSID clsid, com::REFIID riid, void** object);

}  // namespace tallyfox
