// Stopping: the per-statement hook, breakpoints and steps, the break loop and the dispatch of the
// environment's commands.

#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/check.h"
#include "core/loop/ticks.h"
#include "core/thread/preemption.h"
#include "core/thread/thread_debugging.h"
#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "vell/application.h"
#include "vell/debugger.h"

namespace vell {
namespace {

// Never destroyed: the process may end, by a return from main or by exit(), while other threads
// still stop at hooks, poll or send.
DebuggerState& gDebugger = Debugger();

constexpr int kPollMilliseconds = 30;
// How far before the exact call offset the hook still finds a breakpoint.
constexpr int kBackwardScan = 8;

class StubDelegate final : public DebuggerConnectionDelegate {
 public:
  void PacketReceived(std::string_view line) override {
    // Once a command has resumed the program, a later one in the same read does not undo it.
    if (DispatchDebuggerCommand(line)) gDebugger.resume = true;
  }
  void ConnectionOpened() override { mConnected = true; }
  void ConnectionLost() override {
    mConnected = false;
    DebuggerQuit();
  }
  // While a thread is stopped, that thread alone serves the environment; until the first stop is
  // announced, nobody does.
  bool MayDeliver() override { return !gDebugger.inDebugger || tServesStop; }

  static thread_local bool tServesStop;

  bool mConnected = false;
};

thread_local bool StubDelegate::tServesStop = false;

StubDelegate gDelegate;

// The thread that a step names, 0 for the calling thread. The record is only compared, never read:
// one that no thread has stops no thread.
const RuntimeThreadImp* ResolveThread(uint64_t requested) {
  if (requested == 0) return CurrentThreadId();
  return reinterpret_cast<const RuntimeThreadImp*>(requested);
}

bool IsApplicationCode(uintptr_t address) {
  return address >= gDebugger.codeBase && address - gDebugger.codeBase < gDebugger.codeLength;
}

// The innermost frame of the application in the thread's saved registers, or 0.
uintptr_t SavedApplicationFrame(const RuntimeThreadImp* thread) {
  for (const ThreadSnapshot& snapshot : SnapshotThreads()) {
    if (snapshot.id == thread) {
      return InnermostApplicationFrame(ContextFramePointer(snapshot.context, snapshot.contextWalk),
                                       snapshot.stack);
    }
  }
  return 0;
}

uintptr_t CallLength(uintptr_t returnAddress) {
  if (returnAddress - gDebugger.codeBase < kLongestCall) return kLongestCall - 1;
  return CallLengthBefore(reinterpret_cast<const uint8_t*>(returnAddress));
}

// With the step lock held.
bool HitsBreakpoint(uintptr_t returnAddress) {
  int64_t offset = static_cast<int64_t>(returnAddress - gDebugger.codeBase) -
                   static_cast<int64_t>(CallLength(returnAddress));
  if (offset < 0 || offset >= gDebugger.codeLength) return false;
  bool hit = gDebugger.breakpoints.Test(static_cast<uint32_t>(offset));
  for (int step = 0; !hit && step < kBackwardScan && offset > 0; ++step) {
    if (--offset == gDebugger.lastBreakpointOffset) return false;
    hit = gDebugger.breakpoints.Test(static_cast<uint32_t>(offset));
  }
  if (hit) gDebugger.lastBreakpointOffset = offset;
  return hit;
}

// With the step lock held.
bool StepStops(uintptr_t applicationFrame) {
  const StepMode mode = gDebugger.stepMode.load(std::memory_order_relaxed);
  if (mode == StepMode::kNone) return false;
  if (gDebugger.stepThread != MainThreadId() && gDebugger.stepThread != CurrentThreadId()) {
    return false;
  }
  const auto frame = static_cast<int64_t>(applicationFrame);
  const auto reference = static_cast<int64_t>(gDebugger.stepFrame);
  switch (mode) {
    case StepMode::kNext: return true;
    case StepMode::kOver: return frame >= reference;
    case StepMode::kOut: return frame > reference;
    case StepMode::kNone: break;
  }
  return false;
}

// Sets the flag for as long as the stop lasts; false when another stop holds it.
class StopScope {
 public:
  StopScope() : mEntered(!gDebugger.inDebugger.exchange(true)) {}
  StopScope(const StopScope&) = delete;
  ~StopScope() {
    if (mEntered) gDebugger.inDebugger = false;
  }
  bool Entered() const { return mEntered; }

