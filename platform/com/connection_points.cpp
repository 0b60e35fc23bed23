/*
 * Implements event connection points. Each ConnectionPoint keeps the sinks advised for one event
 * IID as cookie and IDispatch pairs, and raises an event by calling Invoke on every one of them.
 * ConnectionPoints owns one point per IID given to its constructor and answers a container's
 * lookup by IID. A point has no reference count of its own: AddRef and Release go to the
 * container, so a pointer handed out by FindConnectionPoint keeps the whole container alive.
 */
#include "platform/com/connection_points.h"

#include <algorithm>

namespace tallyfox::com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer& container, const IID& eventIid)
    : container_(container), eventIid_(eventIid) {}

ConnectionPoint::~ConnectionPoint() = default;

// Answers only IUnknown and IConnectionPoint, and the reference it takes is counted on the
// container.
HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  if (riid != IUnknown::iid && riid != IConnectionPoint::iid) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

ULONG ConnectionPoint::AddRef() { return container_.AddRef(); }

ULONG ConnectionPoint::Release() { return container_.Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* eventIid) {
  if (eventIid == nullptr) {
    return E_POINTER;
  }
  *eventIid = eventIid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) {
    return E_POINTER;
  }
  // The reference is taken on the container before the container is handed out, and the caller
  // releases it.
  container_.AddRef();
  *container = &container_;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  // Zeroed first so that every failing path below leaves the caller a cookie of 0, a value no
  // connection is given.
  if (cookie != nullptr) {
    *cookie = 0;
  }
  if (sink == nullptr || cookie == nullptr) {
    return E_POINTER;
  }
  ComPtr<IDispatch> dispatch;
  // The sink is kept by the interface it returns for the event IID; a sink without it is refused
  // before a cookie is used up.
  if (FAILED(sink->QueryInterface(eventIid_, dispatch.OutVoid())) || !dispatch) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, std::move(dispatch)});
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  // Linear search; an unknown or already removed cookie gives CONNECT_E_NOCONNECTION.
  const auto found =
      std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& sink) { return sink.cookie == cookie; });
  if (found == sinks_.end()) {
    return CONNECT_E_NOCONNECTION;
  }
  // Out of the list before the sink is released: its release may call back.
  ComPtr<IDispatch> released = std::move(found->dispatch);
  sinks_.erase(found);
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections != nullptr) {
    *connections = nullptr;
  }
  return E_NOTIMPL;
}

void ConnectionPoint::Fire(DISPID id, DISPPARAMS* params) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Copies the sink pointers, each holding a reference, so a sink that advises or unadvises during
  // Invoke can change sinks_ without breaking this loop or freeing a target still to be called.
  std::vector<ComPtr<IDispatch>> targets;
  targets.reserve(sinks_.size());
  for (const Sink& sink : sinks_) {
    targets.push_back(sink.dispatch);
  }
  for (const ComPtr<IDispatch>& target : targets) {
    // A null params becomes the empty DISPPARAMS, because DispatchTable::Invoke refuses null
    // params with E_INVALIDARG.
    target->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, params != nullptr ? params : &none, nullptr, nullptr, nullptr);
  }
}

ConnectionPoints::ConnectionPoints(IConnectionPointContainer& container, std::initializer_list<IID> eventIids) {
  for (const IID& eventIid : eventIids) {
    // Creates one point per listed IID; if an IID is listed twice, Point finds only the first.
    points_.push_back(std::make_unique<ConnectionPoint>(container, eventIid));
  }
}

HRESULT ConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points != nullptr) {
    *points = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT ConnectionPoints::FindConnectionPoint(REFIID eventIid, IConnectionPoint** point) {
  if (point == nullptr) {
    return E_POINTER;
  }
  *point = Point(eventIid);
  if (*point == nullptr) {
    return CONNECT_E_NOCONNECTION;
  }
  (*point)->AddRef();
  return S_OK;
}

ConnectionPoint* ConnectionPoints::Point(REFIID eventIid) {
  for (const auto& point : points_) {
    if (point->EventIid() == eventIid) {
      return point.get();
    }
  }
  return nullptr;
}

void ConnectionPoints::Fire(REFIID eventIid, DISPID id, DISPPARAMS* params) {
  if (ConnectionPoint* point = Point(eventIid)) {
    point->Fire(id, params);
  }
}

}  // namespace tallyfox::com
