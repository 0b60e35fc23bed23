#pragma once
// The event sink of the tablet server: a dispatch object for the server's
// event interface that fires one of four notifications by the event's
// dispatch identifier (201 packet ready, 202 context opened, 203 context
// closed, 204 axes changed), inside the exception boundary.

#include "platform/com/object.h"

#include <functional>

namespace tallyfox {

class TWintabSink final : public com::Object<com::IDispatch> {
 public:
  using TNotify = std::function<void()>;

  TNotify OnPacketReceived;
  TNotify OnContextOpened;
  TNotify OnContextClosed;
  TNotify OnAxisChange;

  com::HRESULT GetTypeInfoCount(com::UINT* count) override;
  com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override;
  com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*) override;
  // Looks only at the identifier; always succeeds.
  com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
                      com::EXCEPINFO*, com::UINT*) override;

 protected:
  void* FindInterface(com::REFIID iid) override;
};

}  // namespace tallyfox
