/*
 * Implements the sink's IDispatch for the tablet server. It reports no type information and
 * resolves no names, and Invoke only picks a notification by dispatch identifier. COM asks for the
 * sink through FindInterface, which answers the server's event interface with this object.
 */
#include "takeoff/tablet/wintab_sink.h"

#include "platform/ui/exception_boundary.h"
#include "tabletserver/wintab_interface.h"

namespace tallyfox {

using namespace com;

HRESULT TWintabSink::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TWintabSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  // The out pointer is cleared before the failure is returned, as COM expects.
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT TWintabSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT TWintabSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  // Any other identifier, or an event with no handler, is ignored, and the call still returns
  // S_OK.
  const TNotify* event = id == 201   ? &OnPacketReceived
                         : id == 202 ? &OnContextOpened
                         : id == 203 ? &OnContextClosed
                         : id == 204 ? &OnAxisChange
                                     : nullptr;
  if (event != nullptr && *event) {
    const TNotify handler = *event;  // a copy: the handler may reassign the event
    ui::Guarded(handler);
  }
  return S_OK;
}

void* TWintabSink::FindInterface(REFIID iid) {
  // The server's event interface is answered with this object's IDispatch; anything else goes to
  // the base.
  if (iid == tablet::kWintabEventsIid) return static_cast<IDispatch*>(this);
  return Object::FindInterface(iid);
}

}  // namespace tallyfox
