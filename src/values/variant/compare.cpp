/*
 * Orders two Variants and tells whether they are equal. VariantCompare first settles the case of
 * one shared string, then lets PromoteVariants pick a common type, converts both sides to it with
 * the VariantTo functions and compares the results. Types without a case of their own are ordered
 * by object address.
 */
#include "base/three_way.h"
#include "core/text/text_compare.h"
#include "values/variant/boxes.h"
#include "values/variant/promotion.h"
#include "values/variant/variant.h"
#include "vell/date.h"
#include "vell/string_functions.h"

// 0 means the very same object. Otherwise the order is that of the addresses and says nothing
// about the contents.
int32_t vell::CompareObjectIdentity(const RuntimeObject* a, const RuntimeObject* b) {
  return CompareThreeWay(a, b);
}

using namespace vell;

namespace {

template <typename T>
int32_t CompareAs(T (*convert)(RuntimeObject*), RuntimeObject* a, RuntimeObject* b) {
  const T left = convert(a);
  return CompareThreeWay(left, convert(b));
}

int32_t CompareAsDates(RuntimeObject* (*convert)(RuntimeObject*),
                       int64_t (*compare)(RuntimeObject*, RuntimeObject*), RuntimeObject* a,
                       RuntimeObject* b) {
  // The converters hand over a reference, which the handles adopt and release on return.
  const ObjectHandle left = ObjectHandle::Adopt(convert(a));
  const ObjectHandle right = ObjectHandle::Adopt(convert(b));
  return static_cast<int32_t>(compare(left.Get(), right.Get()));
}

int32_t CompareAsStrings(RuntimeObject* a, RuntimeObject* b) {
  const string left = AdoptString(VariantToString(a));
  const string right = AdoptString(VariantToString(b));
  return RuntimeStringCompare(left.Get(), right.Get());
}

int32_t CompareAsTexts(RuntimeObject* a, RuntimeObject* b) {
  const TextHandle left = TextHandle::Adopt(VariantToText(a));
  const TextHandle right = TextHandle::Adopt(VariantToText(b));
  // Brings whatever number TextCompare gives down to its sign.
  return CompareThreeWay(TextCompare(left, right), 0);
}

}  // namespace

int32_t VariantCompare(RuntimeObject* a, RuntimeObject* b) {
  // What a Dictionary asks most often, answered without promotion or conversion.
  if (HoldSameString(a, b)) return 0;
  const ObjectHandle hold = HoldWhileConverting(a, b);
  switch (PromoteVariants(a, b)) {
    // With IsNull true only for a, this gives 1 - 0 = 1; it gives 0 when IsNull is the same for
    // both.
    case kVarTypeNil: return IsNull(a) - IsNull(b);
    case kVarTypeInt32:
    case kVarTypeColor:
    case kVarTypeOSType: return CompareAs(VariantToInt32, a, b);
    case kVarTypeInt64: return CompareAs(VariantToInt64, a, b);
    case kVarTypeSingle: return CompareAs(VariantToSingle, a, b);
    case kVarTypeDouble: return CompareAs(VariantToDouble, a, b);
    case kVarTypeCurrency: return CompareAs(VariantToCurrency, a, b);
    // Negated, so that True comes before False: 1 against 0 compares as 1 and is returned as -1.
    case kVarTypeBoolean: return -CompareAs(VariantToBoolean, a, b);
    case kVarTypePtr: return CompareAs(VariantToPtr, a, b);
    case kVarTypeDate: return CompareAsDates(VariantToDate, DateCompare, a, b);
    case kVarTypeDateTime: return CompareAsDates(VariantToDateTime, DateTimeCompare, a, b);
    case kVarTypeText: return CompareAsTexts(a, b);
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef: return CompareAsStrings(a, b);
    // Structures are not ordered; the 0 only fills the return after the exception.
    case kVarTypeStructure: RaiseTypeMismatch(); return 0;
    default: return CompareObjectIdentity(a, b);
  }
}

bool VariantEqual(RuntimeObject* a, RuntimeObject* b) { return VariantCompare(a, b) == 0; }
