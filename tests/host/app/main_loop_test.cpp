#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtk/gtk.h>

#include <atomic>
#include <memory>
#include <thread>

#include "standin/arrays.h"
#include "tests/core/thread/threads.h"
#include "tests/support/dialogs.h"
#include "tests/support/widgets.h"
#include "vell/application.h"
#include "vell/timer.h"

namespace test {
namespace {

using MainLoop = ApplicationTest;
using MainLoopWithThreads = ApplicationTest;

Object StartTimer(Code action) {
  Object timer = New("Timer");
  AddHandler(timer, "Action", action);
  timerPeriodSetter(timer, 0, 1);
  timerModeSetter(timer, 0, kVellTimerMultiple);
  return timer;
}

void RaiseIOException(int64_t number) {
  const Object exception = New("IOException");
  RuntimeExceptionMessageSetter(exception, Str("disk full"));
  RuntimeExceptionErrorNumberSetter(exception, number);
  RuntimeRaiseException(exception);
}

void FailingAction(RuntimeObject*) { RaiseIOException(5); }

void LeaveDiskFullUnhandled() {
  RaiseIOException(5);
  RuntimeUnhandledException(Own(RuntimeTakeCurrentException()));
}

TEST_F(MainLoop, GoesOnAfterAHandledExceptionAndEndsAfterAnUnhandledOne) {
  int offered = 0;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    EXPECT_EQ(Take(RuntimeExceptionMessageGetter(exception)), "disk full");
    EXPECT_EQ(RuntimeExceptionErrorNumberGetter(exception), 5);
    EXPECT_THAT(Strings(Own(RuntimeExceptionStack(exception))),
                testing::Contains(HasSubstr("FailingAction")));
    return ++offered < 3;
  });
  const Object timer = StartTimer(FailingAction);
  ShownDialog report;
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    report = ReadDialog(dialog);
    SaveScreenshot("unhandled_exception");
    PressKeys("Return");
  });
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(offered, 3);
  EXPECT_EQ(report.message,
            "An exception of class IOException was not handled.  The application must shut down.");
  EXPECT_EQ(report.explanation, "Exception Message: disk full\rException Error Number: 5");
  EXPECT_EQ(report.kind, "error");
  EXPECT_THAT(report.buttons, ElementsAre("gtk-ok"));
}

TEST_F(MainLoopWithThreads, ShowsTheReportForOneThatCannotRunADialog) {
  AddHandler(App(), "UnhandledException", [](RuntimeObject*, RuntimeObject*) { return false; });
  ShownDialog report;
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    report = ReadDialog(dialog);
    PressKeys("Return");
  });
  // The main thread keeps GLib's context for as long as it is in a handler.
  const Object timer = StartTimer([](RuntimeObject* self) {
    timerModeSetter(self, 0, kVellTimerOff);
    Join(StartThread([] { RaiseIOException(5); }));
  });
  RunToEnd();
  EXPECT_THAT(report.message, HasSubstr("IOException was not handled"));
}

// Compiled code may hand over an exception itself while its thread is preemptive. Until the report
// has been read, the thread takes no lock that would show the race checker the hand-over; and it
// may outlast the test.
TEST_F(MainLoopWithThreads, ShowsTheReportOfAPreemptiveOneThatNobodyJoins) {
  AddHandler(App(), "UnhandledException", [](RuntimeObject*, RuntimeObject*) { return false; });
  const auto isRead = std::make_shared<std::atomic<bool>>(false);
  ShownDialog report;
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    report = ReadDialog(dialog);
    isRead->store(true, std::memory_order_relaxed);
    PressKeys("Return");
  });
  const Object thread = StartThread(
      [isRead] {
        RaiseIOException(7);
        RuntimeUnhandledException(Own(RuntimeTakeCurrentException()));
        while (!isRead->load(std::memory_order_relaxed)) std::this_thread::yield();
      },
      kVellPreemptive);
  RunToEnd();
  EXPECT_THAT(report.message, HasSubstr("IOException was not handled"));
  EXPECT_EQ(report.explanation, "Exception Message: disk full\rException Error Number: 7");
}

