// What the tables of the boxes' Operator_Convert methods are written with.
#pragma once

#include <cstdint>

#include "values/variant/boxes.h"
#include "vell/variant_boxes.h"

// Defines an entry point that converts the value of a box and casts that to its result type. A Nil
// box raises NilObjectException and gives zero.
#define VELL_BOX_CONVERTER(name, BoxType, convert)                          \
  decltype(name(nullptr)) name(RuntimeObject* box) {                        \
    using Result = decltype(name(nullptr));                                 \
    const BoxType* record = RecordOrRaise<BoxType>(box);                    \
    return record ? static_cast<Result>(convert(record->value)) : Result{}; \
  }                                                                         \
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
