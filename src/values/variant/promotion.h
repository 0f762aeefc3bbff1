#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "vell/types.h"

namespace vell {

inline constexpr int64_t kNoCommonType = -1;

// The VarType in which an operator works on these two, or kNoCommonType. A Nil operand gives the
// VarType of Nil.
int64_t PromoteVariants(RuntimeObject* a, RuntimeObject* b);

// A reference to `other` for as long as `value` is being converted, where that runs the
// application's code: the Operator_Convert of its class, which may let go of the last reference to
// `other`. Nil where `value` is a box, which the library converts.
ObjectHandle HoldWhileConverting(RuntimeObject* value, RuntimeObject* other);

}  // namespace vell
