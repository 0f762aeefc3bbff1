// What the tables of the boxes' Operator_Convert methods are written with.
#pragma once

#include <cstdint>

#include "values/variant/boxes.h"
#include "vell/variant_boxes.h"

// Defines an entry point that reads a box, converts what it read and casts that to its result type.
#define VELL_BOX_CONVERTER(name, read, convert)                      \
  decltype(name(nullptr)) name(RuntimeObject* box) {                 \
    return static_cast<decltype(name(nullptr))>(convert(read(box))); \
  }                                                                  \
  static_assert(true)

namespace vell {

// Leaves the conversion to the cast.
template <typename T>
T Keep(T value) {
  return value;
}

inline void* AsAddress(uint64_t bits) { return reinterpret_cast<void*>(bits); }
inline void* AsAddress(const void* pointer) { return const_cast<void*>(pointer); }

}  // namespace vell
