#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/thread/threads.h"
#include "tests/host/plugin/host_functions.h"
#include "tests/support/application.h"
#include "vell/exception.h"
#include "vell/object.h"
#include "vell/string.h"
#include "vell/timer.h"

namespace test {
namespace {

using TaskCallback = void (*)(void* data);

struct SelfEndingTask {
  const HostFunctions* host;
  uint32_t number = 0;
  int runs = 0;
};

void CountAndEndAtThree(void* data) {
  auto* task = static_cast<SelfEndingTask*>(data);
  if (++task->runs == 3) {
    task->host->Host<void(uint32_t)>("PluginUnregisterBackgroundTask")(task->number);
  }
}

class PluginTasks : public ApplicationTest {
 protected:
  HostFunctions mHost;
  uint32_t Register(TaskCallback callback, uint32_t period, void* data) {
    return mHost.Host<uint32_t(TaskCallback, uint32_t, void*)>("PluginRegisterBackgroundTask")(
        callback, period, data);
  }
  void Unregister(uint32_t number) {
    mHost.Host<void(uint32_t)>("PluginUnregisterBackgroundTask")(number);
  }
};

TEST_F(PluginTasks, RunUntilTheyEndThemselvesAndAreNumberedOnce) {
  SelfEndingTask task{.host = &mHost};
  task.number = Register(CountAndEndAtThree, 1, &task);
  EXPECT_EQ(task.number, 1u);
  const uint32_t idle = Register(nullptr, 1, nullptr);
  EXPECT_EQ(idle, 2u);
  EXPECT_TRUE(RunUntil([&] { return task.runs == 3; }));
  Unregister(idle);
  Unregister(idle);
  Unregister(task.number);
  EXPECT_EQ(Register(nullptr, 1000, nullptr), 3u);
  // A pass of the loop after the end finds nothing of the task.
  RunPendingEvents();
  EXPECT_EQ(task.runs, 3);
}

void Count(void* data) { ++*static_cast<int*>(data); }

// A plug-in busy in a long piece of work yields, and its tasks run then, timers of their own or
// not; only the main thread runs them.
TEST_F(PluginTasks, RunWhenThePluginYieldsOnTheMainThread) {
  int runs = 0;
  const uint32_t task = Register(Count, 0, &runs);
  auto* yield = mHost.Host<void()>("QUIMYieldToDrov");
  const Object thread = StartThread([&] { yield(); }, kVellPreemptive);
  Join(thread);
  EXPECT_EQ(runs, 0);
  yield();
  EXPECT_EQ(runs, 1);
  Unregister(task);
}

// Its timer is not due for a minute, and a yield runs it no sooner.
TEST_F(PluginTasks, RunFromAYieldOnlyOnceTheirPeriodHasPassed) {
  int runs = 0;
  const uint32_t task = Register(Count, 60'000, &runs);
  mHost.Host<void()>("QUIMYieldToDrov")();
  EXPECT_EQ(runs, 0);
  Unregister(task);
}

struct YieldingTask {
  void (*yield)();
  int runs = 0;
  int depth = 0;
  int deepest = 0;
};

void RunAndYield(void* data) {
  auto* task = static_cast<YieldingTask*>(data);
  ++task->runs;
  task->deepest = std::max(task->deepest, ++task->depth);
  task->yield();
  --task->depth;
}

// A task that its timer runs yields in the midst of its work, which runs the due tasks: not this
// one again, since the plug-in is in the middle of it.
TEST_F(PluginTasks, AreNotRunAgainFromTheirOwnYield) {
  YieldingTask task{.yield = mHost.Host<void()>("QUIMYieldToDrov")};
  const uint32_t number = Register(RunAndYield, 0, &task);
  EXPECT_TRUE(RunUntil([&] { return task.runs >= 2; }));
  Unregister(number);
  EXPECT_EQ(task.deepest, 1);
}

struct NotingTask {
  std::vector<std::string>* heard;
  const char* name;
  bool raises;
};

void NoteAndMaybeRaise(void* data) {
  const auto* task = static_cast<NotingTask*>(data);
  task->heard->push_back(std::string(task->name) + (RuntimeGetCurrentException() ? " late" : ""));
  if (task->raises) RaiseIOException(task->name);
}

// What a task raises, as an application's handler that it calls would, is left for the caller of
// the turn, and the task that runs after it starts with nothing pending.
TEST_F(PluginTasks, RunWithNothingPendingFromTheTaskBefore) {
  std::vector<std::string> heard;
  NotingTask quiet{&heard, "quiet", false};
  NotingTask raising{&heard, "raising", true};
  // Newest first.
  const uint32_t first = Register(NoteAndMaybeRaise, 0, &quiet);
  const uint32_t second = Register(NoteAndMaybeRaise, 0, &raising);
  mHost.Host<void()>("QUIMYieldToDrov")();
  const Object raised = Own(RuntimeTakeCurrentException());
  Unregister(first);
  Unregister(second);
  EXPECT_THAT(heard, ElementsAre("raising", "quiet"));
  ASSERT_TRUE(raised);
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised)), "raising");
}

