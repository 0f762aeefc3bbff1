#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "vell/types.h"

namespace vell {

inline constexpr int64_t kNoCommonType = -1;

// The VarType in which an operator works on these two, or kNoCommonType. A Nil operand gives the
// VarType of Nil.
int64_t PromoteVariants(RuntimeObject* a, RuntimeObject* b);

// True where converting the value runs the application's code, the Operator_Convert of its class;
// false for Nil and for a box, which the library converts.
bool ConvertsThroughApplication(RuntimeObject* value);

// A reference to `other` for as long as `value` is being converted, where that runs the
// application's code, which may let go of the last reference to `other`.
ObjectHandle HoldWhileConverting(RuntimeObject* value, RuntimeObject* other);

// Whether the right operand is still to be converted after the left one: not where that would call
// the application's code with an exception pending.
bool MayConvertAfter(RuntimeObject* right);

}  // namespace vell
