// An application as a compiler emits it for debugging: a hook call at every statement, a frame
// registration in every function, and a first break. Its argument picks what it does; it prints
// what the debugger's tests must know, such as where its statements lie, and what it ends with.
//
//   loop      four passes of a statement, then prints the count
//   nested    Outer calls Middle calls Inner
//   values    a String and an Int32 to look at and change, then prints them; a Text, an array of
//             3 by 4 Doubles, a Variant holding a Double, and Autos holding an Int32, the
//             array, the empty Text and the nil String, to look at, and a cast wrapper over an
//             object array that grew after it was made, and a C string of 5000 letters; a Pointers
//             whose Letters points to them, and whose CGone, WGone and PGone, for a C, a wide and a
//             length-prefixed string, point where nothing is mapped
//   threads   a cooperative Thread runs a statement while the main thread waits for it
//   nested-thread  a cooperative Thread calls Outer, as nested does, while the main thread waits
//   yielding  a cooperative Thread gives up the baton inside a function, whereupon the main thread
//             makes the first break; then the Thread runs a statement of that function
//   late      stops again after shutting down, which does nothing
//   crash     writes through a null pointer after the first break
//   early     writes through a null pointer before any break
//   idle      runs the main loop after the first break, where a timer logs "tick" once, until the
//             debugger quits it
//   handling  after the first break the main loop runs, where a timer's handler runs a statement
//             and logs "handled" once the debugger sets the flag whose address is printed, until
//             the debugger quits it
//   events    a Dictionary of two entries to watch, call into and look missing keys up in, a
//             Counter whose Count is 7 and whose shared Total is 70, then a log line and a
//             failed check
//   preemptive  a preemptive Thread makes the first break while the main thread runs its loop,
//             where a timer logs "tick" again and again, until the debugger quits it
//   worker-crash  the same, but the Thread writes through a null pointer in place of the break
//   raising   a Gauge whose Level raises and whose Settled, 3, has a preemptive Thread run a
//             statement and waits until it has, to call while that Thread waits, and a statement
//             of the main thread to stop at; then an exception, and the Thread is let go
//   calling   a Probe whose Value, 5, lets a preemptive Thread go to the statement, waits until
//             that Thread has run it, and runs a statement itself; after the first break the main
//             loop logs "tick" once, and runs until the debugger quits it
//   asking    after the first break a preemptive Thread asks for a break as soon as possible, and
//             the main thread, which learns of it through nothing that orders memory, runs a
//             statement; then the Thread is let go, and the count printed
//   asking-crash  after the first break a preemptive Thread writes through a null pointer once the
//             main thread has asked for a break as soon as possible, and told it so through nothing
//             that orders memory
//   holding   a preemptive Thread that waits until the debugger sets the flag whose address is
//             printed, then logs "arrived", runs a statement and logs "passed"; meanwhile the main
//             thread makes the first break and runs a statement
//   ending    a preemptive Thread makes the first break, and the main thread ends the run once its
//             input has a line, then prints "shut down"
//   parting   after the first break, a log line "bye", and at once the end of the run
//   outside   after the first break, a hook called from code outside the executable's ".text";
//             then a log line, "after", and a break
//   made      a Maker whose getters make what they give, a Fragile among them, which raises as it
//             goes; prints "went on" once run on with nothing pending, unless a Fragile went while
//             an exception was pending
//   made-pending  the same, but stops with an exception of its own pending, and prints "went on"
//             when that one alone is pending afterwards
//   sealed    a String, a Text and an Auto holding that String, whose records lie on a page that
//             cannot be written, to look at; prints "went on" once run on
//   presenting  a window on screen, then a preemptive Thread makes the first break; each time the
//             window is presented after that, prints which thread presented it
// The modes that crash print "exit handlers ran" should the process's exit handlers run.

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <string>

#include "standin/application.h"
#include "standin/variants.h"
#include "standin/window_builder.h"
#include "vell/application.h"
#include "vell/array.h"
#include "vell/auto.h"
#include "vell/class.h"
#include "vell/debugger.h"
#include "vell/dictionary.h"
#include "vell/exception.h"
#include "vell/string.h"
#include "vell/system.h"
#include "vell/text.h"
#include "vell/thread.h"
#include "vell/timer.h"

