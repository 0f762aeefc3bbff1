#pragma once

#include <glib-object.h>

#include <utility>

namespace vell {

// Owns one reference to a GObject (a widget, a pixbuf, a style provider), or nothing.
template <typename T = GObject>
class GObjectRef {
 public:
  GObjectRef() = default;
  GObjectRef(GObjectRef&& other) noexcept : mObject(other.Release()) {}
  ~GObjectRef() { Reset(); }

  GObjectRef& operator=(GObjectRef&& other) noexcept {
    GObjectRef previous(std::move(other));
    std::swap(mObject, previous.mObject);
    return *this;
  }

  // Takes over the caller's reference.
  static GObjectRef Adopt(T* object) { return GObjectRef(object); }

  // Adds a reference of its own.
  static GObjectRef Retain(T* object) {
    if (object) g_object_ref(object);
    return GObjectRef(object);
  }

  // The same for a new widget, whose floating reference it takes over.
  static GObjectRef Sink(T* object) {
    if (object) g_object_ref_sink(object);
    return GObjectRef(object);
  }

  T* Get() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }

  // Hands the reference to the caller.
  [[nodiscard]] T* Release() { return std::exchange(mObject, nullptr); }

  void Reset() {
    if (T* object = Release()) g_object_unref(object);
  }

 private:
  explicit GObjectRef(T* object) : mObject(object) {}

  T* mObject = nullptr;
};

}  // namespace vell
