#pragma once
// The class object of an in-process server's coclass T (default
// constructible, made with MakeObject), and the answer of its library's
// DllGetClassObject:
//
//   extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
//     return com::ServeClassObject<Counter>(kCounterClass, clsid, riid, object);
//   }
//
// A failure thrown while creating T becomes the failing result of
// CreateInstance with its message as error description and the ProgID as
// source.

#include "platform/com/error_info.h"
#include "platform/com/object.h"
#include "platform/com/server_registration.h"

namespace tallyfox::com {

template <class T>
class ClassFactory final : public Object<IClassFactory> {
 public:
  explicit ClassFactory(QString source) : source_(std::move(source)) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
      return CLASS_E_NOAGGREGATION;
    }
    ComPtr<T> instance;
    const HRESULT hr = SafeCall(source_, [&] { instance = MakeObject<T>(); });
    return FAILED(hr) ? hr : instance->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    detail::CountObjects(lock ? +1 : -1);
    return S_OK;
  }

 private:
  QString source_;
};

template <class T>
HRESULT ServeClassObject(const ClassRegistration& registration, REFCLSID clsid, REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  if (clsid != registration.clsid) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return MakeObject<ClassFactory<T>>(registration.progId)->QueryInterface(riid, object);
}

}  // namespace tallyfox::com
