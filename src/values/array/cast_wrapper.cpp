// The operations of a cast wrapper: those of the object array behind it, with a test of the class
// of whatever is stored.

#include "values/array/element_slots.h"
#include "values/array/method_tables.h"

namespace vell {
namespace {

using Slots = ElementSlots<ObjectElement>;

ArrayCastWrapper& Record(RuntimeArray* wrapper) {
  return *reinterpret_cast<ArrayCastWrapper*>(wrapper);
}

RuntimeArray* Wrapped(RuntimeArray* wrapper) { return Record(wrapper).wrappedArray; }

bool CheckAdmits(RuntimeArray* wrapper, RuntimeObject* value) {
  if (!value || RuntimeObjectIsa(value, Record(wrapper).targetClass)) return true;
  RaiseIllegalCastException();
  return false;
}

RuntimeObject* Get(RuntimeArray* wrapper, int32_t first, ...) {
  va_list others;
  va_start(others, first);
  RuntimeObject* const element = Slots::GetFromList(Wrapped(wrapper), first, others);
  va_end(others);
  return element;
}

void Set(RuntimeArray* wrapper, RuntimeObject* value, int32_t first, ...) {
  if (!CheckAdmits(wrapper, value)) return;
  va_list others;
  va_start(others, first);
  Slots::SetFromList(Wrapped(wrapper), value, first, others);
  va_end(others);
}

void Redim(RuntimeArray* wrapper, int32_t first, ...) {
  va_list others;
  va_start(others, first);
  Slots::RedimFromList(Wrapped(wrapper), first, others);
  va_end(others);
}

void Insert(RuntimeArray* wrapper, int32_t index, RuntimeObject* value) {
  if (CheckAdmits(wrapper, value)) Slots::Insert(Wrapped(wrapper), index, value);
}

void Remove(RuntimeArray* wrapper, int32_t index) { Slots::Remove(Wrapped(wrapper), index); }

void Sort(RuntimeArray* wrapper) { Slots::Sort(Wrapped(wrapper)); }

void SortWith(RuntimeArray* wrapper, ...) {
  va_list companions;
  va_start(companions, wrapper);
  Slots::SortWithList(Wrapped(wrapper), companions);
  va_end(companions);
}

int32_t IndexOf(RuntimeArray* wrapper, RuntimeObject* value, int32_t start) {
  return Slots::IndexOf(Wrapped(wrapper), value, start);
}

void Shuffle(RuntimeArray* wrapper) { Slots::Shuffle(Wrapped(wrapper)); }

int64_t UBound(RuntimeArray* wrapper, int64_t dimension) {
  return Wrapped(wrapper)->methodTable->UBound(Wrapped(wrapper), dimension);
}

void SortWithDelegate(RuntimeArray* wrapper, RuntimeObject* delegate) {
  Slots::SortWithDelegate(Wrapped(wrapper), delegate);
}

int64_t LBound(RuntimeArray* wrapper, int64_t dimension) {
  return Wrapped(wrapper)->methodTable->LBound(Wrapped(wrapper), dimension);
}

void Free(RuntimeArray* wrapper) { RuntimeUnlockArray(Wrapped(wrapper)); }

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
