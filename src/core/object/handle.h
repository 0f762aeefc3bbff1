#pragma once

#include <cstddef>
#include <utility>

#include "vell/object.h"

namespace vell {

// Holds one reference to a language object, or Nil. T is any record that begins with the object
// header, whether it derives from RuntimeObject or has it as its first member.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}

  // Adds a reference of its own.
  explicit Handle(T* object) : mObject(object) { LockIfNotNil(object); }

  // Takes over a reference that the caller owns.
  static Handle Adopt(T* object) {
    Handle handle;
    handle.mObject = object;
    return handle;
  }

  Handle(const Handle& other) : Handle(other.mObject) {}
  Handle(Handle&& other) noexcept : mObject(other.Release()) {}

  // The old object is released last, since its destructor may read this handle.
  Handle& operator=(Handle other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }

  ~Handle() { UnlockIfNotNil(mObject); }

  T* Get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  bool operator==(const Handle&) const = default;

  // A new reference for the caller; the handle keeps its own.
  [[nodiscard]] T* Retain() const { return Handle(*this).Release(); }

  // Hands the handle's reference to the caller.
  [[nodiscard]] T* Release() { return std::exchange(mObject, nullptr); }

 private:
  static void LockIfNotNil(T* object) {
    if (object) RuntimeLockObject(reinterpret_cast<RuntimeObject*>(object));
  }

  static void UnlockIfNotNil(T* object) {
    if (object) RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(object));
  }

  T* mObject = nullptr;
};

using ObjectHandle = Handle<RuntimeObject>;

}  // namespace vell
