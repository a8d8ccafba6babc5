#pragma once

#include <utility>

// Holds one reference on a COM-style object (AddRef/Release) and gives it back when it goes, so
// that an owner never calls Release by hand. How a reference comes in is said at the call site:
//   D3DRef<T> held(D3DRef<T>::kAdopt, fresh);   takes over a reference the caller already owns
//   D3DRef<T> shared(D3DRef<T>::kRetain, raw);  adds a reference of its own
//   device->CreateTexture(..., texture.Receive(), nullptr);   a call that hands out a new one
// Copies add a reference; moves pass it on. Not itself safe to share between threads (the
// objects' counts are).
template <typename T>
class D3DRef {
 public:
  enum Adopt { kAdopt };
  enum Retain { kRetain };

  D3DRef() = default;
  D3DRef(Adopt, T* object) : object_(object) {}
  D3DRef(Retain, T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  D3DRef(const D3DRef& other) : D3DRef(kRetain, other.object_) {}
  D3DRef(D3DRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  // A handle on a derived interface passes its reference to one on the base.
  template <typename U>
  D3DRef(D3DRef<U>&& other) noexcept : object_(other.Detach()) {}
  D3DRef& operator=(D3DRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~D3DRef() { Reset(); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Gives the reference back; the handle is then empty.
  void Reset() {
    if (T* object = std::exchange(object_, nullptr)) object->Release();
  }
  // Gives back what it held and returns the slot a Create or Get call fills with a new reference.
  T** Receive() {
    Reset();
    return &object_;
  }
  // Hands the reference to the caller (a Create call's out-parameter); the handle is then empty.
  T* Detach() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

template <typename T, typename U>
bool operator==(const D3DRef<T>& ref, const U* object) {
  return ref.Get() == object;
}
template <typename T, typename U>
bool operator!=(const D3DRef<T>& ref, const U* object) {
  return ref.Get() != object;
}
