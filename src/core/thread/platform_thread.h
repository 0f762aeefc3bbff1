#pragma once

#include <cstdint>
#include <functional>

namespace vell {

inline constexpr int32_t kDefaultStackSize = 512 * 1024;

// Starts a detached thread whose stack is at least of the default size. False, after a report, when
// the system refuses.
bool CreatePlatformThread(uint64_t stackSize, std::function<void()> body);

}  // namespace vell
