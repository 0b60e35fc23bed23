#pragma once
// A reference-counted COM object implementing the interfaces it derives
// from: QueryInterface answers each interface's IID and those of the
// interfaces it extends (IUnknown from the first interface, so the object's
// identity is one pointer). Objects live on the apartment's one thread.
//
//   class Counter final : public com::Object<ICounter, ISupportErrorInfo> { ... };
//   com::ComPtr<Counter> counter = com::MakeObject<Counter>();

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"

#include <type_traits>
#include <utility>

namespace tallyfox::com {

// Objects made with this helper that are alive in the process, and server
// locks; a server's DllCanUnloadNow answers S_OK only at 0.
LONG LiveObjects();

namespace detail {
void CountObjects(LONG change);

template <class I>
void* FindInChain(I* self, REFIID iid) {
  if (iid == I::iid) {
    return self;
  }
  if constexpr (!std::is_void_v<typename I::Base>) {
    return FindInChain<typename I::Base>(self, iid);
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <class... Interfaces>
class Object : public Interfaces... {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    *object = FindInterface(iid);
    if (*object == nullptr) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

 protected:
  Object() { detail::CountObjects(+1); }
  virtual ~Object() { detail::CountObjects(-1); }

  // The interface pointer that answers `iid`, null when none. An object that
  // answers further IIDs (an event interface it serves through IDispatch)
  // overrides this and asks Object's version for the rest.
  virtual void* FindInterface(REFIID iid) {
    void* found = nullptr;
    ((found = found != nullptr ? found : detail::FindInChain<Interfaces>(static_cast<Interfaces*>(this), iid)),
     ...);
    return found;
  }

 private:
  ULONG references_ = 0;
};

template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
  return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace tallyfox::com
