// Guards the caches of the look-ups of members by name and declaration. Held only while preemptive
// threads exist, and only around the caches' own maps: nothing under it takes another lock or runs
// a member's code. Destructors run under the object model's lock and may look up members, so a
// look-up that held this lock while it asked for the object model's could wait on them forever.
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
