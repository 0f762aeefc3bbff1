#include "core/object/delegate.h"
#include "values/array/array.h"
#include "values/array/element_slots.h"
#include "values/array/method_tables.h"
#include "values/variant/variant.h"

namespace vell {
namespace {

// The bounds do not depend on the size of an element.
int64_t UBound(RuntimeArray* array, int64_t dimension) {
  return ArrayStorage(*array, 0).UpperBound(dimension);
}

int64_t LBound(RuntimeArray* array, int64_t dimension) {
  return ArrayStorage(*array, 0).LowerBound(dimension);
}

template <ArrayElementType kType>
int32_t ElementTypeCode(RuntimeArray*) {
  return kType;
}

template <ArrayElementType kType, typename Slots>
const ArrayMethodTable kOneDimension = {
    .Get = VELL_ARRAY_SLOT(Slots::Get),
    .Set = VELL_ARRAY_SLOT(Slots::Set),
    .GetAlias = VELL_ARRAY_SLOT(Slots::Get),
    .SetAlias = VELL_ARRAY_SLOT(Slots::Set),
    .Redim = VELL_ARRAY_SLOT(Slots::Redim),
    .Insert = VELL_ARRAY_SLOT(Slots::Insert),
    .Remove = Slots::Remove,
    .Sort = Slots::Sort,
    .SortWith = Slots::SortWith,
    .IndexOf = VELL_ARRAY_SLOT(Slots::IndexOf),
    .Shuffle = Slots::Shuffle,
    .UBound = UBound,
    .SortWithDelegate = Slots::SortWithDelegate,
    .LBound = LBound,
    .Free = Slots::Free,
    .ElementSize = Slots::ElementSize,
    .ElementTypeCode = ElementTypeCode<kType>,
    .StructureName = nullptr,
};

template <ArrayElementType kType, typename Slots, auto Get, auto Set>
const ArrayMethodTable kSeveralDimensions = {
    .Get = VELL_ARRAY_SLOT(*Get),
    .Set = VELL_ARRAY_SLOT(*Set),
    .GetAlias = VELL_ARRAY_SLOT(*Get),
    .SetAlias = VELL_ARRAY_SLOT(*Set),
    .Redim = VELL_ARRAY_SLOT(Slots::RedimND),
    .Insert = nullptr,
    .Remove = nullptr,
    .Sort = nullptr,
    .SortWith = nullptr,
    .IndexOf = nullptr,
    .Shuffle = Slots::Shuffle,
    .UBound = UBound,
    .SortWithDelegate = nullptr,
    .LBound = LBound,
    .Free = Slots::Free,
    .ElementSize = Slots::ElementSize,
    .ElementTypeCode = ElementTypeCode<kType>,
    .StructureName = nullptr,
};

template <ArrayElementType kType, typename Element>
const ArrayMethodTable* TableFor(int32_t dimensions) {
  using Slots = ElementSlots<Element>;
  if (dimensions == 1) return &kOneDimension<kType, Slots>;
  if (dimensions == 2) return &kSeveralDimensions<kType, Slots, Slots::Get2D, Slots::Set2D>;
  return &kSeveralDimensions<kType, Slots, Slots::GetND, Slots::SetND>;
}

}  // namespace

int32_t CompareObjectElements(RuntimeObject* a, RuntimeObject* b) {
  if (RuntimeObjectIsDelegate(a) && RuntimeObjectIsDelegate(b) && RuntimeCompareDelegates(a, b)) {
    return 0;
  }
  if (VarType(a) != kVarTypeObject && VarType(b) != kVarTypeObject) return VariantCompare(a, b);
  return CompareObjectIdentity(a, b);
}

const ArrayMethodTable* ArrayMethodTableForType(int32_t dimensions, int32_t elementType) {
  switch (StoredElementType(elementType)) {
    case kArrayOfInt32: return TableFor<kArrayOfInt32, PlainElement<int32_t>>(dimensions);
    case kArrayOfSingle: return TableFor<kArrayOfSingle, PlainElement<float>>(dimensions);
    case kArrayOfDouble: return TableFor<kArrayOfDouble, PlainElement<double>>(dimensions);
    case kArrayOfString: return TableFor<kArrayOfString, StringElement>(dimensions);
    case kArrayOfObject: return TableFor<kArrayOfObject, ObjectElement>(dimensions);
    case kArrayOfUInt8: return TableFor<kArrayOfUInt8, PlainElement<uint8_t>>(dimensions);
    case kArrayOfInt8: return TableFor<kArrayOfInt8, PlainElement<int8_t>>(dimensions);
    case kArrayOfUInt16: return TableFor<kArrayOfUInt16, PlainElement<uint16_t>>(dimensions);
    case kArrayOfInt16: return TableFor<kArrayOfInt16, PlainElement<int16_t>>(dimensions);
    case kArrayOfUInt32: return TableFor<kArrayOfUInt32, PlainElement<uint32_t>>(dimensions);
    case kArrayOfUInt64: return TableFor<kArrayOfUInt64, PlainElement<uint64_t>>(dimensions);
    case kArrayOfInt64: return TableFor<kArrayOfInt64, PlainElement<int64_t>>(dimensions);
    case kArrayOfPtr: return TableFor<kArrayOfPtr, PlainElement<void*>>(dimensions);
    case kArrayOfColor: return TableFor<kArrayOfColor, PlainElement<uint32_t>>(dimensions);
    case kArrayOfCurrency: return TableFor<kArrayOfCurrency, PlainElement<int64_t>>(dimensions);
    case kArrayOfBoolean: return TableFor<kArrayOfBoolean, PlainElement<uint8_t>>(dimensions);
    case kArrayOfText: return TableFor<kArrayOfText, TextElement>(dimensions);
    case kArrayOfAuto: return TableFor<kArrayOfAuto, AutoElement>(dimensions);
    default: VELL_FAIL_FORMAT("false", "Unknown array type %li", long{elementType}); return nullptr;
  }
}

}  // namespace vell
