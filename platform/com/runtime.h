#pragma once
// The apartment and class creation. A thread joins the single-threaded
// apartment with CoInitializeEx; classes are found through the registry
// store: HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32's default value is
// the path of the server library, which is loaded with dlopen (and kept
// loaded) and asked for the class object through its DllGetClassObject.
// HKEY_CLASSES_ROOT\<ProgID>\CLSID's default value gives the CLSID of a
// ProgID. Failures leave a description in the thread's error information.

#include "platform/com/com_types.h"
#include "platform/com/interfaces.h"

namespace tallyfox::com {

extern "C" {
// Only the single-threaded apartment is offered: COINIT_APARTMENTTHREADED
// (S_OK, then S_FALSE for each further call on the thread); a request for
// the multithreaded apartment is RPC_E_CHANGED_MODE once the thread is in
// the apartment, E_INVALIDARG otherwise.
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

// CLSCTX_INPROC_SERVER must be among `context`; REGDB_E_CLASSNOTREG when the
// class has no InprocServer32 library, CO_E_DLLNOTFOUND when it does not
// load, CO_E_ERRORINDLL when it has no DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);
// CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
}

// The signatures of a server library's exports.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

}  // namespace tallyfox::com
