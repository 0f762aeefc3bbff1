#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <span>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/delegate.h"
#include "core/object/handle.h"
#include "values/array/array.h"
#include "values/array/array_elements.h"
#include "values/array/array_sort.h"
#include "values/array/array_storage.h"
#include "vell/array.h"

namespace vell {

// The operations of a RuntimeArray, for one of the element types of array_elements.h.
//
// Each finishes its change before it drops a reference: a destructor may reach back into the array.
template <typename Element>
class ElementSlots {
 public:
  using Value = typename Element::Value;
  using Result = typename Element::Result;

  static Result Get(RuntimeArray* array, int32_t index) {
    return CheckIndex(index, array->upperBounds[0]) ? Load(array, Position(index)) : Result{};
  }

  static void Set(RuntimeArray* array, Value value, int32_t index) {
    if (CheckIndex(index, array->upperBounds[0])) Store(array, Position(index), value);
  }

  static Result Get2D(RuntimeArray* array, int32_t i, int32_t j) {
    const std::optional<size_t> position = Position(array, i, j);
    return position ? Load(array, *position) : Result{};
  }

  static void Set2D(RuntimeArray* array, Value value, int32_t i, int32_t j) {
    if (const std::optional<size_t> position = Position(array, i, j)) {
      Store(array, *position, value);
    }
  }

  static Result GetND(RuntimeArray* array, int32_t first, ...) {
    va_list others;
    va_start(others, first);
    const Result result = GetFromList(array, first, others);
    va_end(others);
    return result;
  }

  static void SetND(RuntimeArray* array, Value value, int32_t first, ...) {
    va_list others;
    va_start(others, first);
    SetFromList(array, value, first, others);
    va_end(others);
  }

  static void Redim(RuntimeArray* array, int32_t bound) {
    if (!VELL_CHECK(array) || !IsOneDimension(array)) return;
    const int32_t oldBound = array->upperBounds[0];
    if (bound == oldBound) return;
    if (Element::kIsCounted && bound >= kEmptyBound && bound < oldBound) {
      Truncate(array, bound);
    } else {
      StorageOf(array).Resize(bound);
    }
  }

  static void RedimND(RuntimeArray* array, int32_t first, ...) {
    va_list others;
    va_start(others, first);
    RedimFromList(array, first, others);
    va_end(others);
  }

  static void Insert(RuntimeArray* array, int32_t index, Value value) {
    if (!array) return RaiseNilObjectException();
    if (!AppendInPlace(array, index)) return InsertAnywhere(array, index, value);
    Fill(array, index, value);
  }

  static void Remove(RuntimeArray* array, int32_t index) {
    if (!array) return RaiseOutOfBoundsException();
    if (!PopInPlace(array, index)) return RemoveAnywhere(array, index);
    Element::UnlockValue(Values(array)[index]);
  }

  static void Sort(RuntimeArray* array) {
    if (IsEmpty(array) || !IsOneDimension(array)) return;
    if constexpr (Element::kIsCounted) {
      SortArray(array, NaturalOrder, nullptr);
    } else {
      // With the NaNs set aside at the end, the order is one that the standard sort can rely on.
      Value* const begin = Values(array);
      Value* const end = std::partition(begin, begin + StorageOf(array).Count(),
                                        [](Value value) { return !Element::IsNaN(value); });
      std::sort(begin, end, std::less<Value>());
    }
  }

  static void SortWith(RuntimeArray* array, ...) {
    va_list companions;
    va_start(companions, array);
    SortWithList(array, companions);
    va_end(companions);
  }

  static void SortWithDelegate(RuntimeArray* array, RuntimeObject* delegate) {
    if (IsEmpty(array) || !IsOneDimension(array)) return;
    if (!delegate) return RaiseNilObjectException();
    // The delegate may let go of the last reference to itself.
    const ObjectHandle hold(delegate);
    SortArray(array, DelegateOrder, delegate);
  }

  static int32_t IndexOf(RuntimeArray* array, Value value, int32_t start) {
    if (IsEmpty(array)) return -1;
    if (start == -1) start = 0;
    if (!CheckIndex(start, array->upperBounds[0])) return -1;
    // A comparison may run the application's code, which may let go of the array or the value.
    const ArrayHandle hold(Element::kIsCounted ? array : nullptr);
    Element::LockValue(value);
    const int32_t found = Find(array, value, start);
    Element::UnlockValue(value);
    return found;
  }

  static void Shuffle(RuntimeArray* array) {
    if (array) StorageOf(array).ShuffleArrayElements();
  }

  static void Free(RuntimeArray* array) {
    if (VELL_CHECK(array)) ReleaseBlockFirst(StorageOf(array).Detach());
  }

  static int64_t ElementSize(RuntimeArray*) { return sizeof(Value); }

  // The workers of the variadic slots, for any number of dimensions. Cast wrappers call them too.

  static Result GetFromList(RuntimeArray* array, int32_t first, va_list others) {
    const std::optional<size_t> position = StorageOf(array).MultiIndexOffset(first, others);
    return position ? Load(array, *position) : Result{};
  }

  static void SetFromList(RuntimeArray* array, Value value, int32_t first, va_list others) {
    const std::optional<size_t> position = StorageOf(array).MultiIndexOffset(first, others);
    if (position) Store(array, *position, value);
  }

  static void RedimFromList(RuntimeArray* array, int32_t first, va_list others) {
    if (array->dimensions == 1) return Redim(array, first);
    ArrayStorage storage = StorageOf(array);
    Release(storage.ReshapeArray(storage.ReadBounds(first, others)));
  }

