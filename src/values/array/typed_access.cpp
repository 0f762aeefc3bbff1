// Typed access to one-dimension arrays for the library's own code.

#include <algorithm>
#include <span>
#include <type_traits>

#include "base/saturate.h"
#include "core/string/string.h"
#include "core/text/text.h"
#include "values/array/array.h"
#include "values/array/element_slots.h"
#include "values/array/method_tables.h"
#include "values/auto/auto.h"

namespace vell {
namespace {

// How a native type T is kept in an array.
template <typename T, ArrayElementType kElementType, typename Stored = T>
struct NumberTraits {
  using Element = PlainElement<Stored>;
  static constexpr int32_t kType = kElementType;
  static Stored Lend(T value) { return value; }
  static Stored Give(T& value) { return value; }
  static T Adopt(typename Element::Result value) { return static_cast<T>(value); }
};

template <typename T, ArrayElementType kElementType, typename Counted, auto AdoptValue>
struct HandleTraits {
  using Element = Counted;
  static constexpr int32_t kType = kElementType;
  static typename Element::Value Lend(const T& value) { return value.Get(); }
  static typename Element::Value Give(T& value) { return value.Release(); }
  static T Adopt(typename Element::Value value) { return AdoptValue(value); }
};

template <typename T>
struct Traits;

template <typename T>
using Slots = ElementSlots<typename Traits<T>::Element>;

// True for an array of one dimension and of T's elements; Nil raises NilObjectException.
template <typename T>
bool CheckArrayOf(RuntimeArray* array) {
  if (!array) {
    RaiseNilObjectException();
    return false;
  }
  const bool holdsColors = std::is_same_v<T, uint32_t> && ElementTypeOf(array) == kArrayOfColor;
  if (!holdsColors && !VELL_CHECK(ElementTypeOf(array) == Traits<T>::kType)) return false;
  return CheckOneDimension(DimensionsOf(array));
}

// Only object arrays have cast wrappers. What reads or stores an element goes through the
// wrapper's own slots, which test what is stored and act as an empty array once it is freed.
template <typename T>
bool IsCastWrapper(RuntimeArray* array) {
  return std::is_same_v<T, ObjectHandle> && array->methodTable == &kCastWrapperMethods;
}

RuntimeObject* WrapperGet(RuntimeArray* wrapper, int32_t index) {
  return CallCode<RuntimeObject*(RuntimeArray*, int32_t, ...)>(wrapper->methodTable->Get, wrapper,
                                                               index);
}

void WrapperSet(RuntimeArray* wrapper, int32_t index, RuntimeObject* value) {
  CallCode<void(RuntimeArray*, RuntimeObject*, int32_t, ...)>(wrapper->methodTable->Set, wrapper,
                                                              value, index);
}

// False when the wrapper did not take the value.
bool WrapperAppend(RuntimeArray* wrapper, RuntimeObject* value) {
  const int64_t bound = wrapper->methodTable->UBound(wrapper, 1);
  CallCode<void(RuntimeArray*, int32_t, RuntimeObject*)>(
      wrapper->methodTable->Insert, wrapper, SaturatingAdd(Saturate<int32_t>(bound), 1), value);
  return wrapper->methodTable->UBound(wrapper, 1) > bound;
}

}  // namespace

template <typename T>
ArrayHandle MakeArray(const std::vector<T>& values) {
  const int32_t bound = Saturate<int32_t>(std::ssize(values) - 1);
  ArrayHandle array = ArrayHandle::Adopt(CreateArray(1, Traits<T>::kType, bound));
  if (!array || ElementCountOf(array.Get()) != std::ssize(values)) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return array;
  }
  for (size_t index = 0; index < values.size(); ++index) {
    Slots<T>::Set(array.Get(), Traits<T>::Lend(values[index]), static_cast<int32_t>(index));
  }
  return array;
}

// A freed cast wrapper holds no elements.
template <typename T>
std::vector<T> ArrayToVector(RuntimeArray* array) {
  RuntimeArray* const elements = array && CheckArrayOf<T>(array) ? UnwrapArray(array) : nullptr;
  if (!elements) return {};
  const int64_t count = ElementCountOf(elements);
  std::vector<T> values;
  values.reserve(static_cast<size_t>(count));
  for (int64_t index = 0; index < count; ++index) {
    values.push_back(Traits<T>::Adopt(Slots<T>::Get(elements, static_cast<int32_t>(index))));
  }
  return values;
}

