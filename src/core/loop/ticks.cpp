#include "core/loop/ticks.h"

#include <chrono>

#include "vell/global.h"

namespace vell {

int64_t TickCount() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  return duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace vell

using namespace vell;

int64_t RuntimeTicks() { return TickCount(); }

double RuntimeMicroseconds() {
  using Microseconds = std::chrono::duration<double, std::micro>;
  return Microseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}