  static void SortWithList(RuntimeArray* array, va_list companions) {
    SortArrayWith(array, NaturalOrder, companions);
  }

 private:
  static ArrayStorage StorageOf(RuntimeArray* array) { return {*array, sizeof(Value)}; }
  static Value* Values(RuntimeArray* array) { return static_cast<Value*>(array->buffer); }
  static bool IsEmpty(RuntimeArray* array) { return !array || !array->buffer; }

  static bool IsOneDimension(RuntimeArray* array) { return CheckOneDimension(array->dimensions); }
  static size_t Position(int32_t index) { return static_cast<size_t>(index); }

  static std::optional<size_t> Position(RuntimeArray* array, int32_t i, int32_t j) {
    const int32_t* const bounds = array->upperBounds;
    if (!CheckIndex(i, bounds[0]) || !CheckIndex(j, bounds[1])) return std::nullopt;
    return Position(i) + Position(j) * (Position(bounds[0]) + 1);
  }

  static Result Load(RuntimeArray* array, size_t position) {
    const Value value = Values(array)[position];
    Element::LockValue(value);
    return value;
  }

  static void Store(RuntimeArray* array, size_t position, Value value) {
    Element::LockValue(value);
    Element::UnlockValue(std::exchange(Values(array)[position], value));
  }

  static void Fill(RuntimeArray* array, int32_t gap, Value value) {
    Values(array)[gap] = value;
    Element::LockValue(value);
  }

  static int32_t Find(RuntimeArray* array, Value value, int32_t start) {
    for (int64_t index = start; array->buffer && index <= array->upperBounds[0]; ++index) {
      if (Element::Equal(value, Values(array)[index])) return static_cast<int32_t>(index);
    }
    return -1;
  }

  // These two stay out of line, so that the commonest cases below need no stack frame.

  [[gnu::noinline]] static void InsertAnywhere(RuntimeArray* array, int32_t index, Value value) {
    if (StorageOf(array).OpenGap(index)) Fill(array, index, value);
  }

  [[gnu::noinline]] static void RemoveAnywhere(RuntimeArray* array, int32_t index) {
    if (!CheckIndex(index, array->upperBounds[0]) || !IsOneDimension(array)) return;
    const Value removed = Values(array)[index];
    StorageOf(array).CloseGap(index);
    Element::UnlockValue(removed);
  }

  // The commonest Insert and Remove, which move nothing and need no allocator. False for any other.

  static bool AppendInPlace(RuntimeArray* array, int32_t index) {
    if (index <= 0 || index - 1 != array->upperBounds[0] || array->dimensions != 1) return false;
    if ((Position(index) + 1) * sizeof(Value) > array->bufferLength) return false;
    array->upperBounds[0] = index;
    return true;
  }

  static bool PopInPlace(RuntimeArray* array, int32_t index) {
    if (index <= 0 || index != array->upperBounds[0] || array->dimensions != 1) return false;
    if (index % kRemovalsPerTrim == 0) return false;
    array->upperBounds[0] = index - 1;
    array->bufferLength = Position(index) * sizeof(Value);
    array->growthCount = kFirstGrowthCount;
    return true;
  }

  static void Truncate(RuntimeArray* array, int32_t bound) {
    ArrayStorage storage = StorageOf(array);
    const auto kept = static_cast<size_t>(bound + 1);
    const size_t count = storage.Count() - kept;
    DetachedElements dropped{ElementBlock(std::malloc(count * sizeof(Value))), count};
    if (!dropped.block) return RaiseFrameworkException(OutOfMemoryExceptionClass);
    std::memcpy(dropped.block.get(), storage.At(kept), count * sizeof(Value));
    storage.Resize(bound);
    Release(dropped);
  }

  static void Release(const DetachedElements& elements) {
    const std::span values(static_cast<const Value*>(elements.block.get()), elements.count);
    Element::UnlockValues(values);
  }

  // Freeing a large block after the values that it held would make the C library merge their
  // freed memory into the top of its heap and hand that back to the kernel, for the next large
  // array to fault in anew. So such a block goes first, its values copied to pages of their own.
  static void ReleaseBlockFirst(DetachedElements elements) {
    const size_t size = elements.count * sizeof(Value);
    if (!Element::kIsCounted || size < kLargeElementBlock) return Release(elements);
    const PageBlock copy(size);
    if (!copy.Get()) return Release(elements);
    std::memcpy(copy.Get(), elements.block.get(), size);
    elements.block.reset();
    Element::UnlockValues(std::span(static_cast<const Value*>(copy.Get()), elements.count));
  }

  static Value ValueAt(const void* address) { return *static_cast<const Value*>(address); }

  static bool NaturalOrder(const void* a, const void* b, RuntimeObject*) {
    return Element::Less(ValueAt(a), ValueAt(b));
  }

  // The delegate may let go of the elements that it is handed, through the array, while it still
  // uses them.
  static bool DelegateOrder(const void* a, const void* b, RuntimeObject* delegate) {
    const Value left = ValueAt(a);
    const Value right = ValueAt(b);
    Element::LockValue(left);
    Element::LockValue(right);
    const bool isLess = InvokeDelegate<int64_t>(delegate, left, right) < 0;
    Element::UnlockValue(left);
    Element::UnlockValue(right);
    return isLess;
  }
};

}  // namespace vell