struct RaisingTask {
  int runs = 0;
  int runsWithOnePending = 0;
};

void NoteAndRaise(void* data) {
  auto* task = static_cast<RaisingTask*>(data);
  ++task->runs;
  if (RuntimeGetCurrentException()) ++task->runsWithOnePending;
  RaiseIOException("task");
}

// A turn of the loop may run a timer's handler before a task. The task starts with nothing pending
// all the same, and what the timer raised is offered, not lost to what the task raises.
TEST_F(PluginTasks, StartWithNothingPendingFromAnEarlierHandlerOfTheTurn) {
  const ReachingMessages reached;
  int timerRaised = 0;
  // Due on every turn, and ahead of the task, since it starts first.
  const Object timer = NewRaisingTimer(timerRaised);
  DrovCoreTimerSetMode(timer, kVellTimerMultiple);
  RaisingTask task;
  const uint32_t number = Register(NoteAndRaise, 1, &task);
  EXPECT_TRUE(RunUntil([&] { return task.runs >= 3; }));
  Unregister(number);
  DrovCoreTimerSetMode(timer, kVellTimerOff);
  const std::vector<std::string> offered = reached.All();
  EXPECT_EQ(task.runsWithOnePending, 0);
  EXPECT_EQ(std::ranges::count(offered, "timer"), timerRaised);
  EXPECT_EQ(std::ranges::count(offered, "task"), task.runs);
}

void Handler(RuntimeObject*) {}
void OtherHandler(RuntimeObject*) {}
void Raising(void*) { RaiseNilObjectException(); }
void Quiet(void*) {}

class PluginServices : public testing::Test {
 protected:
  HostFunctions mHost;
};

TEST_F(PluginServices, AddAndRemoveHandlersByEventName) {
  Define({.name = "Beeper", .events = {"Beep", "Silence"}});
  Define({.name = "LoudBeeper", .base = "Beeper", .events = {"Roar"}});
  const Object beeper = New("LoudBeeper");
  auto* add =
      mHost.Host<bool(RuntimeObject*, stringStorage*, RuntimeCode)>("PluginAddEventHandler");
  auto* remove =
      mHost.Host<bool(RuntimeObject*, stringStorage*, RuntimeCode)>("PluginRemoveEventHandler");
  auto* handled = mHost.Host<bool(RuntimeObject*, stringStorage*)>("PluginIsEventHandled");
  auto* install = mHost.Host<void(RuntimeObject*, stringStorage*, RuntimeCode)>(
      "RuntimeInstallInstanceEventHandler");
  const RuntimeCode handler = reinterpret_cast<RuntimeCode>(Handler);
  const RuntimeCode other = reinterpret_cast<RuntimeCode>(OtherHandler);

  EXPECT_TRUE(add(beeper, Str("beep"), handler));
  EXPECT_FALSE(add(beeper, Str("Beep"), other));
  EXPECT_TRUE(handled(beeper, Str("BEEP")));
  EXPECT_FALSE(handled(beeper, Str("Roar")));
  EXPECT_FALSE(remove(beeper, Str("Beep"), other));
  EXPECT_TRUE(remove(beeper, Str("Beep"), handler));
  EXPECT_FALSE(handled(beeper, Str("Beep")));
  EXPECT_FALSE(add(beeper, Str("Missing"), handler));
  EXPECT_EQ(TakeFailedChecks(), std::vector<std::string>{});

  install(beeper, Str("Roar"), handler);
  EXPECT_TRUE(handled(beeper, Str("Roar")));
  install(beeper, Str("Missing"), handler);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
}

// Nil code names no handler, so an event that has none has nothing of it to remove.
TEST_F(PluginServices, RemoveNoHandlerForNilCode) {
  static std::vector<bool> sChanges;
  Define({.name = "Beeper", .events = {"Beep", "Silence"}});
  RuntimeSetAddHandlerCallback("Beeper", [](RuntimeObject*, const char*, const char*, bool added) {
    sChanges.push_back(added);
  });
  const Object beeper = New("Beeper");
  auto* add =
      mHost.Host<bool(RuntimeObject*, stringStorage*, RuntimeCode)>("PluginAddEventHandler");
  auto* remove =
      mHost.Host<bool(RuntimeObject*, stringStorage*, RuntimeCode)>("PluginRemoveEventHandler");

  EXPECT_TRUE(add(beeper, Str("Beep"), reinterpret_cast<RuntimeCode>(Handler)));
  EXPECT_FALSE(remove(beeper, Str("Silence"), nullptr));
  EXPECT_FALSE(remove(beeper, Str("Beep"), nullptr));
  EXPECT_THAT(sChanges, ElementsAre(true));
}

