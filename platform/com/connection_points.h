#pragma once
// Outgoing event interfaces: one connection point per event IID, owned by
// the object that raises the events (its connection-point container). Each
// point keeps its sinks by cookie and raises an event by calling the sinks'
// IDispatch::Invoke with the event's dispatch identifier.
//
//   class Tablet final : public com::Object<com::Dispatch<ITablet, kMembers>, IConnectionPointContainer> {
//     com::ConnectionPoints points_{*this, {kTabletEventsIid}};
//     HRESULT EnumConnectionPoints(IEnumConnectionPoints** e) override { return points_.EnumConnectionPoints(e); }
//     HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** p) override { return points_.FindConnectionPoint(iid, p); }
//     ... points_.Fire(kTabletEventsIid, 201);
//   };

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace tallyfox::com {

// One connection point. It lives inside its container and shares the
// container's reference count.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer& container, const IID& eventIid);
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;
  ~ConnectionPoint();

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetConnectionInterface(IID* eventIid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  // The sink must answer the event IID; cookies start at 1.
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IEnumConnections** connections) override;

  const IID& EventIid() const { return eventIid_; }
  bool HasSinks() const { return !sinks_.empty(); }
  // Calls every sink connected when the event starts (a sink that
  // disconnects another during the call does not stop it being called);
  // the sinks' results are ignored.
  void Fire(DISPID id, DISPPARAMS* params = nullptr);

 private:
  struct Sink {
    DWORD cookie;
    ComPtr<IDispatch> dispatch;
  };

  IConnectionPointContainer& container_;
  IID eventIid_;
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
};

// The connection points of one container, for its two methods.
class ConnectionPoints {
 public:
  ConnectionPoints(IConnectionPointContainer& container, std::initializer_list<IID> eventIids);

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points);
  HRESULT FindConnectionPoint(REFIID eventIid, IConnectionPoint** point);
  // The point of a served event IID (null for another IID).
  ConnectionPoint* Point(REFIID eventIid);
  void Fire(REFIID eventIid, DISPID id, DISPPARAMS* params = nullptr);

 private:
  std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace tallyfox::com
