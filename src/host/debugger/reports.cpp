// What the program tells the environment unasked: exceptions, crashes, failed checks, destroyed
// records that the environment watches, and log lines.

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>

#include "base/failed_check.h"
#include "core/exception/exception_classes.h"
#include "core/object/object.h"
#include "core/string/string_storage.h"
#include "core/thread/preemption.h"
#include "core/thread/thread_debugging.h"
#include "host/debugger/stub.h"
#include "vell/class.h"
#include "vell/debugger.h"

namespace vell {
namespace {

// Destruction notices come from any thread, and the commands change the set too: one lock guards
// it on every path, and nothing is sent while it is held.
std::mutex gWatchLock;
// Never destroyed: objects go on being freed on other threads while the process ends.
std::set<uint64_t>& gWatched = *new std::set<uint64_t>;
std::atomic<size_t> gWatchedCount = 0;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGABRT};

std::string_view CText(const char* text) { return text ? std::string_view(text) : ""; }

// The process ends here, with the signal's number as its status, but without the exit handlers and
// the destructors of statics: other threads still run, and would find them gone.
void CrashHandler(int signal) {
  DebuggerState& debugger = Debugger();
  if (debugger.isActive && !debugger.isShutDown) {
    const PreemptionGuard guard(debugger.mutex);
    if (!debugger.inDebugger.exchange(true)) {
      debugger.awaitingRefetch = true;
      MachineContext context;
      VELL_CAPTURE_CONTEXT(context);
      if (debugger.isAttached || DebuggerAttach()) {
        RecordInterruptedStop(context);
        const RuntimeThreadImp* thread = CurrentThreadId();
        {
          // Another thread that asks for a break meanwhile writes it too.
          const PreemptionGuard lock(debugger.stepLock);
          debugger.stoppedThread = thread;
        }
        // Lets the other threads reach a point where they can be looked at.
        if (PreemptiveThreadsRunning()) usleep(500'000);
        DebuggerBreakLoop(PacketBuilder("CRASH"));
      }
      debugger.inDebugger = false;
    }
  }
  _exit(signal);
}

void StringGone(stringStorage* record) { DebuggerObjectGone(record); }
void TextGone(RuntimeText* record) { DebuggerObjectGone(record); }
void ObjectGone(RuntimeObject* record) { DebuggerObjectGone(record); }

}  // namespace

void WatchObject(uint64_t address) {
  if (address == 0) return;
  const std::scoped_lock lock(gWatchLock);
  gWatched.insert(address);
  gWatchedCount = gWatched.size();
}

void UnwatchObject(uint64_t address) {
  if (address == 0) return;
  const std::scoped_lock lock(gWatchLock);
  gWatched.erase(address);
  gWatchedCount = gWatched.size();
}

bool IsWatched(uint64_t address) {
  const std::scoped_lock lock(gWatchLock);
  return gWatched.contains(address);
}

void DebuggerObjectGone(const void* record) {
  if (gWatchedCount.load(std::memory_order_relaxed) == 0) return;
  const auto address = reinterpret_cast<uint64_t>(record);
  {
    const std::scoped_lock lock(gWatchLock);
    if (gWatched.erase(address) == 0) return;
    gWatchedCount = gWatched.size();
  }
  DebuggerSendPacket(PacketBuilder("ODN").UInt64(address));
}

void InstallDebuggerReports() {
  SetStringReleaseHook(StringGone);
  SetTextReleaseHook(TextGone);
  SetObjectFreedHook(ObjectGone);
}

void RemoveStringReleaseReport() { SetStringReleaseHook(nullptr); }

void InstallCrashHandlers() {
  struct sigaction crash = {};
  crash.sa_handler = CrashHandler;
  sigemptyset(&crash.sa_mask);
  for (const int signal : kFatalSignals) sigaction(signal, &crash, nullptr);
}

void DebuggerExceptionRaised(RuntimeObject* exception) {
  DebuggerState& debugger = Debugger();
  if (!debugger.isAttached || debugger.isShutDown || !exception || IsCallingForEnvironment())
    return;
  const PreemptionGuard guard(debugger.mutex);
  if (!ThreadBreakOnExceptions()) return;
  if (EndExceptionClass.IsInstance(exception) || ThreadEndExceptionClass.IsInstance(exception)) {
    return;
  }
  // An exception that the stub's own calls raise while stopped is theirs to take.
  if (debugger.inDebugger.exchange(true)) return;
  MachineContext context;
  VELL_CAPTURE_CONTEXT(context);
  RecordStop(context, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  const RuntimeThreadImp* thread = CurrentThreadId();
  {
    const PreemptionGuard lock(debugger.stepLock);
    debugger.stoppedThread = thread;
  }
  DebuggerBreakLoop(PacketBuilder("TRAP").Raw(CText(exception->classPtr->name)).Address(exception));
  debugger.inDebugger = false;
}

bool DebuggerShowFailedCheck(const FailedCheck& check) {
  DebuggerConnection* connection = AttachedConnection();
  if (!connection || !connection->IsAssertionSink()) return false;
  connection->Send(PacketBuilder("AF")
                       .Encoded(kWireUTF8, CText(check.file))
                       .UInt32(static_cast<uint32_t>(check.line))
                       .Encoded(kWireUTF8, CText(check.condition))
                       .Encoded(kWireUTF8, CText(check.message))
                       .Packet());
  MachineContext context;
  VELL_CAPTURE_CONTEXT(context);
  DebuggerBreakNow(context, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  return true;
}

void DebuggerForwardLogLine(int32_t level, stringStorage* message) {
  if (!Debugger().isActive) return;
  const StringRef text(message);
  DebuggerSendPacket(PacketBuilder("USERMSG")
                         .UInt32(static_cast<uint32_t>(level))
                         .Encoded(text.Encoding(), text.View()));
}

}  // namespace vell

using namespace vell;

void BreakOnExceptions(int32_t mode) {
  constexpr int32_t kOn = 0;
  constexpr int32_t kOff = 1;
  switch (mode) {
    case kOn: SetThreadBreakOnExceptions(true); break;
    case kOff: SetThreadBreakOnExceptions(false); break;
    default: SetThreadBreakOnExceptions(Debugger().breakOnExceptions != 0); break;
  }
}
