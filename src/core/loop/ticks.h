#pragma once

#include <cstdint>

namespace vell {

inline constexpr int64_t kTicksPerSecond = 60;

// Sixtieths of a second of the monotonic clock, from an arbitrary start.
int64_t TickCount();

// The same up to a few milliseconds late, at a fraction of the cost.
int64_t CoarseTickCount();

}  // namespace vell