 private:
  bool mEntered;
};

void Stop() {
  const RuntimeThreadImp* thread = CurrentThreadId();
  {
    const PreemptionGuard lock(gDebugger.stepLock);
    gDebugger.stoppedThread = thread;
    gDebugger.stepMode = StepMode::kNone;
  }
  DebuggerBreakLoop(PacketBuilder("BREAK"));
}

// Execution control, answered whatever the resume count says. True when the program resumes.
bool Resume(StepMode mode, const PacketParser& request) {
  gDebugger.connection->IncrementResumeCount();
  if (mode == StepMode::kNone) {
    gDebugger.platform->BeforeResume();
    gDebugger.deferredBreakArmed = false;
  }
  const RuntimeThreadImp* thread =
      mode == StepMode::kNone ? nullptr : ResolveThread(request.UInt64(0));
  // Another thread than the stopped one steps from where it last gave up the baton or stopped.
  const bool fromItsOwnFrame = mode == StepMode::kOver || mode == StepMode::kOut;
  const uintptr_t savedFrame =
      fromItsOwnFrame && thread != MainThreadId() ? SavedApplicationFrame(thread) : 0;
  const PreemptionGuard lock(gDebugger.stepLock);
  if (mode != StepMode::kNone) {
    gDebugger.stepThread = thread;
    gDebugger.stepFrame = 0;
  }
  // The main thread's step, which any thread may end, goes from the stop's frame whichever thread
  // stopped: the frame of the application, as the hooks compare with.
  if (fromItsOwnFrame) {
    gDebugger.stepFrame = gDebugger.stoppedThread == thread || thread == MainThreadId()
                              ? gDebugger.stopFrame
                              : savedFrame;
  }
  gDebugger.stepMode = mode;
  return true;
}

std::optional<uint32_t> CodeOffset(const PacketParser& request) {
  const auto offset = static_cast<int32_t>(request.UInt32(0));
  if (offset < 0 || static_cast<uint32_t>(offset) >= gDebugger.codeLength) return {};
  return static_cast<uint32_t>(offset);
}

struct ControlCommand {
  std::string_view name;
  bool (*handle)(const PacketParser& request);
};

const ControlCommand kControlCommands[] = {
    {"RUN", [](const PacketParser& request) { return Resume(StepMode::kNone, request); }},
    {"BPS",
     [](const PacketParser& request) {
       const PreemptionGuard guard(gDebugger.stepLock);
       if (const auto offset = CodeOffset(request)) gDebugger.breakpoints.Set(*offset);
       return false;
     }},
    {"BPC",
     [](const PacketParser& request) {
       const PreemptionGuard guard(gDebugger.stepLock);
       if (const auto offset = CodeOffset(request)) gDebugger.breakpoints.Clear(*offset);
       return false;
     }},
    {"TOC",
     [](const PacketParser&) {
       DebuggerSendPacket(PacketBuilder("TOC").UInt64(gDebugger.tocValue));
       return false;
     }},
    {"PID",
     [](const PacketParser&) {
       constexpr uint8_t kPointerBits = 64;
       DebuggerSendPacket(PacketBuilder("PID")
                              .UInt32(static_cast<uint32_t>(gDebugger.platform->ProcessID()))
                              .UInt8(kPointerBits));
       return false;
     }},
    {"OWLS",
     [](const PacketParser& request) {
       WatchObject(request.UInt64(0));
       return false;
     }},
    {"OWLR",
     [](const PacketParser& request) {
       UnwatchObject(request.UInt64(0));
       return false;
     }},
    {"TRAP",
     [](const PacketParser& request) {
       const bool breaks = request.UInt8(0) != 0;
       gDebugger.breakOnExceptions = request.UInt8(0);
       SetDefaultBreakOnExceptions(breaks);
       SetThreadBreakOnExceptions(breaks);
       return false;
     }},
    {"STEP", [](const PacketParser& request) { return Resume(StepMode::kNext, request); }},
    {"STEPOVER", [](const PacketParser& request) { return Resume(StepMode::kOver, request); }},
    {"STEPOUT", [](const PacketParser& request) { return Resume(StepMode::kOut, request); }},
    {"BREAK",
     [](const PacketParser&) {
       DebugBreakSoon();
       return true;
     }},
};

sigjmp_buf gGuardJump;

void JumpBackFromFault(int) { siglongjmp(gGuardJump, 1); }

// Byte by byte, so that a fault happens here and not inside an instrumented library function.
__attribute__((noinline, no_sanitize("address", "thread", "undefined"))) void CopyBytes(
    volatile uint8_t* to, const volatile uint8_t* from, size_t length) {
  for (size_t index = 0; index < length; ++index) to[index] = from[index];
}

// An atomic store of the word that is there at the start of each page of the range: it needs the
// right to write there, as a reference or a cached count would, and leaves another thread's change
// of the same word alone. In assembly, since a compiler may turn an atomic change of nothing into
// a load.
__attribute__((noinline, no_sanitize("address", "thread", "undefined"))) void TouchPages(
    uintptr_t address, size_t length) {
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t last = (address + (length - 1)) & -pageSize;
  for (uintptr_t page = address & -pageSize;; page += pageSize) {
#if defined(__x86_64__)
    asm volatile("lock orl $0, (%0)" : : "r"(page) : "memory");
#else
    uint32_t word = 0;
    uint32_t failed = 0;
    asm volatile("1: ldxr %w0, [%2]\n\tstxr %w1, %w0, [%2]\n\tcbnz %w1, 1b"
                 : "=&r"(word), "=&r"(failed)
                 : "r"(page)
                 : "memory");
#endif
    if (page == last) break;
  }
}

}  // namespace

DebuggerState& Debugger() {
  static auto& sState = *new DebuggerState;
  return sState;
}

uintptr_t CallLengthBefore(const uint8_t* returnAddress) {
#if defined(__x86_64__)
  constexpr uint8_t kCall = 0xE8;
  constexpr uint8_t kIndirect = 0xFF;
  constexpr uint8_t kRipRelative = 0x15;
  if (returnAddress[-6] == kIndirect && returnAddress[-5] == kRipRelative) return 6;
  if (returnAddress[-5] == kCall) return 5;
  return 5;
#else
  static_cast<void>(returnAddress);
  return 4;
#endif
}

void BreakpointBits::Resize(uint32_t count) {
  mCount = count;
  mSetCount = 0;
  mBytes = std::make_unique<uint8_t[]>(count == 0 ? 1 : (count - 1) / 8 + 1);
}

void BreakpointBits::Set(uint32_t index) {
  if (index >= mCount || Test(index)) return;
  mBytes[index / 8] |= static_cast<uint8_t>(0x80 >> (index % 8));
  ++mSetCount;
}

void BreakpointBits::Clear(uint32_t index) {
  if (index >= mCount || !Test(index)) return;
  mBytes[index / 8] &= static_cast<uint8_t>(~(0x80 >> (index % 8)));
  --mSetCount;
}

DebuggerConnection* AttachedConnection() {
  return gDebugger.isAttached.load(std::memory_order_acquire) ? gDebugger.connection.get()
                                                              : nullptr;
}

void DebuggerSendPacket(const PacketBuilder& packet) {
  if (DebuggerConnection* connection = AttachedConnection()) connection->Send(packet.Packet());
}

namespace {

void SetStop(const MachineContext& context, WalkFrom from, uintptr_t applicationFrame) {
  SaveCurrentThreadContext(context, from);
  gDebugger.stopFrame = applicationFrame;
}

// The stack of another thread, which may be running, is read through the guard.
uintptr_t InnermostApplicationFrameOn(uintptr_t framePointer, const StackBounds& stack,
                                      bool isOwnStack) {
  constexpr int kDeepest = 64;
  // Frames of libraries built without frame pointers may lead anywhere: stay on the stack.
  const uintptr_t bottom = stack.top - stack.size;
  for (int depth = 0; depth < kDeepest; ++depth) {
    if (framePointer < bottom || framePointer > stack.top - 2 * sizeof(uintptr_t)) break;
    uintptr_t record[2];  // the caller's frame pointer, then the return address
    if (isOwnStack) {
      std::memcpy(record, reinterpret_cast<const void*>(framePointer), sizeof record);
    } else if (!GuardedLoad(framePointer, record)) {
      break;
    }
    if (IsApplicationCode(record[1])) return record[0];
    if (record[0] <= framePointer) break;
    framePointer = record[0];
  }
  return 0;
}

}  // namespace

uintptr_t InnermostApplicationFrame(uintptr_t framePointer) {
  return InnermostApplicationFrameOn(framePointer, CurrentThreadStackBounds(), true);
}

uintptr_t InnermostApplicationFrame(uintptr_t framePointer, const StackBounds& stack) {
  return InnermostApplicationFrameOn(framePointer, stack, false);
}

void RecordStop(const MachineContext& context, uintptr_t framePointer) {
  SetStop(context, WalkFrom::kInnermost, InnermostApplicationFrame(framePointer));
}

void RecordInterruptedStop(const MachineContext& context) {
  const uintptr_t interrupted = ContextFramePointer(context, WalkFrom::kInterrupted);
  SetStop(context, WalkFrom::kInterrupted, InnermostApplicationFrame(interrupted));
}

namespace {

// Runs the work with faults caught: false, at the faulting access, when there was one.
template <typename Work>
bool RunGuarded(const Work& work) {
  struct sigaction jump = {};
  jump.sa_handler = JumpBackFromFault;
  sigemptyset(&jump.sa_mask);
  jump.sa_flags = SA_NODEFER;
  struct sigaction previousSegv = {};
  struct sigaction previousBus = {};
  sigaction(SIGSEGV, &jump, &previousSegv);
  sigaction(SIGBUS, &jump, &previousBus);
  // Inside the crash report the fault's signal is blocked, and a fault would end the process.
  sigset_t faults;
  sigemptyset(&faults);
  sigaddset(&faults, SIGSEGV);
  sigaddset(&faults, SIGBUS);
  sigset_t previousMask;
  pthread_sigmask(SIG_UNBLOCK, &faults, &previousMask);
  const auto restore = [&] {
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGSEGV, &previousSegv, nullptr);
    sigaction(SIGBUS, &previousBus, nullptr);
  };
  // The answer is which way sigsetjmp returned, not a variable set after it: a compiler may move
  // such a store ahead of the work, as one does for 64-bit Arm, and the jump back finds it made.
  if (sigsetjmp(gGuardJump, 1) != 0) {
    restore();
    return false;
  }
  work();
  restore();
  return true;
}

}  // namespace

