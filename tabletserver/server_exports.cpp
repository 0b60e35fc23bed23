// The exports of the tablet server library: the class object of ProgID
// quenbridge_wintab.quenbridge_wintab and its registration.

#include "platform/com/object.h"
#include "tabletserver/wintab_server.h"

using namespace tallyfox::com;
using tallyfox::tablet::kWintabRegistration;

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return tallyfox::tablet::ServeWintabClassObject(clsid, riid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return LiveObjects() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  return RegisterInprocServer(kWintabRegistration, LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HRESULT DllUnregisterServer() {
  return UnregisterInprocServer(kWintabRegistration, LibraryPathOf(reinterpret_cast<const void*>(&DllUnregisterServer)));
}