template <typename T>
T ArrayElement(RuntimeArray* array, int32_t index) {
  if (!CheckArrayOf<T>(array)) return T{};
  if constexpr (std::is_same_v<T, ObjectHandle>) {
    if (IsCastWrapper<T>(array)) return ObjectHandle::Adopt(WrapperGet(array, index));
  }
  return Traits<T>::Adopt(Slots<T>::Get(array, index));
}

template <typename T>
void SetArrayElement(RuntimeArray* array, int32_t index, const T& value) {
  if (!CheckArrayOf<T>(array)) return;
  if constexpr (std::is_same_v<T, ObjectHandle>) {
    if (IsCastWrapper<T>(array)) return WrapperSet(array, index, value.Get());
  }
  Slots<T>::Set(array, Traits<T>::Lend(value), index);
}

template <typename T>
void AppendToArray(RuntimeArray* array, const T& value) {
  if (!CheckArrayOf<T>(array)) return;
  if constexpr (std::is_same_v<T, ObjectHandle>) {
    if (IsCastWrapper<T>(array)) {
      WrapperAppend(array, value.Get());
      return;
    }
  }
  Slots<T>::Insert(array, SaturatingAdd(array->upperBounds[0], 1), Traits<T>::Lend(value));
}

// Through a cast wrapper the values go one by one, as far as the wrapper takes them; those that it
// does not take keep their handles.
template <typename T>
void MoveToArray(RuntimeArray* array, std::span<T> values) {
  if (!CheckArrayOf<T>(array) || values.empty()) return;
  if constexpr (std::is_same_v<T, ObjectHandle>) {
    if (IsCastWrapper<T>(array)) {
      for (T& value : values) {
        if (!WrapperAppend(array, value.Get())) return;
        value = nullptr;
      }
      return;
    }
  }
  const int64_t first = ElementCountOf(array);
  const int64_t last = first + std::ssize(values) - 1;
  if (last > INT32_MAX) return RaiseOutOfBoundsException();
  Slots<T>::Redim(array, static_cast<int32_t>(last));
  if (ElementCountOf(array) != last + 1) return;
  // The new elements are zeros, which hold nothing that would have to be released.
  auto* const slots = static_cast<typename Traits<T>::Element::Value*>(array->buffer) + first;
  std::ranges::transform(values, slots, Traits<T>::Give);
}

#define VELL_TYPED_ARRAY(T, Kind, ...)                             \
  namespace {                                                      \
  template <>                                                      \
  struct Traits<T> : Kind<T, __VA_ARGS__> {};                      \
  }                                                                \
  template ArrayHandle MakeArray(const std::vector<T>&);           \
  template std::vector<T> ArrayToVector(RuntimeArray*);            \
  template T ArrayElement(RuntimeArray*, int32_t);                 \
  template void SetArrayElement(RuntimeArray*, int32_t, const T&); \
  template void AppendToArray(RuntimeArray*, const T&);            \
  template void MoveToArray(RuntimeArray*, std::span<T>)

VELL_TYPED_ARRAY(bool, NumberTraits, kArrayOfBoolean, uint8_t);
VELL_TYPED_ARRAY(int8_t, NumberTraits, kArrayOfInt8);
VELL_TYPED_ARRAY(int16_t, NumberTraits, kArrayOfInt16);
VELL_TYPED_ARRAY(int32_t, NumberTraits, kArrayOfInt32);
VELL_TYPED_ARRAY(int64_t, NumberTraits, kArrayOfInt64);
VELL_TYPED_ARRAY(uint8_t, NumberTraits, kArrayOfUInt8);
VELL_TYPED_ARRAY(uint16_t, NumberTraits, kArrayOfUInt16);
VELL_TYPED_ARRAY(uint32_t, NumberTraits, kArrayOfUInt32);
VELL_TYPED_ARRAY(uint64_t, NumberTraits, kArrayOfUInt64);
VELL_TYPED_ARRAY(float, NumberTraits, kArrayOfSingle);
VELL_TYPED_ARRAY(double, NumberTraits, kArrayOfDouble);
VELL_TYPED_ARRAY(string, HandleTraits, kArrayOfString, StringElement, AdoptString);
VELL_TYPED_ARRAY(TextHandle, HandleTraits, kArrayOfText, TextElement, TextHandle::Adopt);
VELL_TYPED_ARRAY(ObjectHandle, HandleTraits, kArrayOfObject, ObjectElement, ObjectHandle::Adopt);
VELL_TYPED_ARRAY(AutoRef, HandleTraits, kArrayOfAuto, AutoElement, AutoRef::Adopt);

}  // namespace vell