bool GuardedCopy(void* to, const void* from, size_t length) {
  return RunGuarded([to, from, length] {
    auto* target = static_cast<volatile uint8_t*>(to);
    // Writing the bytes that are there first finds a fault before anything changes.
    CopyBytes(target, target, length);
    CopyBytes(target, static_cast<const volatile uint8_t*>(from), length);
  });
}

bool IsWritable(uint64_t address, size_t length) {
  if (length == 0) return true;
  if (address + (length - 1) < address) return false;
  return RunGuarded([address, length] { TouchPages(address, length); });
}

std::optional<std::string> GuardedBytes(uint64_t address, size_t length) {
  constexpr size_t kPiece = 4096;
  std::string bytes;
  while (bytes.size() < length) {
    const size_t at = bytes.size();
    const size_t piece = std::min(kPiece, length - at);
    bytes.resize(at + piece);
    if (!GuardedCopy(bytes.data() + at, reinterpret_cast<const void*>(address + at), piece)) {
      return {};
    }
  }
  return bytes;
}

void DebuggerBreakLoop(const PacketBuilder& announcement) {
  gDebugger.deferredBreakArmed = false;
  DebuggerConnection* connection = AttachedConnection();
  if (!VELL_CHECK_AS(connection, "sDebugClientSocket")) return;
  // Until the program resumes, this thread alone polls the connection, though others may run
  // their loops, and lets go of it only while the program runs code for the environment.
  const std::scoped_lock hold(connection->Holder());
  const bool wasServing = std::exchange(StubDelegate::tServesStop, true);
  gDebugger.resume = false;
  connection->Send(announcement.Packet());
  SetCurrentThreadHeldByDebugger(true);
  while (!gDebugger.resume) connection->WaitAndPoll(kPollMilliseconds);
  SetCurrentThreadHeldByDebugger(false);
  // What the replies named, which a command that another thread finished meanwhile may have added
  // to as well.
  ReleaseKeptValues();
  StubDelegate::tServesStop = wasServing;
}