extern "C" char __executable_start;
// Marks the statement in LoopStatement, after anything that instrumentation puts before it.
extern "C" const uint8_t debuggee_statement[];

namespace {

// Where the statement's hook call lies, counted from the start of the executable's image.
uintptr_t HookCallOffset() {
  const uint8_t* code = debuggee_statement;
  for (size_t offset = 0; offset < 64; offset += 1) {
#if defined(__x86_64__)
    constexpr uint8_t kCall = 0xE8;
    if (code[offset] == kCall)
      return reinterpret_cast<uintptr_t>(code + offset) -
             reinterpret_cast<uintptr_t>(&__executable_start);
#else
    constexpr uint32_t kBranchAndLinkMask = 0xFC000000;
    constexpr uint32_t kBranchAndLink = 0x94000000;
    uint32_t instruction;
    std::memcpy(&instruction, code + offset, sizeof instruction);
    if (offset % 4 == 0 && (instruction & kBranchAndLinkMask) == kBranchAndLink) {
      return reinterpret_cast<uintptr_t>(code + offset) -
             reinterpret_cast<uintptr_t>(&__executable_start);
    }
#endif
  }
  return 0;
}

// As compiled code registers the frame of the function that it enters.
#define ENTER(value) \
  RuntimeDebuggerRegisterFrame(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)), value)

// Atomic, since a preemptive thread counts its statements too.
std::atomic<int> gCount = 0;

