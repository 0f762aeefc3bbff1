// What the Variant code has found out about a class.
#pragma once

#include <array>
#include <cstdint>

#include "core/object/code.h"
#include "vell/object.h"

namespace vell {

// The types for which a class can have an Operator_Convert.
enum class ConversionTarget {
  kInt32,
  kUInt32,
  kInt64,
  kUInt64,
  kColor,
  kBoolean,
  kSingle,
  kDouble,
  kString,
  kText,
  kCurrency,
  kPtr,
  kCString,
  kWString,
  kPString,
  kCFStringRef,
  kWindowPtr,
  kOSType,
  kCount
};

struct ClassTraits {
  // Not that of arrays, which depends on their elements.
  int32_t varType = 0;
  // Null where the class has none.
  std::array<RuntimeCode, static_cast<size_t>(ConversionTarget::kCount)> converters{};
};

// Worked out once for each class, and found again without a lock. The object is not Nil.
const ClassTraits& TraitsOf(const RuntimeObject* object);

// Before the class record is freed, under ObjectModelLock.
void ForgetClassTraits(const RuntimeClass* record);

template <typename Result>
auto FindOperatorConvert(const RuntimeObject* object, ConversionTarget target) {
  const RuntimeCode code = TraitsOf(object).converters[static_cast<size_t>(target)];
  return CodeAs<Result(RuntimeObject*)>(code);
}

}  // namespace vell
