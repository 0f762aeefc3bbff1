// The operations of a cast wrapper: those of the object array behind it, with a test of the class
// of whatever is stored.
//
// Once freed, a wrapper has no array behind it, and it acts as an empty array of one dimension that
// can hold nothing: whatever would read, store or make room for an element raises
// OutOfBoundsException.

#include <utility>

#include "values/array/element_slots.h"
#include "values/array/method_tables.h"

namespace vell {
namespace {

using Slots = ElementSlots<ObjectElement>;

ArrayCastWrapper& Record(RuntimeArray* wrapper) {
  return *reinterpret_cast<ArrayCastWrapper*>(wrapper);
}

// Null once the wrapper has been freed.
RuntimeArray* Wrapped(RuntimeArray* wrapper) { return Record(wrapper).wrappedArray; }

// The shape of a freed wrapper, for its bounds.
struct EmptyShape {
  void* buffer = nullptr;
  uint64_t bufferLength = 0;
  int32_t growthCount = kFirstGrowthCount;
  int32_t dimensions = 1;
  int32_t upperBounds[1] = {kEmptyBound};
};

// False, with OutOfBoundsException, for a freed wrapper.
bool CheckWrapped(RuntimeArray* array) {
  if (array) return true;
  RaiseOutOfBoundsException();
  return false;
}

bool CheckAdmits(RuntimeArray* wrapper, RuntimeObject* value) {
  if (!value || RuntimeObjectIsa(value, Record(wrapper).targetClass)) return true;
  RaiseIllegalCastException();
  return false;
}

RuntimeObject* Get(RuntimeArray* wrapper, int32_t first, ...) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (!CheckWrapped(array)) return nullptr;
  va_list others;
  va_start(others, first);
  RuntimeObject* const element = Slots::GetFromList(array, first, others);
  va_end(others);
  return element;
}

void Set(RuntimeArray* wrapper, RuntimeObject* value, int32_t first, ...) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (!CheckAdmits(wrapper, value) || !CheckWrapped(array)) return;
  va_list others;
  va_start(others, first);
  Slots::SetFromList(array, value, first, others);
  va_end(others);
}

// A freed wrapper stays empty: only the bound that it has already is taken.
void Redim(RuntimeArray* wrapper, int32_t first, ...) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (!array && first == kEmptyBound) return;
  if (!CheckWrapped(array)) return;
  va_list others;
  va_start(others, first);
  Slots::RedimFromList(array, first, others);
  va_end(others);
}

void Insert(RuntimeArray* wrapper, int32_t index, RuntimeObject* value) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (CheckAdmits(wrapper, value) && CheckWrapped(array)) Slots::Insert(array, index, value);
}

void Remove(RuntimeArray* wrapper, int32_t index) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (CheckWrapped(array)) Slots::Remove(array, index);
}

// An empty array is already in order, and SortWith looks at no companion of one.

void Sort(RuntimeArray* wrapper) {
  if (RuntimeArray* const array = Wrapped(wrapper)) Slots::Sort(array);
}

void SortWith(RuntimeArray* wrapper, ...) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (!array) return;
  va_list companions;
  va_start(companions, wrapper);
  Slots::SortWithList(array, companions);
  va_end(companions);
}

int32_t IndexOf(RuntimeArray* wrapper, RuntimeObject* value, int32_t start) {
  RuntimeArray* const array = Wrapped(wrapper);
  return array ? Slots::IndexOf(array, value, start) : -1;
}

void Shuffle(RuntimeArray* wrapper) {
  if (RuntimeArray* const array = Wrapped(wrapper)) Slots::Shuffle(array);
}

int64_t UBound(RuntimeArray* wrapper, int64_t dimension) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (array) return array->methodTable->UBound(array, dimension);
  EmptyShape empty;
  return ArrayStorage(empty, sizeof(RuntimeObject*)).UpperBound(dimension);
}

void SortWithDelegate(RuntimeArray* wrapper, RuntimeObject* delegate) {
  if (RuntimeArray* const array = Wrapped(wrapper)) Slots::SortWithDelegate(array, delegate);
}

int64_t LBound(RuntimeArray* wrapper, int64_t dimension) {
  RuntimeArray* const array = Wrapped(wrapper);
  if (array) return array->methodTable->LBound(array, dimension);
  EmptyShape empty;
  return ArrayStorage(empty, sizeof(RuntimeObject*)).LowerBound(dimension);
}

// The wrapper lets go of its array before the array may go, so that nothing that the array's
// elements do as they are released finds it still there.
void Free(RuntimeArray* wrapper) {
  Record(wrapper).buffer = nullptr;
  RuntimeUnlockArray(std::exchange(Record(wrapper).wrappedArray, nullptr));
}

int32_t ElementTypeCode(RuntimeArray*) { return kArrayOfObject; }

void* TargetClass(RuntimeArray* wrapper) { return Record(wrapper).targetClass; }

}  // namespace

const ArrayMethodTable kCastWrapperMethods = {
    .Get = VELL_ARRAY_SLOT(Get),
    .Set = VELL_ARRAY_SLOT(Set),
    .GetAlias = VELL_ARRAY_SLOT(Get),
    .SetAlias = VELL_ARRAY_SLOT(Set),
    .Redim = VELL_ARRAY_SLOT(Redim),
    .Insert = VELL_ARRAY_SLOT(Insert),
    .Remove = Remove,
    .Sort = Sort,
    .SortWith = SortWith,
    .IndexOf = VELL_ARRAY_SLOT(IndexOf),
    .Shuffle = Shuffle,
    .UBound = UBound,
    .SortWithDelegate = SortWithDelegate,
    .LBound = LBound,
    .Free = Free,
    .ElementSize = Slots::ElementSize,
    .ElementTypeCode = ElementTypeCode,
    .StructureName = TargetClass,
};

}  // namespace vell
