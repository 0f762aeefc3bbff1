#pragma once

#include <cstdint>

#include "vell/types.h"

namespace vell {

inline constexpr int64_t kNoCommonType = -1;

// The VarType in which an operator works on these two, or kNoCommonType. A Nil operand gives the
// VarType of Nil.
int64_t PromoteVariants(RuntimeObject* a, RuntimeObject* b);

}  // namespace vell
