// The operations of arrays of structures, whose elements travel by address.

#include <cstring>
#include <utility>

#include "core/exception/raise.h"
#include "values/array/array_storage.h"
#include "values/array/method_tables.h"

namespace vell {
namespace {

StructureArray& Record(RuntimeArray* array) { return *reinterpret_cast<StructureArray*>(array); }

size_t SizeOf(RuntimeArray* array) { return static_cast<size_t>(Record(array).elementSize); }

ArrayStorage StorageOf(RuntimeArray* array) { return {Record(array), SizeOf(array)}; }

// Null for a bad index, and for a structure without bytes.
void* ElementAddress(RuntimeArray* array, int32_t first, va_list others) {
  const ArrayStorage storage = StorageOf(array);
  const std::optional<size_t> position = storage.MultiIndexOffset(first, others);
  return position ? storage.At(*position) : nullptr;
}

void* Get(RuntimeArray* array, int32_t first, ...) {
  va_list others;
  va_start(others, first);
  void* const element = ElementAddress(array, first, others);
  va_end(others);
  return element;
}

void Set(RuntimeArray* array, const void* source, int32_t first, ...) {
  va_list others;
  va_start(others, first);
  void* const element = ElementAddress(array, first, others);
  va_end(others);
  if (element) std::memmove(element, source, SizeOf(array));
}

void Redim(RuntimeArray* array, int32_t first, ...) {
  ArrayStorage storage = StorageOf(array);
  if (Record(array).dimensions == 1) {
    storage.Resize(first);
    return;
  }
  va_list others;
  va_start(others, first);
  storage.ReshapeArray(storage.ReadBounds(first, others));
  va_end(others);
}

bool IsInBuffer(const StructureArray& record, const void* address) {
  const auto start = reinterpret_cast<uintptr_t>(record.buffer);
  return reinterpret_cast<uintptr_t>(address) - start < record.bufferLength;
}

void Insert(RuntimeArray* array, int32_t index, const void* source) {
  if (!array) return RaiseNilObjectException();
  const size_t size = SizeOf(array);

  // The source may be one of the array's own elements, which opening the gap would move.
  ElementBlock copy;
  if (IsInBuffer(Record(array), source)) {
    copy.reset(std::malloc(size));
    if (!copy) return RaiseFrameworkException(OutOfMemoryExceptionClass);
    source = std::memcpy(copy.get(), source, size);
  }

  ArrayStorage storage = StorageOf(array);
  if (!storage.OpenGap(index) || size == 0) return;
  std::memcpy(storage.At(static_cast<size_t>(index)), source, size);
}

void Remove(RuntimeArray* array, int32_t index) {
  if (!array) return RaiseOutOfBoundsException();
  const StructureArray& record = Record(array);
  if (!CheckIndex(index, record.upperBounds[0]) || !CheckOneDimension(record.dimensions)) return;
  StorageOf(array).CloseGap(index);
}

void Shuffle(RuntimeArray* array) { StorageOf(array).ShuffleArrayElements(); }

int64_t UBound(RuntimeArray* array, int64_t dimension) {
  return StorageOf(array).UpperBound(dimension);
}

int64_t LBound(RuntimeArray* array, int64_t dimension) {
  return StorageOf(array).LowerBound(dimension);
}

// Leaves the array empty in every dimension, so that nothing reads the freed buffer.
void Free(RuntimeArray* array) {
  std::free(std::exchange(Record(array).structName, nullptr));
  StorageOf(array).Detach();
}

int64_t ElementSize(RuntimeArray* array) { return Record(array).elementSize; }

int32_t ElementTypeCode(RuntimeArray*) { return kArrayOfStructure; }

void* StructureName(RuntimeArray* array) { return Record(array).structName; }

}  // namespace

const ArrayMethodTable kStructureArrayMethods = {
    .Get = VELL_ARRAY_SLOT(Get),
    .Set = VELL_ARRAY_SLOT(Set),
    .GetAlias = VELL_ARRAY_SLOT(Get),
    .SetAlias = VELL_ARRAY_SLOT(Set),
    .Redim = VELL_ARRAY_SLOT(Redim),
    .Insert = VELL_ARRAY_SLOT(Insert),
    .Remove = Remove,
    .Sort = nullptr,
    .SortWith = nullptr,
    .IndexOf = nullptr,
    .Shuffle = Shuffle,
    .UBound = UBound,
    .SortWithDelegate = nullptr,
    .LBound = LBound,
    .Free = Free,
    .ElementSize = ElementSize,
    .ElementTypeCode = ElementTypeCode,
    .StructureName = StructureName,
};

}  // namespace vell
