// The measures that the parts of a list box share.
#pragma once

#include <cstdint>
#include <limits>

#include "graphics/geometry/units.h"

namespace vell {

// A list box has at most this many columns, and keeps a record for each of them from the start.
inline constexpr int32_t kMaxListColumns = 256;

// The row engine counts rows in 32 bits, so no row lies at this index or past it.
inline constexpr int64_t kMaxListRows = std::numeric_limits<int32_t>::max();

// The text size of a list whose font names none.
inline constexpr float kListTextSizeIfNone = 12;

// The frame around the rows.
inline constexpr Points kListBorderWidth = 2;

// The room between a column's edge and its text, in the header and in the cells.
inline constexpr Points kColumnTextInset = 5;

// Half the width of the strip around a column's right edge by which the user resizes it.
inline constexpr Points kResizeGripHalfWidth = 3;

}  // namespace vell
