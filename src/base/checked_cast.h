#pragma once

#include <limits>
#include <utility>

#include "base/check.h"

namespace vell {

// Converts between integer types. A value that does not fit is reported, and its low bits are kept.
template <typename NewT, typename OldT>
NewT CheckedCast(OldT value) {
  VELL_CHECK_AS(std::cmp_less_equal(value, std::numeric_limits<NewT>::max()),
                "val <= std::numeric_limits<NewT>::max()");
  VELL_CHECK_AS(std::cmp_greater_equal(value, std::numeric_limits<NewT>::min()),
                "std::is_unsigned<OldT>::value || val >= std::numeric_limits<NewT>::min()");
  return static_cast<NewT>(value);
}

}  // namespace vell