TEST_F(PluginServices, CatchWhatAGuardedCallRaises) {
  auto* guarded =
      mHost.Host<RuntimeObject*(void (*)(void*), void*)>("PluginCallFunctionWithExceptionHandler");
  const Object raised = Own(guarded(Raising, nullptr));
  EXPECT_TRUE(IsA(raised, "NilObjectException"));
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  EXPECT_EQ(guarded(Quiet, nullptr), nullptr);
}

void Invoke(RuntimeObject*) {}

TEST_F(PluginServices, GiveTheInvokerOfADelegateOnly) {
  auto* invokerOf = mHost.Host<RuntimeCode(RuntimeObject*)>("PluginGetDelegateInvoker");
  const RuntimeCode invoker = reinterpret_cast<RuntimeCode>(Invoke);
  const Object delegate = Delegate(invoker, Handler);
  EXPECT_EQ(invokerOf(delegate), invoker);
  EXPECT_EQ(invokerOf(nullptr), nullptr);
  // An object of no properties ends where a delegate's invoker would lie.
  Define({.name = "Bare"});
  EXPECT_EQ(invokerOf(New("Bare")), nullptr);
}

TEST_F(PluginServices, GiveTheHandleOfACursorOnly) {
  auto* handleOf = mHost.Host<void*(RuntimeObject*)>("QUIMGetCursorFromQUIMdbCursor");
  Define({.name = "Bare"});
  EXPECT_EQ(handleOf(New("Bare")), nullptr);
  EXPECT_THAT(TakeFailedChecks(), Not(IsEmpty()));
  EXPECT_EQ(handleOf(nullptr), nullptr);
  const Object raised = Own(RuntimeTake_gCurrentException());
  EXPECT_TRUE(IsA(raised, "NilObjectException"));
}

TEST_F(PluginServices, AnswerQuestionsAboutTheProcess) {
  auto* version = mHost.Host<double()>("QUIMGetDrovVersion");
  EXPECT_EQ(version(), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("sDrovVersion > 0"));
  RuntimeSetDrovVersion(2024.5);
  EXPECT_EQ(version(), 2024.5);
  EXPECT_TRUE(mHost.Host<bool()>("QUIMinRuntime")());
  EXPECT_EQ(Take(mHost.Host<stringStorage*()>("PluginDefaultControlFont")()), "System");
  EXPECT_EQ(mHost.Host<int32_t()>("PluginDefaultControlFontSize")(), 12);
  EXPECT_EQ(Take(mHost.Host<stringStorage*()>("PluginDefaultControlCaption")()), "Untitled");
  const String constant = Str("42");
  EXPECT_EQ(
      Take(mHost.Host<stringStorage*(stringStorage*)>("PluginInterpretConstantValue")(constant)),
      "42");
  char** arguments = mHost.Host<char**()>("QUIMGetCommandLineForUnix")();
  ASSERT_TRUE(arguments && arguments[0]);
  EXPECT_THAT(arguments[0], HasSubstr("host_plugin_tests"));
  EXPECT_EQ(mHost.Host<char**()>("QUIMGetCommandLineForUnix")(), arguments);
}

// A plug-in built three folders below its sources gives paths that start with "../../../".
TEST_F(PluginServices, ReportFailedChecksWithThePathsTheyGive) {
  auto* check =
      mHost.Host<void(const char*, int32_t, const char*, const char*, const char*)>("VellAssert");
  check("../../../Common/RuntimeMain.cpp", 576, "fpCallback", "", "");
  check("../../../", 1, "first", "", "");
  check("../glue/plugin.c", 2, "second", "", "");
  check("../../../../glue/plugin.c", 3, "third", "Twice over", "");
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("fpCallback", "first", "second", "third"));
  const std::string heading =
      "Runtime Error\nPlease report what caused this error along with the information below.\n";
  EXPECT_EQ(TakeStandardError(),
            heading + "Common/RuntimeMain.cpp: 576\nFailure Condition: fpCallback\n\n" + heading +
                "../../../: 1\nFailure Condition: first\n\n" + heading +
                "../glue/plugin.c: 2\nFailure Condition: second\n\n" + heading +
                "../glue/plugin.c: 3\nFailure Condition: third\nTwice over\n");
}

}  // namespace
}  // namespace test
