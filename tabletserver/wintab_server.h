#pragma once
// The tablet server's COM object: IQuenbridge_Wintab over one tablet
// context (tablet_context.h), its events raised through the connection
// point of the event interface. Made by the class factory with the
// configured back end (backend_selection.h), or over a given context.

#include "platform/com/com_ptr.h"
#include "platform/com/server_registration.h"
#include "tabletserver/tablet_context.h"
#include "tabletserver/wintab_interface.h"

#include <memory>

namespace tallyfox::tablet {

com::ComPtr<IQuenbridge_Wintab> MakeWintabServer(std::unique_ptr<TabletContext> context);

extern const com::ClassRegistration kWintabRegistration;
// The class object for DllGetClassObject: its servers use the configured
// back end.
com::HRESULT ServeWintabClassObject(com::REFCLSID clsid, com::REFIID riid, void** object);

}  // namespace tallyfox::tablet