bool DispatchDebuggerCommand(std::string_view line) {
  const PacketParser request(line);
  const std::string_view name = request.Command();
  if (name == "QUIT") DebuggerQuit();
  if (gDebugger.awaitingRefetch && name == "REFETCH") {
    gDebugger.awaitingRefetch = false;
    DebuggerSendPacket(PacketBuilder("REFETCHED"));
    return false;
  }
  for (const ControlCommand& command : kControlCommands) {
    if (command.name == name) return command.handle(request);
  }
  if (request.ResumeCount() == gDebugger.connection->ResumeCount()) {
    if (name == "LTI") return ListThreads(request), false;
    if (name == "SC") return CrawlStack(request), false;
    // After a crash only the threads and their stacks may be asked for until REFETCH.
    if (gDebugger.awaitingRefetch) return false;
    if (const CommandHandler handler = FindInspectionHandler(name)) return handler(request), false;
    if (const CommandHandler handler = FindCallHandler(name)) return handler(request), false;
  }
  if (auto reply = gDebugger.platform->HandleUnknownCommand(line)) {
    gDebugger.connection->Send(*reply);
  }
  return false;
}

void DebuggerQuit() {
  gDebugger.isShutDown = true;
  // Closed, not deleted: another thread may still be sending until the process ends.
  if (gDebugger.connection) gDebugger.connection->Close();
  gDebugger.platform->BeforeQuit();
  RuntimeExit();
  _exit(1);
}

