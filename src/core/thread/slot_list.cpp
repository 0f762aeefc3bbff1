/*
 * Shares out turns by keeping runs of slots in order and counting what each has spent in the
 * current cycle.
 */
#include "core/thread/slot_list.h"

#include <algorithm>

namespace vell {

// Both branches need the old priority, so it is stored last. Going from 5 to 8 puts a run of 3 in
// front; going on to 6 takes 2 slots, starting with the thread's rearmost run.
void SlotList::SetPriority(RuntimeThreadImp& thread, uint32_t priority) {
  if (priority > thread.priority) {
    mRuns.insert(mRuns.begin(), Run{&thread, priority - thread.priority, 0});
  } else {
    RemoveSlots(thread, thread.priority - priority);
  }
  thread.priority = priority;
}

RuntimeThreadImp* SlotList::TakeTurn(SchedulerClock::time_point now) {
  const auto isReady = [now](const Run& run) {
    return run.thread->IsCooperative() && run.thread->IsReady(now);
  };
  auto chosen = std::ranges::find_if(mRuns, [&](const Run& run) {
    const bool wakesEarly = run.thread->IsCooperative() && run.thread->MayWakeEarly();
    return run.spent < run.slots && (wakesEarly || isReady(run));
  });
  // Only ready threads justify a new cycle; a sleeper that may wake early gets just the slots
  // still fresh in this one.
  if (chosen == mRuns.end()) {
    for (Run& run : mRuns) run.spent = 0;
    chosen = std::ranges::find_if(mRuns, isReady);
  }
  if (chosen == mRuns.end()) return nullptr;

  ++chosen->spent;
  return chosen->thread;
}

void SlotList::RemoveSlots(const RuntimeThreadImp& thread, uint32_t count) {
  for (auto run = mRuns.rbegin(); run != mRuns.rend(); ++run) {
    if (run->thread != &thread) continue;
    const uint32_t removed = std::min(count, run->slots);
    count -= removed;
    run->slots -= removed;
    // Keeps spent within slots: a run of 5 with 4 spent, cut by 3, becomes 2 with 2 spent.
    run->spent = std::min(run->spent, run->slots);
  }
  std::erase_if(mRuns, [](const Run& run) { return run.slots == 0; });
}

}  // namespace vell