[[gnu::noinline]] void WorkerStatement() {
  ENTER(0x4444);
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void WorkerBreak() {
  ENTER(0x5555);
  RuntimeDebuggerBreak();
}

[[gnu::noinline]] void WorkerCrash() {
  ENTER(0x7777);
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

std::atomic<bool> gWorkerYielded = false;

[[gnu::noinline]] void WorkerSteps() {
  ENTER(0x8888);
  gWorkerYielded = true;
  ThreadSleepCurrent(1);
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void MainStatement() {
  ENTER(0x6666);
  DebuggerHook();
  ++gCount;
}

// In a section of its own, which the linker keeps apart from ".text".
[[gnu::noinline, gnu::section("debuggee_outside")]] void OutsideStatement() {
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void LoopStatement() {
  asm volatile(".globl debuggee_statement\ndebuggee_statement:");
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void Inner() {
  ENTER(0x1111);
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void Middle() {
  ENTER(0x2222);
  DebuggerHook();
  Inner();
  DebuggerHook();
  ++gCount;
}

[[gnu::noinline]] void Outer() {
  ENTER(0x3333);
  DebuggerHook();
  Middle();
  DebuggerHook();
  ++gCount;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Where the getters of the Pointers of the values point.
const char* gLetters = nullptr;
const void* gNowhere = nullptr;

std::atomic<bool> gTellsPresents = false;
pthread_t gMainThread;

}  // namespace

// Stands in for GTK's, to tell which thread presents a window.
extern "C" [[gnu::visibility("default")]] void gtk_window_present(GtkWindow* window) {
  if (gTellsPresents) {
    Say(pthread_equal(pthread_self(), gMainThread) ? "presented by the main thread"
                                                   : "presented by another thread");
  }
  using Real = void(GtkWindow*);
  reinterpret_cast<Real*>(dlsym(RTLD_NEXT, "gtk_window_present"))(window);
}

namespace {

std::atomic<bool> gWorkerMayGo = false;
std::atomic<bool> gWorkerWent = false;

// The main loop's turning shows in a log line, "tick", once a millisecond has passed.
void LogATickSoon() {
  static const standin::Object timer = standin::New("Timer");
  standin::AddHandler(timer, "Action",
                      [](RuntimeObject*) { SystemDebugLogger(nullptr, standin::Str("tick")); });
  timerPeriodSetter(timer, 0, 1);
  timerModeSetter(timer, 0, kVellTimerSingle);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "loop";
  gMainThread = pthread_self();
  Say("statement " + std::to_string(HookCallOffset()));
  standin::StartUp({.debugging = true});
  // With no window it would quit at once: these wait in the main loop for the debugger.
  const bool isPreemptive = mode == "preemptive" || mode == "worker-crash";
  if (mode == "idle" || mode == "handling" || mode == "events" || mode == "calling" ||
      isPreemptive) {
    AppAutoCloseSetter(standin::App(), 0, false);
  }
  if (mode == "crash" || mode == "early" || mode == "worker-crash" || mode == "asking-crash") {
    std::atexit([] { Say("exit handlers ran"); });
  }
  if (mode == "loop") {
    RuntimeDebuggerBreak();
    for (int pass = 0; pass < 4; ++pass) LoopStatement();
    Say("count " + std::to_string(gCount));
  } else if (mode == "nested") {
    RuntimeDebuggerBreak();
    Outer();
    Say("count " + std::to_string(gCount));
  } else if (mode == "values") {
    stringStorage* text = standin::Str("h\xC3\xA9llo").Release();
    int32_t number = 41;
    RuntimeText* characters = standin::Txt(
                                  "ab"
                                  "e\xCC\x81"
                                  "cd")
                                  .Release();
    RuntimeObject* array = reinterpret_cast<RuntimeObject*>(CreateArray(2, kArrayOfDouble, 2, 3));
    RuntimeObject* variant = standin::Box(2.5).Release();
    RuntimeAuto whole = RuntimeCreateAutoFromInt32(7);
    RuntimeAuto doubles = RuntimeCreateAutoFromObject(array);
    RuntimeAuto noText = RuntimeCreateAutoFromText(nullptr);
    RuntimeAuto noString = RuntimeCreateAutoFromString(nullptr);
    // A cast wrapper made while its array is empty, which then grows.
    RuntimeArray* objects = CreateArray(1, kArrayOfObject, -1);
    RuntimeObject* wrapper =
        reinterpret_cast<RuntimeObject*>(RuntimeCreateArrayCastWrapper(objects, variant->classPtr));
    reinterpret_cast<void (*)(RuntimeArray*, int32_t)>(objects->methodTable->Redim)(objects, 3);
    // A page that was there and is no more, which an emulator leaves unmapped too.
    const long pageSize = sysconf(_SC_PAGESIZE);
    void* nowhere = mmap(nullptr, static_cast<size_t>(pageSize), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    munmap(nowhere, static_cast<size_t>(pageSize));
    static const std::string sLetters(5000, 'x');
    const char* letters = sLetters.c_str();
    gLetters = letters;
    gNowhere = nowhere;
    standin::Define(
        {.name = "Pointers",
         .properties = {{"Letters", "p", +[](RuntimeObject*, int32_t) { return gLetters; }},
                        {"CGone", "p", +[](RuntimeObject*, int32_t) { return gNowhere; }},
                        {"WGone", "p", +[](RuntimeObject*, int32_t) { return gNowhere; }},
                        {"PGone", "p", +[](RuntimeObject*, int32_t) { return gNowhere; }}}});
    const standin::Object pointers = standin::New("Pointers");
    std::printf(
        "string %p number %p text %p array %p variant %p nowhere %p autos %p %p wrapper %p %p "
        "letters %p pointers %p empties %p %p\n",
        static_cast<void*>(&text), static_cast<void*>(&number), static_cast<void*>(&characters),
        static_cast<void*>(&array), static_cast<void*>(&variant), nowhere,
        static_cast<void*>(&whole), static_cast<void*>(&doubles), static_cast<void*>(&wrapper),
        static_cast<void*>(&objects), static_cast<const void*>(&letters),
        static_cast<void*>(pointers.Get()), static_cast<void*>(&noText),
        static_cast<void*>(&noString));
    std::fflush(stdout);
    RuntimeDebuggerBreak();
    Say("number " + std::to_string(number) + " string " +
        std::string(reinterpret_cast<const char*>(text->mBuffer + 1), text->mLength));
    RuntimeUnlockString(text);
    RuntimeUnlockText(characters);
    RuntimeUnlockObject(array);
    RuntimeUnlockObject(variant);
    RuntimeUnlockAuto(whole);
    RuntimeUnlockAuto(doubles);
    RuntimeUnlockAuto(noText);
    RuntimeUnlockAuto(noString);
    RuntimeUnlockObject(wrapper);
    RuntimeUnlockArray(objects);
  } else if (mode == "threads") {
    standin::Object worker = standin::New("Thread");
    standin::AddHandler(worker, "Run", [](RuntimeObject*) { WorkerStatement(); });
    RuntimeDebuggerBreak();
    threadRun(worker);
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "nested-thread") {
    standin::Object worker = standin::New("Thread");
    standin::AddHandler(worker, "Run", [](RuntimeObject*) { Outer(); });
    RuntimeDebuggerBreak();
    threadRun(worker);
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "yielding") {
    standin::Object worker = standin::New("Thread");
    standin::AddHandler(worker, "Run", [](RuntimeObject*) { WorkerSteps(); });
    threadRun(worker);
    while (!gWorkerYielded) ThreadSleepCurrent(1);
    RuntimeDebuggerBreak();
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "late") {
    RuntimeDebuggerBreak();
    const int status = standin::RunToEnd();
    RuntimeDebuggerBreak();
    DebugBreakASAP();
    Say("went on");
    return status;
  } else if (mode == "crash" || mode == "early") {
    if (mode == "crash") RuntimeDebuggerBreak();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  } else if (mode == "idle") {
    RuntimeDebuggerBreak();
    LogATickSoon();
  } else if (mode == "handling") {
    std::printf("flag %p\n", static_cast<void*>(&gWorkerMayGo));
    std::fflush(stdout);
    RuntimeDebuggerBreak();
    static const standin::Object timer = standin::New("Timer");
    standin::AddHandler(timer, "Action", [](RuntimeObject*) {
      if (!gWorkerMayGo.exchange(false)) return;
      MainStatement();
      SystemDebugLogger(nullptr, standin::Str("handled"));
    });
    timerPeriodSetter(timer, 0, 1);
    timerModeSetter(timer, 0, kVellTimerMultiple);
  } else if (isPreemptive) {
    static const standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    if (mode == "preemptive") {
      standin::AddHandler(worker, "Run", [](RuntimeObject*) { WorkerBreak(); });
    } else {
      standin::AddHandler(worker, "Run", [](RuntimeObject*) { WorkerCrash(); });
    }
    static const standin::Object timer = standin::New("Timer");
    standin::AddHandler(timer, "Action",
                        [](RuntimeObject*) { SystemDebugLogger(nullptr, standin::Str("tick")); });
    timerPeriodSetter(timer, 0, 20);
    timerModeSetter(timer, 0, kVellTimerMultiple);
    threadRun(worker);
  } else if (mode == "raising") {
    standin::Define({.name = "Gauge",
                     .properties = {{"Level", "i4",
                                     +[](RuntimeObject*, int32_t) {
                                       RaiseOutOfBoundsException();
                                       return 0;
                                     }},
                                    {"Settled", "i4", +[](RuntimeObject*, int32_t) {
                                       gWorkerMayGo = true;
                                       while (!gWorkerWent) sched_yield();
                                       return 3;
                                     }}}});
    const standin::Object gauge = standin::New("Gauge");
    std::printf("gauge %p\n", static_cast<void*>(gauge.Get()));
    std::fflush(stdout);
    static std::atomic<bool> sLetGo = false;
    standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      for (; !sLetGo; sched_yield()) {
        if (!gWorkerMayGo.exchange(false)) continue;
        WorkerStatement();
        gWorkerWent = true;
      }
    });
    threadRun(worker);
    RuntimeDebuggerBreak();
    MainStatement();
    RaiseOutOfBoundsException();
    standin::Own(RuntimeTakeCurrentException());
    sLetGo = true;
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "calling") {
    standin::Define({.name = "Probe", .properties = {{"Value", "i4", +[](RuntimeObject*, int32_t) {
                                                        gWorkerMayGo = true;
                                                        while (!gWorkerWent) sched_yield();
                                                        MainStatement();
                                                        return 5;
                                                      }}}});
    static const standin::Object probe = standin::New("Probe");
    std::printf("probe %p\n", static_cast<void*>(probe.Get()));
    std::fflush(stdout);
    static const standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      while (!gWorkerMayGo) sched_yield();
      LoopStatement();
      gWorkerWent = true;
    });
    threadRun(worker);
    RuntimeDebuggerBreak();
    LogATickSoon();
  } else if (mode == "asking") {
    static std::atomic<bool> sAsked = false;
    static std::promise<void> sLetGo;
    RuntimeDebuggerBreak();
    standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      DebugBreakASAP();
      sAsked.store(true, std::memory_order_relaxed);
      sLetGo.get_future().wait();
    });
    threadRun(worker);
    while (!sAsked.load(std::memory_order_relaxed)) sched_yield();
    MainStatement();
    sLetGo.set_value();
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "asking-crash") {
    static std::atomic<bool> sAsked = false;
    RuntimeDebuggerBreak();
    static const standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      while (!sAsked.load(std::memory_order_relaxed)) sched_yield();
      WorkerCrash();
    });
    threadRun(worker);
    DebugBreakASAP();
    sAsked.store(true, std::memory_order_relaxed);
    // The crash ends the process.
    for (;;) sched_yield();
  } else if (mode == "made" || mode == "made-pending") {
    // Something that raises as it goes, and tells whether it found an exception pending then.
    static bool sWentAmidAnException = false;
    standin::Define({.name = "Fragile", .destructor = +[](RuntimeObject*) {
                       sWentAmidAnException = sWentAmidAnException || RuntimeGetCurrentException();
                       RaiseIllegalCastException();
                     }});
    // Getters that make what they give, which the debugger then holds alone.
    standin::Define(
        {.name = "Maker",
         .properties = {
             {"Thing", "o",
              +[](RuntimeObject*, int32_t) { return standin::New("Dictionary").Release(); }},
             {"Fragile", "o",
              +[](RuntimeObject*, int32_t) { return standin::New("Fragile").Release(); }},
             {"Boxed", "a",
              +[](RuntimeObject*, int32_t) {
                const standin::Object made = standin::New("Dictionary");
                return RuntimeCreateAutoFromObject(made.Get());
              }},
             // Numbers whose low bits an Auto would read as the tags of an object and of a String,
             // where nothing is mapped.
             {"Page", "i8", +[](RuntimeObject*, int32_t) { return int64_t{0x1000}; }},
             {"Offset", "i8", +[](RuntimeObject*, int32_t) { return int64_t{0x100C}; }}}});
    const standin::Object maker = standin::New("Maker");
    std::printf("maker %p\n", static_cast<void*>(maker.Get()));
    std::fflush(stdout);
    // The program's own exception, pending as it stops, is the only one pending afterwards.
    standin::Object own;
    if (mode == "made-pending") {
      own = standin::New("OutOfBoundsException");
      RuntimeRaiseException(own.Get());
    }
    RuntimeDebuggerBreak();
    const standin::Object pending = standin::Own(RuntimeTakeCurrentException());
    if (sWentAmidAnException) {
      Say("went on, but a Fragile went amid an exception");
    } else if (pending.Get() == own.Get()) {
      Say("went on");
    } else {
      Say(std::string("went on with ") + (pending ? pending->classPtr->name : "nothing") +
          " pending");
    }
  } else if (mode == "sealed") {
    // What looks like a String of "abc" and a Text of "abc", on a page that is then sealed.
    constexpr uint32_t kUTF8 = 0x08000100;
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* page = static_cast<uint8_t*>(
        mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    auto* record = reinterpret_cast<stringStorage*>(page);
    *record = {.mRefCount = 1, .mBuffer = page + 256, .mLength = 3, .mEncoding = kUTF8};
    std::memcpy(page + 256, "\003abc", 4);
    constexpr uint32_t kTextHeader[] = {1, 3, 0};
    constexpr char16_t kTextUnits[] = u"abc";
    std::memcpy(page + 512, kTextHeader, sizeof kTextHeader);
    std::memcpy(page + 512 + sizeof kTextHeader, kTextUnits, sizeof kTextUnits);
    stringStorage* text = record;
    auto* characters = reinterpret_cast<RuntimeText*>(page + 512);
    const RuntimeAuto boxed = RuntimeCreateAutoFromString(record);
    mprotect(page, pageSize, PROT_READ);
    std::printf("records %p %p %p %p\n", static_cast<void*>(&text), static_cast<void*>(&characters),
                static_cast<void*>(characters), static_cast<const void*>(&boxed));
    std::fflush(stdout);
    RuntimeDebuggerBreak();
    Say("went on");
  } else if (mode == "parting") {
    RuntimeDebuggerBreak();
    SystemDebugLogger(nullptr, standin::Str("bye"));
    return RuntimeDebuggerShutdown();
  } else if (mode == "outside") {
    RuntimeDebuggerBreak();
    OutsideStatement();
    SystemDebugLogger(nullptr, standin::Str("after"));
    RuntimeDebuggerBreak();
    Say("went on");
  } else if (mode == "presenting") {
    static const standin::Object window = standin::OpenWindow({});
    const auto isOnScreen = [] {
      GList* windows = gtk_window_list_toplevels();
      bool found = false;
      for (GList* each = windows; each; each = each->next) {
        found = found || gtk_widget_get_visible(GTK_WIDGET(each->data));
      }
      g_list_free(windows);
      return found;
    };
    while (!isOnScreen()) RuntimeDoEvents(standin::App(), 1);
    static const standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      gTellsPresents = true;
      WorkerBreak();
    });
    threadRun(worker);
  } else if (mode == "holding") {
    std::printf("flag %p\n", static_cast<void*>(&gWorkerMayGo));
    std::fflush(stdout);
    standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) {
      while (!gWorkerMayGo) sched_yield();
      SystemDebugLogger(nullptr, standin::Str("arrived"));
      WorkerStatement();
      SystemDebugLogger(nullptr, standin::Str("passed"));
    });
    threadRun(worker);
    RuntimeDebuggerBreak();
    MainStatement();
    while (ThreadGetState(worker) != kVellThreadNotRunning) ThreadSleepCurrent(1);
    Say("count " + std::to_string(gCount));
  } else if (mode == "ending") {
    static const standin::Object worker = standin::New("Thread");
    Thread_SetType(worker, kVellPreemptive);
    standin::AddHandler(worker, "Run", [](RuntimeObject*) { WorkerBreak(); });
    threadRun(worker);
    std::string line;
    std::getline(std::cin, line);
    const int status = standin::RunToEnd();
    Say("shut down");
    return status;
  } else if (mode == "events") {
    standin::Object dictionary = standin::New("Dictionary");
    dictionaryValueSetter(dictionary, standin::Box(1), standin::Box(2));
    dictionaryValueSetter(dictionary, standin::Box(3), standin::Box(4));
    standin::Define({.name = "Counter",
                     .properties = {{"Count", "i4", +[](RuntimeObject*, int32_t) { return 7; }},
                                    {"Total", "i4", +[](RuntimeObject*, int32_t) { return 70; },
                                     nullptr, 0, kPropertySharedFlag}}});
    const standin::Object counter = standin::New("Counter");
    std::printf("dictionary %p counter %p\n", static_cast<void*>(dictionary.Get()),
                static_cast<void*>(counter.Get()));
    std::fflush(stdout);
    RuntimeDebuggerBreak();
    // Three missing keys, of which the second is raised while this thread does not stop.
    for (const int32_t mode : {2, 1, 2}) {
      BreakOnExceptions(mode);
      standin::Own(dictionaryValueGetter(dictionary, standin::Box(5)));
      standin::Own(RuntimeTakeCurrentException());
    }
    dictionary = {};
    SystemDebugLogger(nullptr, standin::Str("a line"));
    dictionaryCount(nullptr);  // a failed check
  }
  return standin::RunToEnd();
}