bool ConnectToDebugger() {
  std::string address = kLocalDebuggerAddress;
  if (const char* given = std::getenv("VELL_DEBUG_ADDRESS")) {
    address = given;
  } else if (!gDebugger.remoteAddress.empty()) {
    address = gDebugger.remoteAddress;
  }
  gDebugger.connection = DebuggerConnection::Create(address, gDelegate);
  gDebugger.connection->Connect();
  constexpr int64_t kPatienceInTicks = 300;
  int64_t start = TickCount();
  while (!gDelegate.mConnected) {
    if (TickCount() - start > kPatienceInTicks) {
      if (!gDebugger.platform->CannotConnect(gDebugger.remoteAddress)) _exit(1);
      start = TickCount();
    }
    gDebugger.connection->WaitAndPoll(kPollMilliseconds);
  }
  return true;
}

void DebuggerBreakNow(const MachineContext& context, uintptr_t framePointer) {
  if (!gDebugger.isActive || gDebugger.isShutDown || IsCallingForEnvironment()) return;
  const StopScope scope;
  if (!scope.Entered()) return;
  if (!gDebugger.isAttached && !DebuggerAttach()) return;
  RecordStop(context, framePointer);
  Stop();
}

void DebugBreakSoon() {
  {
    const PreemptionGuard guard(gDebugger.stepLock);
    gDebugger.stepFrame = 0;
    gDebugger.stepThread = MainThreadId();
    gDebugger.stoppedThread = CurrentThreadId();
    gDebugger.stepMode = StepMode::kNext;
  }
  if (!gDebugger.platform || gDebugger.deferredBreakArmed.exchange(true)) return;
  gDebugger.platform->ArmDeferredBreak();
}

