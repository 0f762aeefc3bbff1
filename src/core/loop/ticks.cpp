/*
 * Reads the monotonic clock in sixtieths of a second, and in microseconds for callers that need a
 * finer measure.
 */
#include "core/loop/ticks.h"

#include <chrono>
#include <ctime>

#include "vell/global.h"

namespace vell {
namespace {

int64_t ReadTicks(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  // The nanoseconds are multiplied before they are divided: half a second, 500000000, gives 30 and
  // not 0.
  return now.tv_sec * kTicksPerSecond + now.tv_nsec * kTicksPerSecond / std::nano::den;
}

}  // namespace

int64_t TickCount() { return ReadTicks(CLOCK_MONOTONIC); }

int64_t CoarseTickCount() { return ReadTicks(CLOCK_MONOTONIC_COARSE); }

}  // namespace vell

using namespace vell;

int64_t RuntimeTicks() { return TickCount(); }

double RuntimeMicroseconds() {
  using Microseconds = std::chrono::duration<double, std::micro>;
  return Microseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}
