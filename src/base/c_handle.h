// Ownership of what a C library hands out.
#pragma once

#include <cstdlib>
#include <memory>

namespace vell {

template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

// For example CHandle<cairo_t, cairo_destroy> or CHandle<gchar, g_free>.
template <typename T, auto Free>
using CHandle = std::unique_ptr<T, FreeWith<Free>>;

template <typename T>
using MallocHandle = CHandle<T, std::free>;

}  // namespace vell
