// Sorting by a comparison that cannot be trusted. It may contradict itself, and it may run
// application code that reads or changes the array. Whatever it does, the sort ends, stays inside
// the buffer and keeps each element once; it stops early when the buffer or the bound changes.
#pragma once

#include <cstdarg>

#include "vell/array.h"

namespace vell {

// Whether the element at `a` belongs before the element at `b`.
using ElementOrder = bool (*)(const void* a, const void* b, RuntimeObject* delegate);

// Both take a one-dimension element array.
void SortArray(RuntimeArray* array, ElementOrder order, RuntimeObject* delegate);
// The companions end with null. One of another shape raises OutOfBoundsException.
void SortArrayWith(RuntimeArray* array, ElementOrder order, va_list companions);

}  // namespace vell
