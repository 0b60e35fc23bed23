/*
 * Checks that a ConnectionPoints helper still delivers an event to every sink that was advised
 * when firing began. This holds even when a sink unadvises itself and others from inside its
 * handler. Source exposes the helper through IConnectionPointContainer. Sink records each DISPID
 * it is invoked with and answers a query for the event interface with its IDispatch pointer. After
 * the first event, later firing reaches no sink and the point has released its references to them.
 */
#include "platform/com/connection_points.h"
#include "platform/com/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tallyfox::com {
namespace {

constexpr IID kEvents = MakeGuid("3F7C1E60-8A41-4D0B-9C6E-2B5D7A1F4E90");

class Source final : public Object<IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    return points_.EnumConnectionPoints(points);
  }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    return points_.FindConnectionPoint(iid, point);
  }
  // Given this object and the one event IID kEvents, so the point for kEvents is the only one it
  // serves.
  ConnectionPoints points_{*this, {kEvents}};
};

// A sink that runs an action when it receives an event.
class Sink final : public Object<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    received.push_back(id);
    if (onEvent) {
      onEvent();
    }
    return S_OK;
  }

  std::vector<DISPID> received;
  std::function<void()> onEvent;

 protected:
  void* FindInterface(REFIID iid) override {
    // Mapping kEvents to the IDispatch base lets the sink be asked for the event interface; every
    // other IID goes to the base lookup.
    return iid == kEvents ? static_cast<IDispatch*>(this) : Object::FindInterface(iid);
  }
};

TEST(ConnectionPoints, SinksDisconnectedDuringAnEventStillReceiveIt) {
  const ComPtr<Source> source = MakeObject<Source>();
  ConnectionPoint& point = *source->points_.Point(kEvents);
  const ComPtr<Sink> first = MakeObject<Sink>();
  const ComPtr<Sink> second = MakeObject<Sink>();
  DWORD firstCookie = 0;
  DWORD secondCookie = 0;
  ASSERT_EQ(point.Advise(static_cast<IDispatch*>(first.Get()), &firstCookie), S_OK);
  ASSERT_EQ(point.Advise(static_cast<IDispatch*>(second.Get()), &secondCookie), S_OK);
  // The first sink's handler unadvises both sinks during event 201. The second sink must still
  // receive 201, and neither sink receives 202.
  first->onEvent = [&] {
    point.Unadvise(firstCookie);
    point.Unadvise(secondCookie);
  };
  source->points_.Fire(kEvents, 201);
  source->points_.Fire(kEvents, 202);
  EXPECT_EQ(first->received, std::vector<DISPID>{201});
  EXPECT_EQ(second->received, std::vector<DISPID>{201});
  EXPECT_FALSE(point.HasSinks());
  EXPECT_EQ(first->AddRef(), 2u);  // the point let its references go
  first->Release();
}

}  // namespace
}  // namespace tallyfox::com
