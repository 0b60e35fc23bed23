// The exports of the control library TallyfoxXL.ocx: the class object of
// TallyfoxXL.ITallyfox_IF and its registration in the registry store.

#include "control/automation/tallyfox_control.h"
#include "platform/com/object.h"

using namespace tallyfox::com;
using tallyfox::kTallyfoxRegistration;

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return tallyfox::ServeTallyfoxClassObject(clsid, riid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return LiveObjects() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  return RegisterInprocServer(kTallyfoxRegistration,
                              LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HRESULT DllUnregisterServer() {
  return UnregisterInprocServer(kTallyfoxRegistration, LibraryPathOf(reinterpret_cast<const void*>(&DllUnregisterServer)));
}

// Registers (install) or unregisters the control; the command line is not
// used.
extern "C" HRESULT DllInstall(BOOL install, LPCOLESTR) {
  return install ? DllRegisterServer() : DllUnregisterServer();
}