void DebuggerBackgroundService() {
  if (!gDebugger.isActive || gDebugger.inDebugger) return;
  if (gDebugger.deferredBreakArmed) {
    MachineContext context;
    VELL_CAPTURE_CONTEXT(context);
    DebuggerBreakNow(context, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  } else {
    ServeWhileRunning();
  }
}

bool ServeWhileRunning() {
  DebuggerConnection* connection = AttachedConnection();
  if (!connection || IsCallingForEnvironment()) return false;
  // A thread that stops takes the debugger's lock before the connection, so the lock comes first
  // here too. Both are let go of while a command runs code of the program (`CallForEnvironment`),
  // so that a thread may stop then, and serve the environment, whatever that code waits for.
  const std::unique_lock lock(gDebugger.mutex, std::try_to_lock);
  return lock && !gDebugger.inDebugger && connection->PollUnlessHeld();
}

}  // namespace vell

using namespace vell;

void DebuggerHook() {
  // Once per statement: only a pending step, a set breakpoint, a stop or a call from outside the
  // application's code goes past these tests. A thread that another's stop at a statement finds
  // waits for the debugger's lock, which that stop holds throughout.
  if (!gDebugger.isAttached.load(std::memory_order_relaxed)) return;
  if (gDebugger.stepMode.load(std::memory_order_relaxed) == StepMode::kNone &&
      gDebugger.breakpoints.IsEmpty() && !gDebugger.inDebugger.load(std::memory_order_relaxed) &&
      IsApplicationCode(reinterpret_cast<uintptr_t>(__builtin_return_address(0)))) {
    return;
  }
  if (IsCallingForEnvironment()) return;
  const PreemptionGuard guard(gDebugger.mutex);
  if (gDebugger.inDebugger || gDebugger.isShutDown || !AttachedConnection()) return;
  const auto framePointer = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const auto returnAddress = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  const bool isApplicationCode = IsApplicationCode(returnAddress);
  if (!isApplicationCode) {
    // Told, not stopped at: whether this hook stops is decided below, as for any other, and it
    // finds no breakpoint.
    const StopScope scope;
    if (!scope.Entered()) return;
    static_cast<void>(VELL_CHECK_FORMAT(isApplicationCode,
                                        "sCodeSectionBaseAddr <= returnAddress && returnAddress < "
                                        "(sCodeSectionBaseAddr + sCodeSectionLength)",
                                        "Return address %p is not user code",
                                        reinterpret_cast<void*>(returnAddress)));
  }
  const bool isStepping = gDebugger.stepMode.load(std::memory_order_relaxed) != StepMode::kNone;
  const uintptr_t applicationFrame = isStepping ? InnermostApplicationFrame(framePointer) : 0;
  {
    const PreemptionGuard lock(gDebugger.stepLock);
    const bool stepStops = isStepping && StepStops(applicationFrame);
    if (!(isApplicationCode && HitsBreakpoint(returnAddress)) && !stepStops) return;
  }
  const StopScope scope;
  if (!scope.Entered()) return;
  MachineContext context;
  VELL_CAPTURE_CONTEXT(context);
  RecordStop(context, framePointer);
  Stop();
}

void RuntimeDebuggerBreak() {
  MachineContext context;
  VELL_CAPTURE_CONTEXT(context);
  DebuggerBreakNow(context, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

void DebugBreakASAP() {
  if (gDebugger.isShutDown) return;
  DebugBreakSoon();
}
