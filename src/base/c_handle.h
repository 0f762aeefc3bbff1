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

// Gives the block a size above 0. False, with the block as it was, when memory runs out.
template <typename T>
bool Reallocate(MallocHandle<T>& block, size_t size) {
  void* const old = block.release();
  void* const moved = std::realloc(old, size);
  block.reset(static_cast<typename MallocHandle<T>::pointer>(moved ? moved : old));
  return moved != nullptr;
}

}  // namespace vell
