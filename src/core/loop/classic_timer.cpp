/*
 * Implements the Timer class on top of a timeout kept in each timer's record. The setters and the
 * reset change the record and then call Restart, which stops the timeout or starts it afresh. When
 * the timeout fires, OnTimerTimeout notifies the registered receivers and then fires the Action
 * event.
 */
#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "core/loop/timeout.h"
#include "core/object/action_receivers.h"
#include "core/object/event.h"
#include "core/object/weak_reference.h"
#include "vell/timer.h"

namespace vell {
namespace {

constexpr int64_t kDefaultPeriod = 1000;

struct TimerControl {
  int64_t mode = kVellTimerOff;
  int64_t period = 0;
  bool enabled = false;
  Timeout timeout;
  std::list<WeakHandle> actionReceivers;
};

ClassDecl<TimerControl> TimerClass("Timer");
const Event<void()> kAction(TimerClass, "Action");

// One lock for all timers, reached only through Timer_Lock and Timer_Unlock. A thread may take it
// again while holding it, and must unlock it as many times.
std::recursive_mutex sApplicationTimerMutex;

void OnTimerTimeout(RuntimeObject* self, TimerControl& timer) {
  // Restart does not look at this flag, so a new mode or period can start the timeout of a
  // disabled timer. This test keeps it silent.
  if (!timer.enabled) return;
  // Switched off before any handler runs, so that a handler which resets the timer or sets its
  // mode is not overruled afterwards.
  if (timer.mode != kVellTimerMultiple) {
    timer.timeout.Stop();
    timer.mode = kVellTimerOff;
  }
  // A handler may drop the last other reference to the timer, whose record is in use until the
  // end.
  const ObjectHandle keepAlive(self);
  std::vector<ObjectHandle> receivers;
  // Collected beforehand, so that a receiver may add or remove receivers while the others are
  // being notified.
  for (const WeakHandle& receiver : timer.actionReceivers) receivers.push_back(receiver.Resolve());
  CallAsNextHandler([&] {
    NotifyActionReceivers(std::move(receivers));
    // A receiver that raised is the last code to run: its exception goes to the loop.
    if (!IsExceptionPending()) kAction.Fire(self);
  });
}

void Restart(RuntimeObject* self, TimerControl& timer) {
  if (timer.mode == kVellTimerOff) return timer.timeout.Stop();
  // Counts the full period again: a timer that is 400 ms into 1000 and gets a period of 500 fires
  // 500 ms from now.
  timer.timeout.Start(static_cast<uint64_t>(timer.period),
                      [self, &timer] { OnTimerTimeout(self, timer); });
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeTimerConstructor(RuntimeObject* self) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  // The mode stays off, so a new timer does nothing until its mode is set or it is reset.
  timer->period = kDefaultPeriod;
  timer->enabled = true;
}

void RuntimeTimerDestructor(RuntimeObject* self) {
  // The callback holds the object and its record without a reference, so it must not fire after
  // this.
  if (TimerControl* timer = TimerClass.GetData(self)) timer->timeout.Stop();
}

int64_t TimerModeGetter(RuntimeObject* self, uint32_t) {
  const TimerControl* timer = TimerClass.GetData(self);
  return timer ? timer->mode : 0;
}

void timerModeSetter(RuntimeObject* self, uint32_t, int64_t mode) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  timer->mode = mode;
  Restart(self, *timer);
}

int64_t TimerPeriodGetter(RuntimeObject* self, uint32_t) {
  const TimerControl* timer = TimerClass.GetData(self);
  return timer ? timer->period : 0;
}

void timerPeriodSetter(RuntimeObject* self, uint32_t, int64_t period) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  // Zero and negative periods become 1, which also keeps the unsigned conversion in Restart in
  // range.
  timer->period = std::max<int64_t>(period, 1);
  Restart(self, *timer);
}

bool TimerEnabledGetter(RuntimeObject* self, uint32_t) {
  const TimerControl* timer = TimerClass.GetData(self);
  return timer && timer->enabled;
}

void TimerEnabledSetter(RuntimeObject* self, uint32_t, bool enabled) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  timer->enabled = enabled;
  if (enabled) {
    Restart(self, *timer);
  } else {
    // The mode is kept, so enabling the timer again starts a whole period in the same mode.
    timer->timeout.Stop();
  }
}

void RuntimeTimerReset(RuntimeObject* self) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  // A timer that is off runs once; one that repeats goes on repeating.
  if (timer->mode == kVellTimerOff) timer->mode = kVellTimerSingle;
  Restart(self, *timer);
}

void TimerAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (TimerControl* timer = TimerClass.GetData(self)) timer->actionReceivers.emplace_back(receiver);
}

void TimerRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  TimerControl* timer = TimerClass.GetData(self);
  if (!timer) return;
  // Takes out one entry at most: a receiver that was added twice stays registered once.
  const auto first = std::ranges::find_if(
      timer->actionReceivers, [&](const auto& each) { return each.Resolve().Get() == receiver; });
  if (first != timer->actionReceivers.end()) timer->actionReceivers.erase(first);
}

void Timer_Lock() { sApplicationTimerMutex.lock(); }

void Timer_Unlock() { sApplicationTimerMutex.unlock(); }
