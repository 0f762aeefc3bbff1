// The Timer of the newer API.

#include "vell/timer.h"

#include "core/loop/main_loop.h"
#include "core/loop/timeout.h"
#include "core/object/event.h"

namespace vell {
namespace {

struct TimerImp {
  uint32_t mode = kVellTimerOff;
  uint64_t period = 0;
  int64_t tolerance = 0;
  Timeout timeout;
};

ClassDecl<TimerImp> FrameworkTimerClass("vell.Core.Timer");
const Event<void()> kAction(FrameworkTimerClass, "Action");

void Restart(RuntimeObject* self, TimerImp& timer) {
  if (timer.mode == kVellTimerOff) return timer.timeout.Stop();
  timer.timeout.Start(timer.period, [self, &timer] {
    if (timer.mode != kVellTimerMultiple) timer.timeout.Stop();
    // Keeps the object, and so the timer, alive through the handler and any that nests in it.
    CallAsNextHandler([self] { kAction.Fire(self); });
  });
}

}  // namespace
}  // namespace vell

using namespace vell;

// The timer is part of the object and is constructed with it.
void DrovCoreTimerInitialize(RuntimeObject*) {}

void DrovCoreTimerFinalize(RuntimeObject* self) {
  if (TimerImp* timer = FrameworkTimerClass.GetData(self)) timer->timeout.Stop();
}

uint32_t DrovCoreTimerGetMode(RuntimeObject* self) {
  const TimerImp* timer = FrameworkTimerClass.GetData(self);
  return timer ? timer->mode : 0;
}

void DrovCoreTimerSetMode(RuntimeObject* self, uint32_t mode) {
  TimerImp* timer = FrameworkTimerClass.GetData(self);
  if (!timer) return;
  timer->mode = mode;
  Restart(self, *timer);
}

uint64_t DrovCoreTimerGetPeriod(RuntimeObject* self) {
  const TimerImp* timer = FrameworkTimerClass.GetData(self);
  return timer ? timer->period : 0;
}

void DrovCoreTimerSetPeriod(RuntimeObject* self, uint64_t period) {
  TimerImp* timer = FrameworkTimerClass.GetData(self);
  if (!timer) return;
  timer->period = period;
  Restart(self, *timer);
}

int64_t VellTimer_Tolerance(RuntimeObject* self) {
  const TimerImp* timer = FrameworkTimerClass.GetData(self);
  return timer ? timer->tolerance : 0;
}

void VellTimer_SetTolerance(RuntimeObject* self, int64_t tolerance) {
  if (TimerImp* timer = FrameworkTimerClass.GetData(self)) timer->tolerance = tolerance;
}
