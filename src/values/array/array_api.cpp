// The entry points that make arrays and ask for their bounds.

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/object.h"
#include "values/array/array.h"
#include "values/array/array_storage.h"
#include "values/array/method_tables.h"

using namespace vell;

namespace {

// A live array object with room for its bounds, but no elements yet.
template <typename Record>
Record* NewArrayRecord(const ArrayMethodTable& table, int32_t dimensions) {
  const size_t size = sizeof(Record) + static_cast<size_t>(dimensions) * sizeof(int32_t);
  auto* const out = reinterpret_cast<Record*>(NewLiveObject(&ArrayClass, size));
  if (!VELL_CHECK(out)) return nullptr;
  out->methodTable = &table;
  return out;
}

RuntimeObject* AsObject(RuntimeArray* array) { return reinterpret_cast<RuntimeObject*>(array); }

}  // namespace

RuntimeArray* CreateArray(int32_t dimensions, int32_t elementType, ...) {
  const ArrayMethodTable* const table = ArrayMethodTableForType(dimensions, elementType);
  if (!table || !VELL_CHECK(dimensions >= 1)) return nullptr;
  auto* const array = NewArrayRecord<RuntimeArray>(*table, dimensions);
  if (!array) return nullptr;
  array->dimensions = dimensions;

  va_list bounds;
  va_start(bounds, elementType);
  ArrayStorage(*array, static_cast<size_t>(table->ElementSize(array))).AllocateArrayBuffer(bounds);
  va_end(bounds);
  return array;
}

RuntimeArray* RuntimeCreateStructureArray(const char* structName, int32_t dimensions,
                                          int32_t elementSize, ...) {
  if (!VELL_CHECK(dimensions >= 1) || !VELL_CHECK(elementSize >= 0)) return nullptr;
  auto* const array = NewArrayRecord<StructureArray>(kStructureArrayMethods, dimensions);
  if (!array) return nullptr;
  array->structName = strdup(structName ? structName : "");
  array->elementSize = elementSize;
  array->dimensions = dimensions;

  va_list bounds;
  va_start(bounds, elementSize);
  ArrayStorage(*array, static_cast<size_t>(elementSize)).AllocateArrayBuffer(bounds);
  va_end(bounds);
  return reinterpret_cast<RuntimeArray*>(array);
}

RuntimeArray* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType, int32_t upperBound) {
  return CreateArray(1, elementType, upperBound);
}

RuntimeArray* RuntimeCreateArrayCastWrapper(RuntimeArray* array, RuntimeClass* targetClass) {
  ArrayHandle wrapped(array);
  if (!array || !targetClass || array->methodTable == &kCastWrapperMethods) {
    return wrapped.Release();
  }
  // The wrapper reads and stores the elements as objects.
  if (!VELL_CHECK(ElementTypeOf(array) == kArrayOfObject)) return nullptr;
  auto* const wrapper = NewArrayRecord<ArrayCastWrapper>(kCastWrapperMethods, 0);
  if (!wrapper) return nullptr;
  wrapper->buffer = array->buffer;
  wrapper->wrappedArray = wrapped.Release();
  wrapper->targetClass = targetClass;
  return reinterpret_cast<RuntimeArray*>(wrapper);
}

int64_t RuntimeUBound(RuntimeArray* array) {
  if (array) return array->methodTable->UBound(array, 1);
  RaiseNilObjectException();
  return 0;
}

int64_t RuntimeUBound2Param(RuntimeArray* array, int64_t dimension) {
  if (array) return array->methodTable->UBound(array, dimension);
  RaiseNilObjectException();
  return -1;
}

RuntimeArray* RuntimeCreateByteArrayFromBuffer(const void* data, int32_t length) {
  RuntimeArray* const array = CreateArray(1, kArrayOfUInt8, std::max(length, 0) - 1);
  if (array && array->buffer) std::memcpy(array->buffer, data, array->bufferLength);
  return array;
}

void RuntimeCopyByteArrayToBuffer(void* destination, int32_t destinationLength,
                                  RuntimeArray* source) {
  if (!source) return RaiseNilObjectException();
  const RuntimeArray* const src = UnwrapArray(source);
  if (!src) {  // A freed cast wrapper, which has no bytes.
    if (destinationLength > 0) std::memset(destination, 0, static_cast<size_t>(destinationLength));
    return;
  }
  if (!VELL_CHECK(1 == src->dimensions)) return;
  const auto srcBytes = static_cast<uint64_t>(int64_t{src->upperBounds[0]} + 1);
  if (!VELL_CHECK(src->bufferLength >= srcBytes) || destinationLength <= 0) return;

  auto* const bytes = static_cast<uint8_t*>(destination);
  const uint64_t copied = std::min(srcBytes, static_cast<uint64_t>(destinationLength));
  std::copy_n(static_cast<const uint8_t*>(src->buffer), copied, bytes);
  std::fill(bytes + copied, bytes + destinationLength, 0);
}

void RuntimeLockArray(RuntimeArray* array) { RuntimeLockObject(AsObject(array)); }

void RuntimeUnlockArray(RuntimeArray* array) { RuntimeUnlockObject(AsObject(array)); }

void RuntimeLockUnlockArrays(RuntimeArray* arrayToLock, RuntimeArray* arrayToUnlock) {
  RuntimeLockUnlockObjects(AsObject(arrayToLock), AsObject(arrayToUnlock));
}

RuntimeArray* RuntimeDebugCopyObjectList() {
  std::vector<ObjectHandle> objects;
  const ObjectModelLock lock;
  for (RuntimeObject* object = LiveObjectListHead(); object; object = NextLiveObject(*object)) {
    if (ObjectHandle alive = RetainIfAlive(object)) objects.push_back(std::move(alive));
  }
  return MakeArray(objects).Release();
}
