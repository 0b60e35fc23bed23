/*
 * Implements the control's COM object. Each instance builds the control form when it is
 * constructed. One expansion of the member table gives it a vtable override per row, which
 * forwards the row's parameters to the form operation named there, under the row's failure policy
 * and with the dispatch's source text for error info. Event connection queries go to a container
 * that knows only the event interface IID, and the class object is served under the shared
 * registration.
 */
#include "control/automation/tallyfox_control.h"

#include "control/automation/automation_dispatch.h"
#include "control/automation/control_process.h"
#include "control/automation/member_call.h"
#include "control/form/tallyfox_if.h"
#include "platform/com/class_factory.h"
#include "platform/com/connection_points.h"
#include "platform/com/object.h"

#include <memory>

namespace tallyfox {

const com::ClassRegistration kTallyfoxRegistration{kTallyfoxClsid, QString::fromUtf16(kTallyfoxProgId),
                                                   QStringLiteral("Tallyfox XL Control")};

namespace {

std::unique_ptr<TTallyfox_IF> CreateForm() {
  PrepareControlProcess();
  return std::make_unique<TTallyfox_IF>();
}

class TITallyfox_IF final : public com::Object<com::Dispatch<IITallyfox_IF, kAutomationDispatch>,
                                               com::IConnectionPointContainer, com::ISupportErrorInfo> {
 public:
  TITallyfox_IF() : form_(CreateForm()) {}

// The override's name gets get_ or put_ for properties, and in/out and result parameters arrive as
// pointers, matching the declarations of IITallyfox_IF.
#define TALLYFOX_FORWARD_MEMBER(id, kind, name, failure, operation, ...)                                 \
  HRESULT TALLYFOX_MEMBER_CPP_NAME(kind, name)(TALLYFOX_FOR_EACH(TALLYFOX_PARAM_DECL, __VA_ARGS__)) override { \
    return ForwardMember<&TTallyfox_IF::operation, kMemberFailure_##failure>(                           \
        *form_, kAutomationDispatch.Source() __VA_OPT__(, ) TALLYFOX_FOR_EACH(TALLYFOX_PARAM_NAME, __VA_ARGS__)); \
  }
  TALLYFOX_AUTOMATION_MEMBERS(TALLYFOX_FORWARD_MEMBER)
#undef TALLYFOX_FORWARD_MEMBER

  HRESULT EnumConnectionPoints(com::IEnumConnectionPoints** points) override {
    return points_.EnumConnectionPoints(points);
  }
  HRESULT FindConnectionPoint(com::REFIID eventIid, com::IConnectionPoint** point) override {
    return points_.FindConnectionPoint(eventIid, point);
  }
  HRESULT InterfaceSupportsErrorInfo(com::REFIID riid) override {
    // Error info is reported as supported only for IITallyfox_IF, whose forwarded members set it
    // on failure; any other IID gets S_FALSE.
    return riid == IITallyfox_IF::iid ? com::S_OK : com::S_FALSE;
  }

 private:
  std::unique_ptr<TTallyfox_IF> form_;
  com::ConnectionPoints points_{*this, {kTallyfoxEventsIid}};
};

}  // namespace

com::HRESULT ServeTallyfoxClassObject(com::REFCLSID clsid, com::REFIID riid, void** object) {
  return com::ServeClassObject<TITallyfox_IF>(kTallyfoxRegistration, clsid, riid, object);
}

}  // namespace tallyfox
