#pragma once
// A counted reference to an interface: AddRef on copy, Release on drop.

#include "platform/com/interfaces.h"

#include <utility>

namespace tallyfox::com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to `pointer`.
  explicit ComPtr(T* pointer) : pointer_(pointer) {
    if (pointer_ != nullptr) {
      pointer_->AddRef();
    }
  }
  ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
  ComPtr(ComPtr&& other) noexcept : pointer_(other.Detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Adopts a reference the caller already holds.
  static ComPtr Adopt(T* pointer) {
    ComPtr result;
    result.pointer_ = pointer;
    return result;
  }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  void Reset() {
    if (T* old = std::exchange(pointer_, nullptr)) {
      old->Release();
    }
  }
  T* Detach() { return std::exchange(pointer_, nullptr); }
  // Drops the reference held and gives the slot for an out parameter.
  T** Out() {
    Reset();
    return &pointer_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

  // The object's interface U, empty when it has none.
  template <class U>
  ComPtr<U> Query() const {
    ComPtr<U> result;
    if (pointer_ != nullptr) {
      pointer_->QueryInterface(U::iid, result.OutVoid());
    }
    return result;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }

 private:
  T* pointer_ = nullptr;
};

// Hands a reference to an out parameter (null when `pointer` is empty).
template <class T>
HRESULT CopyTo(const ComPtr<T>& pointer, T** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = ComPtr<T>(pointer).Detach();
  return S_OK;
}

}  // namespace tallyfox::com
