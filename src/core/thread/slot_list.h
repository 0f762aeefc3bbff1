#pragma once

#include <cstdint>
#include <vector>

#include "core/thread/runtime_thread.h"

namespace vell {

// The weighted rotation of the cooperative threads. A thread of priority p owns p slots, and each
// slot is good for one turn in a cycle. New slots go to the front, where they are met first.
class SlotList {
 public:
  // Adds slots at the front, or takes them away from the back. Priority 0 removes the thread.
  void SetPriority(RuntimeThreadImp& thread, uint32_t priority);

  // Spends the first fresh slot of a thread that can run, beginning a new cycle when there is none.
  // Null when no thread can run.
  RuntimeThreadImp* TakeTurn(SchedulerClock::time_point now);

 private:
  // Neighbouring slots of one thread. They are spent from the front.
  struct Run {
    RuntimeThreadImp* thread;
    uint32_t slots;
    uint32_t spent;
  };

  void RemoveSlots(const RuntimeThreadImp& thread, uint32_t count);

  std::vector<Run> mRuns;
};

}  // namespace vell
