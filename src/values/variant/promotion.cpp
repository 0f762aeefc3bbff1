/*
 * Finds the type in which two Variants are worked on together, and guards the conversions that run
 * application code. A short list of rules is expanded at compile time into a symmetric table, so a
 * lookup at run time is one index by each operand's type. The operators ask for the common type
 * first, then hold the right operand while the left is converted, and finally ask whether the
 * right may still be converted.
 */
#include "values/variant/promotion.h"

#include <array>

#include "core/exception/raise.h"
#include "vell/variant.h"

namespace vell {
namespace {

using TypeSet = uint64_t;

// Each type becomes one bit of a 64-bit set, so a type number must be below 64.
template <typename... Types>
constexpr TypeSet Of(Types... types) {
  return ((TypeSet{1} << types) | ...);
}

constexpr TypeSet kIntegers = Of(kVarTypeInt32, kVarTypeInt64);
constexpr TypeSet kDates = Of(kVarTypeDate, kVarTypeDateTime);
constexpr TypeSet kBooleanAndColor = Of(kVarTypeBoolean, kVarTypeColor);
constexpr TypeSet kNumbers = kIntegers | Of(kVarTypeSingle, kVarTypeDouble, kVarTypeCurrency);
constexpr TypeSet kPointerStrings =
    Of(kVarTypeCString, kVarTypeWString, kVarTypePString, kVarTypeCFStringRef);

// Any of `some` with any of `others`, in either order, gives `common`.
struct Rule {
  TypeSet some;
  TypeSet others;
  VariantType common;
};

// If two rules cover the same pair, the later one wins. Int32 with Single gives Double, not
// Single.
constexpr Rule kRules[] = {
    {Of(kVarTypeInt32), kBooleanAndColor | Of(kVarTypeOSType), kVarTypeInt32},
    {Of(kVarTypeInt64), kBooleanAndColor | Of(kVarTypeInt32, kVarTypeOSType, kVarTypePtr),
     kVarTypeInt64},
    {kIntegers, kDates, kVarTypeInt64},
    {Of(kVarTypeSingle), kBooleanAndColor | Of(kVarTypeText), kVarTypeSingle},
    {Of(kVarTypeSingle), kIntegers | kDates, kVarTypeDouble},
    {Of(kVarTypeDouble), kNumbers | kDates | kBooleanAndColor | Of(kVarTypeText), kVarTypeDouble},
    {Of(kVarTypeCurrency), kIntegers | Of(kVarTypeSingle), kVarTypeCurrency},
    {Of(kVarTypeBoolean), Of(kVarTypeColor), kVarTypeColor},
    {Of(kVarTypeDate), Of(kVarTypeDateTime), kVarTypeDateTime},
    {Of(kVarTypeObject), kDates, kVarTypeObject},
    {Of(kVarTypePtr), kPointerStrings | Of(kVarTypeInt32), kVarTypePtr},
    {Of(kVarTypeText), kIntegers | kDates | kBooleanAndColor | Of(kVarTypeCurrency), kVarTypeText},
    {Of(kVarTypeString), ~Of(kVarTypeObject), kVarTypeString},
    {kPointerStrings, kPointerStrings | kNumbers | kBooleanAndColor | Of(kVarTypeDate),
     kVarTypeString},
    {Of(kVarTypeCString, kVarTypeWString), Of(kVarTypeDateTime), kVarTypeString},
};

// Delegates and arrays lie beyond the table: they have a common type only with their like.
constexpr int64_t kTableSize = kVarTypeDateTime + 1;

constexpr auto kVariantPromotionTable = [] {
  std::array<std::array<int8_t, kTableSize>, kTableSize> table{};
  for (auto& row : table) row.fill(kNoCommonType);
  for (const Rule& rule : kRules) {
    for (size_t x = 0; x < table.size(); ++x) {
      for (size_t y = 0; y < table.size(); ++y) {
        // Writing both cells makes the order of the operands irrelevant.
        if ((rule.some & Of(x)) && (rule.others & Of(y))) table[x][y] = table[y][x] = rule.common;
      }
    }
  }
  return table;
}();

int64_t PromoteVarTypes(int64_t x, int64_t y) {
  // Has to come before the table, whose diagonal is not reliable: two Int32 values have no entry
  // there, and two CStrings would give String instead of CString.
  if (x == y) return x;
  return x < kTableSize && y < kTableSize ? kVariantPromotionTable[x][y] : kNoCommonType;
}

}  // namespace

int64_t PromoteVariants(RuntimeObject* a, RuntimeObject* b) {
  // Nil is settled first because a null operand has no box whose type could be read.
  if (!a || !b) return kVarTypeNil;
  return PromoteVarTypes(VarType(a), VarType(b));
}

bool ConvertsThroughApplication(RuntimeObject* value) {
  if (!value) return false;
  switch (VarType(value)) {
    case kVarTypeObject:
    case kVarTypeDate:
    case kVarTypeDateTime: return true;
    default: return false;
  }
}

ObjectHandle HoldWhileConverting(RuntimeObject* value, RuntimeObject* other) {
  // A box is converted by the library, so no reference is taken and the handle stays empty.
  return ConvertsThroughApplication(value) ? ObjectHandle(other) : nullptr;
}

bool MayConvertAfter(RuntimeObject* right) {
  // A pending exception alone does not stop a right operand that is a plain box.
  return !IsExceptionPending() || !ConvertsThroughApplication(right);
}

}  // namespace vell
