// Language arrays as native code sees them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/object/handle.h"
#include "vell/array.h"
#include "vell/class.h"

namespace vell {

using ArrayHandle = Handle<RuntimeArray>;

// The class of every array. The application has no record of its own for it.
extern RuntimeClass ArrayClass;

// True for arrays, structure arrays and cast wrappers; false for Nil.
inline bool RuntimeObjectIsArray(const RuntimeObject* object) {
  return object && object->classPtr == &ArrayClass;
}

// The object as an array, or null when it is none.
RuntimeArray* AsArray(RuntimeObject* object);

// The array that really holds the elements: the one behind a cast wrapper, else the array itself.
// Null for a cast wrapper that has been freed, which holds none.
RuntimeArray* UnwrapArray(RuntimeArray* array);

// The questions below take an array that is not Nil.
int32_t ElementTypeOf(RuntimeArray* array);
int32_t DimensionsOf(RuntimeArray* array);
// Counted over all dimensions.
int64_t ElementCountOf(RuntimeArray* array);
// Null unless the array is a structure array, and empty for one that was freed.
const char* StructureNameOf(RuntimeArray* array);
// Null unless the array is a cast wrapper.
RuntimeClass* ElementClassOf(RuntimeArray* array);

// The code that arrays made for `elementType` report: delegates are kept in object arrays.
constexpr int32_t StoredElementType(int32_t elementType) {
  return elementType == kArrayOfDelegate ? kArrayOfObject : elementType;
}

// Typed access to one-dimension arrays. T is `string`, TextHandle, ObjectHandle, AutoRef, bool,
// float, double or an integer of exact width. An array of another element type fails a check, and
// a bad index raises OutOfBoundsException. Colors are read and written as uint32_t. A cast wrapper
// is read and changed through its own slots, so that what it is given must be of its class, and
// one that has been freed acts as an empty array that can hold nothing.

// A new array of the values; MakeArray<string>({}) is an empty String array. When memory runs out
// it raises OutOfMemoryException and gives an empty array.
template <typename T>
ArrayHandle MakeArray(const std::vector<T>& values);

// Nil gives no elements and raises nothing.
template <typename T>
std::vector<T> ArrayToVector(RuntimeArray* array);

template <typename T>
T ArrayElement(RuntimeArray* array, int32_t index);

template <typename T>
void SetArrayElement(RuntimeArray* array, int32_t index, const T& value);

template <typename T>
void AppendToArray(RuntimeArray* array, const T& value);

// Appends the values, with room made for all of them at once. The array takes over their
// references, and handles are left empty.
template <typename T>
void MoveToArray(RuntimeArray* array, std::span<T> values);

}  // namespace vell
