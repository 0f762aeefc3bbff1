// Element access for plug-ins and compiled code that do not read the method table themselves.

#include <cstring>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "vell/array.h"

using namespace vell;

namespace {

RuntimeCode SlotOrRaise(RuntimeArray* array, RuntimeCode ArrayMethodTable::*slot) {
  if (array) return array->methodTable->*slot;
  RaiseNilObjectException();
  return nullptr;
}

// Calls a slot as compiled code does, through one prototype for every kind of array. Variadic slots
// and narrower integers take their arguments from the same registers on both processors.
template <typename Result, typename... Args>
Result CallSlot(RuntimeArray* array, RuntimeCode ArrayMethodTable::*slot, Args... args) {
  const RuntimeCode code = SlotOrRaise(array, slot);
  if (!code) return Result();
  return CallCode<Result(RuntimeArray*, Args...)>(code, array, args...);
}

bool IsStructureArray(RuntimeArray* array) {
  return array->methodTable->ElementTypeCode(array) == kArrayOfStructure;
}

}  // namespace

RuntimeCode RuntimeArrayDirectGetGetProc(RuntimeArray* array) {
  return SlotOrRaise(array, &ArrayMethodTable::Get);
}

RuntimeCode RuntimeArrayDirectGetSetProc(RuntimeArray* array) {
  return SlotOrRaise(array, &ArrayMethodTable::Set);
}

RuntimeCode RuntimeArrayDirectGetInsertProc(RuntimeArray* array) {
  return SlotOrRaise(array, &ArrayMethodTable::Insert);
}

int64_t RuntimeDirectReadIntArray(RuntimeArray* array, int32_t index) {
  return static_cast<int32_t>(CallSlot<int64_t>(array, &ArrayMethodTable::Get, index));
}

stringStorage* RuntimeDirectReadStringArray(RuntimeArray* array, int32_t index) {
  return CallSlot<stringStorage*>(array, &ArrayMethodTable::Get, index);
}

RuntimeObject* RuntimeDirectReadObjectArray(RuntimeArray* array, int32_t index) {
  return CallSlot<RuntimeObject*>(array, &ArrayMethodTable::Get, index);
}

void* RuntimeDirectReadStructureArray(RuntimeArray* array, int32_t index, void* destination) {
  if (!VELL_CHECK_AS(destination, "structure")) return nullptr;
  // The Get of any other array gives an element, not the address of one.
  if (array && !VELL_CHECK(IsStructureArray(array))) return nullptr;
  if (const void* const element = CallSlot<void*>(array, &ArrayMethodTable::Get, index)) {
    std::memmove(destination, element, static_cast<size_t>(array->methodTable->ElementSize(array)));
  }
  return array ? destination : nullptr;
}

void RuntimeDirectWriteObjectArray(RuntimeArray* array, int32_t index, RuntimeObject* value) {
  CallSlot<void>(array, &ArrayMethodTable::Set, value, index);
}

void RuntimeDirectWriteStructureArray(RuntimeArray* array, int32_t index, const void* source) {
  CallSlot<void>(array, &ArrayMethodTable::Set, source, index);
}

void RuntimeIntArrayAppend(RuntimeArray* array, int64_t value) {
  if (!array) return RaiseNilObjectException();
  const int32_t end = Saturate<int32_t>(RuntimeUBound(array) + 1);
  CallSlot<void>(array, &ArrayMethodTable::Insert, end, int64_t{static_cast<int32_t>(value)});
}