TEST(UnhandledExceptionWithoutDisplay, IsReportedOnTheConsole) {
  UnhandledException(New("IOException"));
  EXPECT_THAT(TakeStandardError(), HasSubstr("An exception of class IOException was not handled."));
}

// A test that lets an exception go unhandled by mistake fails at once, rather than wait behind the
// report for an answer that never comes.
TEST_F(MainLoop, FailsATestThatShowsTheReportUnawaited) {
  EXPECT_NONFATAL_FAILURE(
      LeaveDiskFullUnhandled(),
      "An exception of class IOException was not handled.  The application "
      "must shut down.\nException Message: disk full\nException Error Number: 5");
  EXPECT_FALSE(RunUntil([] { return false; }));
}

TEST_F(MainLoop, NeverOffersEndsOrNestedExceptionsAndQuitsQuietlyFromTheEvent) {
  int offered = 0;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    ++offered;
    EXPECT_FALSE(TryApplicationUnhandledException(exception));
    Drov_ApplicationQuit(0);
    EXPECT_FALSE(IsRaising());
    return false;
  });
  EXPECT_TRUE(TryApplicationUnhandledException(New("ThreadEndException")));
  EXPECT_FALSE(TryApplicationUnhandledException(New("EndException")));
  RuntimeUnhandledException(New("IOException"));
  RunToEnd();
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(TakeStandardError(), "");
}

// An UnhandledException handler that raises, a new exception or the one it was given, has not
// handled it: that one is reported, the handler is not asked again, and neither the caller nor the
// closing events start with what the handler raised. Only a thread that the handler ends goes on
// ending.
TEST_F(MainLoopWithThreads, ReportsTheExceptionWhoseUnhandledExceptionHandlerRaises) {
  enum class Raising { kAnother, kTheSame, kTheEndOfItsThread } raising = Raising::kAnother;
  std::vector<std::string> offered;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    switch (raising) {
      case Raising::kAnother: test::RaiseIOException(std::string("from the handler")); break;
      case Raising::kTheSame: RuntimeRaiseException(exception); break;
      case Raising::kTheEndOfItsThread: ThreadKill(Own(QUIMGetCurrentThread())); break;
    }
    return false;
  });
  std::vector<std::string> closing;
  AddHandler(App(), "Closing", [&](RuntimeObject*) {
    closing.push_back(RuntimeGetCurrentException() ? "with an exception pending" : "closing");
  });
  std::vector<ShownDialog> reports;
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    reports.push_back(ReadDialog(dialog));
    PressKeys("Return");
  });

  const Object first = New("IOException");
  RuntimeExceptionMessageSetter(first, Str("first"));
  RuntimeUnhandledException(first);
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  raising = Raising::kTheSame;
  RuntimeUnhandledException(first);
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  raising = Raising::kTheEndOfItsThread;
  Join(StartThread([&] {
    RuntimeUnhandledException(first);
    EXPECT_RAISED("ThreadEndException");
  }));

  RunToEnd();
  EXPECT_THAT(offered, ElementsAre("first", "first", "first"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].explanation, "Exception Message: first\r");
  EXPECT_THAT(closing, ElementsAre("closing"));
}

// The report's dialog turns the loop, in which more may go unhandled, such as what a thread or a
// timer raises each time it runs. The application, which is ending, is not asked of those, and
// none opens a report over the first.
TEST_F(MainLoop, ShowsOneReportAtATime) {
  std::vector<std::string> offered;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.emplace_back(exception->classPtr->name);
    return false;
  });
  std::vector<std::string> reports;
  // Closes a report over the first, should one open.
  When(
      [] {
        GtkWidget* dialog = ActiveWindowOfType(GTK_TYPE_MESSAGE_DIALOG);
        return dialog && ReadDialog(dialog).message.find("KeyNotFound") != std::string::npos;
      },
      [&] {
        reports.emplace_back("KeyNotFoundException");
        PressKeys("Return");
      });
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    reports.push_back(ReadDialog(dialog).message);
    RuntimeUnhandledException(New("KeyNotFoundException"));
    WhenDialogShows([](GtkWidget*) { PressKeys("Return"); });
  });
  RuntimeUnhandledException(New("IOException"));
  RunToEnd();
  EXPECT_THAT(offered, ElementsAre("IOException"));
  EXPECT_THAT(reports, ElementsAre(HasSubstr("IOException was not handled")));
}

