/*
 * Runs the classic Timer and the newer vell.Core.Timer on a turning loop, partly together with
 * pollable objects. Handlers note their calls in local variables; RunUntil turns the loop until
 * these reach a wanted state, and LetTimePass turns it for a while to show that nothing more
 * fires. The last tests follow exceptions that handlers leave pending, through the turn of the
 * loop and on to the application's UnhandledException.
 */
#include "vell/timer.h"

#include <algorithm>
#include <map>

#include "tests/support/application.h"
#include "vell/application.h"
#include "vell/exception.h"

namespace test {
namespace {

using Timers = ApplicationTest;

// Turns the loop for long enough that a timer with a period of 1 would fire several times.
void LetTimePass() {
  int ticks = 0;
  const Object clock = New("Timer");
  AddHandler(clock, "Action", [&](RuntimeObject*) { ++ticks; });
  timerPeriodSetter(clock, 0, 2);
  timerModeSetter(clock, 0, kVellTimerMultiple);
  // Three firings at period 2 last about as long as six at period 1.
  RunUntil([&] { return ticks >= 3; });
}

TEST_F(Timers, ClassicOneFollowsItsModeAndEnabledFlag) {
  int actions = 0;
  const Object timer = New("Timer");
  AddHandler(timer, "Action", [&](RuntimeObject*) { ++actions; });
  EXPECT_EQ(TimerPeriodGetter(timer, 0), 1000);
  EXPECT_TRUE(TimerEnabledGetter(timer, 0));
  // A period below 1 is raised to 1.
  timerPeriodSetter(timer, 0, -5);
  EXPECT_EQ(TimerPeriodGetter(timer, 0), 1);
  LetTimePass();
  // The timer is enabled, but its mode is still off, and both are needed for it to fire.
  EXPECT_EQ(actions, 0);

  // Reset starts even a timer that is off, for one firing, after which the mode goes back to off.
  RuntimeTimerReset(timer);
  EXPECT_EQ(TimerModeGetter(timer, 0), kVellTimerSingle);
  LetTimePass();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(TimerModeGetter(timer, 0), kVellTimerOff);

  TimerEnabledSetter(timer, 0, false);
  timerModeSetter(timer, 0, kVellTimerMultiple);
  LetTimePass();
  EXPECT_EQ(actions, 1);
  // The mode was set while the timer was disabled and has been kept, so enabling it is enough to
  // start it.
  TimerEnabledSetter(timer, 0, true);
  RunUntil([&] { return actions >= 4; });

  // Cut to 32 bits this period would be 1, and the timer would fire during LetTimePass.
  timerPeriodSetter(timer, 0, (int64_t{1} << 32) + 1);
  actions = 0;
  LetTimePass();
  EXPECT_EQ(actions, 0);
}

TEST_F(Timers, ClassicOneTellsItsLivingReceiversFirst) {
  std::vector<RuntimeObject*> heard;
  const Code note = [&](RuntimeObject* self) { heard.push_back(self); };
  Define({.name = "Receiver", .interfaces = {{"ActionNotificationReceiver", {note}}}});
  const Object timer = New("Timer");
  const Object twice = New("Receiver");
  const Object once = New("Receiver");
  AddHandler(timer, "Action", note);
  // The unnamed Receiver dies with this list, since the timer does not keep its receivers alive.
  // The timer itself lacks the interface and so is not told as a receiver.
  for (const Object& receiver : {once, twice, New("Receiver"), timer, once, twice}) {
    TimerAddActionNotificationReceiver(timer, receiver);
  }
  // Takes away only the first of the two entries for once, which leaves twice, once, twice among
  // the living receivers.
  TimerRemoveActionNotificationReceiver(timer, once);
  timerPeriodSetter(timer, 0, 1);
  RuntimeTimerReset(timer);
  RunUntil([&] { return !heard.empty(); });
  // The timer comes last and a single time, from its Action handler.
  EXPECT_THAT(heard, ElementsAre(twice.Get(), once.Get(), twice.Get(), timer.Get()));
}

TEST_F(Timers, ClassicOneCallsNothingMoreOnceAReceiverHasRaised) {
  std::vector<Object> unhandled;
  CollectUnhandledExceptions(unhandled);
  std::vector<std::string> heard;
  Define({.name = "Raiser", .interfaces = {{"ActionNotificationReceiver", {[&](RuntimeObject*) {
                                              heard.emplace_back("receiver");
                                              RuntimeRaiseException(New("IOException"));
                                            }}}}});
  const Object timer = New("Timer");
  AddHandler(timer, "Action", [&](RuntimeObject*) { heard.emplace_back("Action"); });
  // Kept in a local variable because the timer would not keep it alive.
  const Object raiser = New("Raiser");
  TimerAddActionNotificationReceiver(timer, raiser);
  timerPeriodSetter(timer, 0, 1);
  RuntimeTimerReset(timer);
  RunUntil([&] { return !unhandled.empty(); });
  // Receivers are told before Action, so the exception is already pending when the handler's turn
  // comes, and the handler is skipped.
  EXPECT_THAT(heard, ElementsAre("receiver"));
  ASSERT_EQ(unhandled.size(), 1u);
  EXPECT_TRUE(IsA(unhandled[0], "IOException"));
}

TEST_F(Timers, NewerOneKeepsItsModeAfterFiringOnce) {
  int actions = 0;
  const Object timer = New("vell.Core.Timer");
  AddHandler(timer, "Action", [&](RuntimeObject* self) {
    if (++actions == 4) DrovCoreTimerSetMode(self, kVellTimerOff);
  });
  VellTimer_SetTolerance(timer, 99);
  DrovCoreTimerSetPeriod(timer, 1);
  DrovCoreTimerSetMode(timer, kVellTimerSingle);
  LetTimePass();
  EXPECT_EQ(actions, 1);
  // The classic timer would be off by now; this one still says single, although it does not fire
  // again.
  EXPECT_EQ(DrovCoreTimerGetMode(timer), uint32_t{kVellTimerSingle});
  EXPECT_EQ(DrovCoreTimerGetPeriod(timer), 1u);
  EXPECT_EQ(VellTimer_Tolerance(timer), 99);

  DrovCoreTimerSetMode(timer, kVellTimerMultiple);
  RunUntil([&] { return actions >= 4; });
  LetTimePass();
  // The count goes on from 1, and the fourth action switches the timer off from inside its own
  // handler.
  EXPECT_EQ(actions, 4);
}

TEST_F(Timers, BothSurviveBeingDroppedInAnActionNestedInTheirOwn) {
  const std::pair<const char*, void (*)(RuntimeObject*)> kKinds[] = {
      {"Timer",
       [](RuntimeObject* timer) {
         timerPeriodSetter(timer, 0, 1);
         timerModeSetter(timer, 0, kVellTimerMultiple);
       }},
      {"vell.Core.Timer",
       [](RuntimeObject* timer) { DrovCoreTimerSetMode(timer, kVellTimerMultiple); }},
  };
  for (const auto& kind : kKinds) {
    int actions = 0;
    Object timer = New(kind.first);
    // Tells when the timer is really freed without keeping it alive.
    const Object weak = Own(WeakRef_Create(timer));
    AddHandler(timer, "Action", [&](RuntimeObject* self) {
      if (++actions > 1) {
        // Runs in the second action, nested in the loop that the first one turns, and drops the
        // only reference that the test holds.
        timer = nullptr;
        return;
      }
      // Starts the timer again inside its own action, without which it might not fire in the loop
      // below.
      kind.second(self);
      RunUntil([&] { return !timer; });
      // The outer action is still running, so the object must outlive the test's reference until
      // that action returns.
      EXPECT_EQ(Own(WeakRef_Value(weak)), self);
    });
    kind.second(timer);
    RunUntil([&] { return !Own(WeakRef_Value(weak)); });
    LetTimePass();
    EXPECT_EQ(actions, 2);
  }
}

// One turn of the loop may run several handlers. What one leaves pending is set aside while the
// next runs, which would otherwise take it for its own, and is there again for the turn's caller.
TEST_F(Timers, AndPollablesStartWithNothingThatAnEarlierHandlerLeftPending) {
  std::vector<Object> unhandled;
  CollectUnhandledExceptions(unhandled);
  // Due on every turn, and the first timer of each, since it was started first.
  const Object raiser = New("vell.Core.Timer");
  AddHandler(raiser, "Action", [](RuntimeObject*) { RuntimeRaiseException(New("IOException")); });
  DrovCoreTimerSetMode(raiser, kVellTimerMultiple);

  std::vector<std::string> started;
  std::vector<std::string> startedWithOnePending;
  const auto note = [&](const char* who) {
    // The name is captured by value because the parameter is gone by the time the handler runs.
    return [&, who](RuntimeObject*) {
      started.emplace_back(who);
      // Looks on entry, before this handler could have raised anything itself, so an exception
      // found here comes from an earlier one.
      if (RuntimeGetCurrentException()) startedWithOnePending.emplace_back(who);
    };
  };
  const Object newer = New("vell.Core.Timer");
  AddHandler(newer, "Action", note("newer timer"));
  DrovCoreTimerSetMode(newer, kVellTimerSingle);
  const Object classic = New("Timer");
  AddHandler(classic, "Action", note("classic timer"));
  timerPeriodSetter(classic, 0, 1);
  timerModeSetter(classic, 0, kVellTimerSingle);
  Define({.name = "Poller", .interfaces = {{"_Pollable", {note("pollable")}}}});
  ApplicationAddPollableObject(App(), New("Poller"));

  const auto hasStarted = [&](const char* who) { return std::ranges::count(started, who) > 0; };
  RunUntil([&] { return hasStarted("newer timer") && hasStarted("classic timer"); });
  // Stops the raiser and the pollables before the checks, so that nothing more is raised or noted.
  DrovCoreTimerSetMode(raiser, kVellTimerOff);
  ApplicationRemoveAllPollableObjects(App());
  EXPECT_TRUE(hasStarted("pollable"));
  EXPECT_THAT(startedWithOnePending, IsEmpty());
  // Shows that the raiser did raise; otherwise the empty list above would prove nothing.
  EXPECT_THAT(unhandled, testing::Not(IsEmpty()));
}

// When several handlers of one turn raise, only one exception can be pending at its end: the
// others reach the application's UnhandledException all the same, none is dropped.
TEST_F(Timers, AndPollablesLoseNoExceptionWhenSeveralRaiseInOneTurn) {
  const ReachingMessages reached;
  std::map<std::string, int> raised;
  const auto raise = [&](const char* who) {
    return [&raised, who](RuntimeObject*) {
      ++raised[who];
      RaiseIOException(who);
    };
  };
  // Due on every turn.
  const Object first = New("vell.Core.Timer");
  AddHandler(first, "Action", raise("first timer"));
  DrovCoreTimerSetMode(first, kVellTimerMultiple);
  const Object second = New("vell.Core.Timer");
  AddHandler(second, "Action", raise("second timer"));
  DrovCoreTimerSetMode(second, kVellTimerMultiple);
  Define({.name = "FirstRaiser", .interfaces = {{"_Pollable", {raise("first pollable")}}}});
  Define({.name = "SecondRaiser", .interfaces = {{"_Pollable", {raise("second pollable")}}}});
  ApplicationAddPollableObject(App(), New("FirstRaiser"));
  ApplicationAddPollableObject(App(), New("SecondRaiser"));

  RunUntil([&] {
    // Handlers enter the map when they first raise, and all_of holds for an empty map, so the size
    // must be checked too. Three raises from each of the four make turns with several exceptions
    // likely.
    return std::ranges::all_of(raised, [](const auto& each) { return each.second >= 3; }) &&
           raised.size() == 4;
  });
  DrovCoreTimerSetMode(first, kVellTimerOff);
  DrovCoreTimerSetMode(second, kVellTimerOff);
  ApplicationRemoveAllPollableObjects(App());
  const std::vector<std::string> offered = reached.All();
  for (const auto& [who, count] : raised) {
    // The counts must be equal, so an exception that was offered twice fails the test just as a
    // lost one does.
    EXPECT_EQ(std::ranges::count(offered, who), count) << who;
  }
}

}  // namespace
}  // namespace test
