// Guards the caches of the look-ups of members by name and declaration. Held only while preemptive
// threads exist; never while a member's own code runs, which may look up members in turn.
#pragma once

#include <mutex>

#include "core/thread/preemption.h"

namespace vell {

inline std::recursive_mutex gDynamicAccessMutex;

class [[nodiscard]] DynamicAccessScopedLock {
 public:
  DynamicAccessScopedLock() : mGuard(gDynamicAccessMutex) {}

 private:
  PreemptionGuard<std::recursive_mutex> mGuard;
};

}  // namespace vell