TEST_F(MainLoop, QuitsByItselfWithoutWindowsButNotInsideAQuit) {
  int asked = 0;
  AddHandler(App(), "CancelClosing", [&](RuntimeObject*) {
    ++asked;
    Drov_ApplicationQuit(0);
    EXPECT_FALSE(IsRaising());
    return false;
  });
  AppAutoCloseSetter(App(), 0, true);
  RunPendingEvents();
  EXPECT_EQ(asked, 0) << "the loop is not running yet";
  const Object timer = StartTimer([](RuntimeObject*) {});
  RunToEnd();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(App());
  RuntimeRun();
}

// A loop that spins would look for events many thousand times.
TEST_F(MainLoopWithThreads, BlocksWhileThereIsNothingToDo) {
  static int sWakeUps = 0;
  const Object sleeper = StartThread([] { ThreadSleepCurrent(INT32_MAX); });
  RunPendingEvents();
  const Object timer = StartTimer([](RuntimeObject*) { Drov_ApplicationQuit(0); });
  timerPeriodSetter(timer, 0, 500);
  g_main_context_set_poll_func(nullptr, [](GPollFD* descriptors, guint count, gint timeout) {
    ++sWakeUps;
    return g_poll(descriptors, count, timeout);
  });
  RunToEnd();
  EXPECT_LT(sWakeUps, 30);
}

TEST_F(MainLoopWithThreads, ProducersAndAConsumerShareASectionUntilQuit) {
  constexpr int kItemsEach = 5;
  const Object section = New("CriticalSection");
  int stock = 0;
  int consumed = 0;
  const auto change = [&](int amount) {
    criticalsection_enter(section);
    if (IsRaising()) return;
    const int before = stock;
    ThreadSleepCurrent(2);
    if (before + amount >= 0) {
      stock = before + amount;
      consumed += amount < 0;
    }
    criticalsection_leave(section);
  };
  const auto produce = [&] {
    for (int i = 0; i < kItemsEach; ++i) change(1);
  };
  criticalsection_enter(section);
  const Object producers[] = {StartThread(produce), StartThread(produce)};
  const Object doomed = StartThread([&] { change(1000); });
  const Object consumer = StartThread([&] {
    while (!IsRaising()) change(-1);
  });
  AwaitState(doomed, kVellThreadWaiting);
  ThreadKill(doomed);
  criticalsection_leave(section);

  int ticks = 0;
  const Object timer = StartTimer([&](RuntimeObject*) {
    ++ticks;
    if (consumed == 2 * kItemsEach) Drov_ApplicationQuit(0);
  });
  RunToEnd();
  EXPECT_EQ(stock, 0);
  EXPECT_GT(ticks, 1);
  EXPECT_EQ(ThreadGetState(consumer), kVellThreadNotRunning);
  EXPECT_EQ(TakeStandardError(), "");
}

TEST_F(MainLoopWithThreads, PreemptiveOnesWorkAndRejoinWhileTheLoopIdles) {
  constexpr int kThreadCount = 4;
  int rejoined = 0;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject*) {
    if (++rejoined == kThreadCount) Drov_ApplicationQuit(0);
    return true;
  });
  const String sharedString = Str("shared");
  const Text sharedText = Txt("shared");
  const Object sharedObject = New("WeakRef");
  const auto work = [&](RuntimeObject* self, int number) {
    for (int round = 0; round < 300; ++round) {
      const Object weak = Own(WeakRef_Create(sharedObject));
      EXPECT_EQ(Bytes(String(sharedString)), Bytes(Text(sharedText)));
      EXPECT_EQ(Bytes(Txt(std::to_string(round))), Bytes(Str(std::to_string(round))));
      RaiseIOException(number);
      EXPECT_RAISED("IOException", "disk full", number);
    }
    ThreadSleep(self, 50, false);  // By now the main loop waits for an event.
    RaiseIOException(number);
  };
  for (int number = 0; number < kThreadCount; ++number) {
    threadRun(
        NewThread([&work, number](RuntimeObject* self) { work(self, number); }, kVellPreemptive));
  }
  RunToEnd();
  EXPECT_EQ(rejoined, kThreadCount);
}

