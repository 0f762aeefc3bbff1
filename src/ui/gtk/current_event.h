#pragma once

#include <cstdint>

namespace vell {

// The time stamp, in ticks, of the event that GTK is delivering; 0 when there is none.
int64_t GetCurrentEventTicks();

}  // namespace vell
