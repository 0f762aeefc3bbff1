/*
 * Runs a real application inside each test and turns its main loop on request. Both RunUntil and
 * RunPendingEvents go through RunPass, which handles events and then deals with an exception left
 * pending. That exception fails the test unless a collector has been set, which TearDown clears
 * before it ends the application. The rest defines handlers and classes that raise or take notes,
 * for tests of how exceptions travel.
 */
#include "tests/support/application.h"

#include <glib.h>

#include <chrono>

#include "tests/support/diagnostics.h"
#include "tests/support/display.h"
#include "vell/application.h"
#include "vell/exception.h"
#include "vell/thread.h"

namespace test {
namespace {

constexpr std::chrono::seconds kPatience{30};
constexpr int64_t kRestMilliseconds = 1;

// Bounds RunPendingEvents where something, an animation say, is always pending.
constexpr int kMaxPendingPasses = 1000;

// Belongs to the test, which must keep it alive until TearDown sets this back to null.
std::vector<Object>* sCollectedExceptions = nullptr;

void DealWithPendingException() {
  const Object exception = Own(RuntimeTakeCurrentException());
  if (!exception) return;
  // Comes before the collector, so that a request to end goes to the runtime and is neither
  // collected nor counted as a failure.
  if (IsA(exception, "EndException")) {
    RuntimeUnhandledException(exception);
  } else if (sCollectedExceptions) {
    sCollectedExceptions->push_back(exception);
  } else {
    ADD_FAILURE() << "Unhandled " << exception->classPtr->name << ": "
                  << Take(RuntimeExceptionMessageGetter(exception));
  }
}

void RunPass() {
  RuntimeDoEvents(nullptr, -1);
  DealWithPendingException();
}

}  // namespace

// The display, the dialog answers and the report check are in place before StartUp, since handlers
// of the opening events may already need them.
void ApplicationTest::SetUp() {
  StartDisplay();
  AnswerErrorDialogs();
  FailOnShutDownReports();
  StartUp(DescribeApplication());
  ExposeGLibMessages();
  AppAutoCloseSetter(App(), 0, false);
}

void ApplicationTest::TearDown() {
  // The vector was usually a local of the test's body and is gone by now. Clearing it ahead of the
  // return also keeps it from the next test.
  sCollectedExceptions = nullptr;
  if (!App()) return;  // The test has run the application to its end.
  // With no collector left, an exception still pending from the test's body fails the test here.
  DealWithPendingException();
  UnhandledException(New("EndException"));
  RunToEnd();
}

// Asks `isDone` before the first pass, so a condition that already holds turns nothing. The
// deadline is looked at between passes and cannot interrupt one that blocks.
bool RunUntil(const std::function<bool()>& isDone) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!isDone()) {
    if (HasShownUnawaitedReport()) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "The main loop ran for " << kPatience.count() << " seconds in vain";
      return false;
    }
    // Rests only when the loop is idle, so that waiting does not keep a processor busy and pending
    // events are not delayed.
    if (!g_main_context_pending(nullptr)) ThreadSleepCurrent(kRestMilliseconds);
    RunPass();
  }
  return true;
}

// Makes at least one pass, even with nothing pending, and at most 1000.
void RunPendingEvents() {
  int passes = 0;
  do {
    RunPass();
  } while (g_main_context_pending(nullptr) && ++passes < kMaxPendingPasses);
}

void CollectUnhandledExceptions(std::vector<Object>& exceptions) {
  sCollectedExceptions = &exceptions;
}

void KeepOfferedMessages(std::vector<std::string>& messages) {
  // Holds a reference, so the vector must outlive the exceptions offered. Answering true marks
  // them as handled, which keeps them from the collector.
  AddHandler(App(), "UnhandledException", [&messages](RuntimeObject*, RuntimeObject* exception) {
    messages.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    return true;
  });
}

std::vector<std::string> ReachingMessages::All() const {
  // Works on a copy, so that it can be called again as more messages arrive.
  std::vector<std::string> messages = mOffered;
  for (const Object& exception : mUnhandled) {
    messages.push_back(Take(RuntimeExceptionMessageGetter(exception)));
  }
  return messages;
}

Object NewRaisingTimer(int& raised) {
  Object timer = New("vell.Core.Timer");
  AddHandler(timer, "Action", [&raised](RuntimeObject*) {
    // Counted before raising, so `raised` includes the call that raises.
    ++raised;
    RaiseIOException("timer");
  });
  return timer;
}

void DefineWaywardColor(std::vector<std::string>& heard, uint32_t color) {
  Define({.name = "Wayward",
          .methods = {{"Operator_Convert", "%c%",
                       [&heard, color](RuntimeObject*) {
                         heard.emplace_back("converted");
                         // Raising leaves the exception pending and returns, so the colour is
                         // still answered.
                         RaiseIOException("Wayward");
                         return color;
                       }},
                      {"Mode", "%i4<ColorGroup.Modes>%i4<ColorGroup.Platforms>",
                       [&heard](RuntimeObject*, int32_t) {
                         // "asked late" tells a test that Mode was called with an earlier
                         // exception, such as the conversion's, still pending.
                         heard.emplace_back(RuntimeGetCurrentException() ? "asked late" : "asked");
                         return int32_t{1};
                       }}}});
}

void DefineWatchfulColor(const char* name, std::vector<std::string>& heard, std::string note,
                         uint32_t color) {
  // The handler outlives this call, so it copies the note and the colour; `heard` is held by
  // reference and must stay alive.
  Define({.name = name,
          .methods = {{"Operator_Convert", "%c%", [&heard, note, color](RuntimeObject*) {
                         heard.push_back(note + (RuntimeGetCurrentException() ? " late" : ""));
                         return color;
                       }}}});
}

void RaiseIOException(const std::string& message) {
  const Object exception = New("IOException");
  RuntimeExceptionMessageSetter(exception, Str(message));
  RuntimeRaiseException(exception);
}

}  // namespace test