TEST_F(MainLoopWithThreads, AResumedOneDoesNotWaitForTheEndOfItsSleep) {
  const Object sleeper = StartThread([] {
    ThreadSleepCurrent(INT32_MAX);
    Drov_ApplicationQuit(0);
  });
  int ticks = 0;
  const Object timer = StartTimer([&](RuntimeObject* self) {
    if (++ticks < 5) return;
    timerModeSetter(self, 0, kVellTimerOff);
    ThreadResume(sleeper);
  });
  RunToEnd();
}

// A thread that raises while the main thread is inside UnhandledException, as behind the message
// box that the handler shows, is offered to the event as well: the event is busy on another thread.
TEST_F(MainLoopWithThreads, OffersWhatAThreadRaisesWhileTheMainThreadIsInsideTheEvent) {
  std::vector<std::string> offered;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    if (offered.size() == 1) Join(StartThread([] { test::RaiseIOException("on the thread"); }));
    return true;
  });
  test::RaiseIOException("on the main thread");
  RuntimeUnhandledException(Own(RuntimeTakeCurrentException()));
  EXPECT_THAT(offered, ElementsAre("on the main thread", "on the thread"));
}

// The same while a thread is inside the event and waits there for its turn.
TEST_F(MainLoopWithThreads, OffersWhatTheMainThreadRaisesWhileAThreadIsInsideTheEvent) {
  std::vector<std::string> offered;
  bool mainThreadWasOffered = false;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    if (Own(QUIMGetCurrentThread())) YieldUntil([&] { return mainThreadWasOffered; });
    return true;
  });
  const Object thread = NewThread([](RuntimeObject* self) {
    ThreadSuspend(self);
    test::RaiseIOException("on the thread");
  });
  threadRun(thread);
  ThreadResume(thread);
  YieldUntil([&] { return !offered.empty(); });
  test::RaiseIOException("on the main thread");
  RuntimeUnhandledException(Own(RuntimeTakeCurrentException()));
  mainThreadWasOffered = true;
  Join(thread);
  EXPECT_THAT(offered, ElementsAre("on the thread", "on the main thread"));
}

// What a preemptive thread raises after it has met a kill is not lost to the ThreadEndException of
// its return to the scheduler: like a cooperative one, it is offered.
TEST_F(MainLoopWithThreads, OffersWhatAKilledThreadRaisesAsItsRunEnds) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  for (const int32_t type : {kVellCooperative, kVellPreemptive}) {
    SCOPED_TRACE(type);
    offered.clear();
    const Object thread = StartThread(
        [] {
          while (!IsRaising()) YieldToNextThread();
          Own(RuntimeTakeCurrentException());
          test::RaiseIOException("as it ends");
        },
        type);
    ThreadKill(thread);
    EXPECT_THAT(offered, ElementsAre("as it ends"));
  }
}

// The Thread and what it holds go with nothing pending, even after an UnhandledException that
// raises.
TEST_F(MainLoopWithThreads, LetsGoOfAThreadWithNothingPending) {
  AddHandler(App(), "UnhandledException", [](RuntimeObject*, RuntimeObject*) {
    test::RaiseIOException("from the event");
    return true;
  });
  bool isGone = false;
  bool wasRaising = true;
  Define({.name = "Worker", .base = "Thread", .destructor = [&](RuntimeObject*) {
            isGone = true;
            wasRaising = IsRaising();
          }});
  Object worker = New("Worker");
  AddHandler(worker, "Run", [](RuntimeObject* self) {
    ThreadSuspend(self);
    test::RaiseIOException("from Run");
  });
  threadRun(worker);
  ThreadResume(worker);
  worker = Object();
  YieldUntil([&] { return isGone; });
  EXPECT_FALSE(wasRaising);
}

}  // namespace
}  // namespace test
