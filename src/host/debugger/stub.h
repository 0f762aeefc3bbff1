// The debugger stub's state and its parts, as they call each other. The stub has no thread of its
// own: it runs on the thread that stops, and on the main thread while the program runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/exception/raise.h"
#include "core/exception/stack_crawl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "core/text/text.h"
#include "host/debugger/connection.h"
#include "host/debugger/platform.h"
#include "host/debugger/releasable_mutex.h"
#include "host/debugger/wire.h"
#include "values/auto/auto.h"
#include "vell/types.h"

namespace vell {

struct RuntimeThreadImp;

class DebuggerPlatform;

// One bit for each byte of the executable's code; the first bit of a byte is its highest.
class BreakpointBits {
 public:
  void Resize(uint32_t count);
  void Set(uint32_t index);
  void Clear(uint32_t index);
  bool Test(uint32_t index) const { return mBytes[index / 8] & (0x80 >> (index % 8)); }
  bool HasStorage() const { return mBytes != nullptr; }
  bool IsEmpty() const { return mSetCount.load(std::memory_order_relaxed) == 0; }

 private:
  uint32_t mCount = 0;
  std::atomic<uint32_t> mSetCount = 0;
  std::unique_ptr<uint8_t[]> mBytes;
};

enum class StepMode : uint64_t { kNone = 0, kNext = 1, kOver = 2, kOut = 3 };

struct DebuggerState {
  // Made by the attach.
  std::unique_ptr<DebuggerConnection> connection;
  std::unique_ptr<DebuggerPlatform> platform;
  std::atomic<bool> isActive = false;
  std::atomic<bool> isAttached = false;
  // After shut-down nothing stops or attaches again.
  std::atomic<bool> isShutDown = false;
  std::string remoteAddress;

  // Taken only while preemptive threads run. A thread takes it before the connection's holder.
  ReleasableMutex mutex;
  // Guards the breakpoints and the step, which the hooks of running threads read while a stop that
  // does not hold `mutex` changes them. Nothing else is taken while it is held.
  std::mutex stepLock;
  std::atomic<bool> inDebugger = false;
  bool resume = false;
  bool awaitingRefetch = false;
  std::atomic<bool> deferredBreakArmed = false;

  uintptr_t codeBase = 0;
  uint32_t codeLength = 0;
  BreakpointBits breakpoints;
  int64_t lastBreakpointOffset = -1;

  std::atomic<StepMode> stepMode = StepMode::kNone;
  const RuntimeThreadImp* stepThread = nullptr;
  uintptr_t stepFrame = 0;
  const RuntimeThreadImp* stoppedThread = nullptr;
  // The frame of the innermost function of the application at the latest stop.
  uintptr_t stopFrame = 0;
  uint64_t tocValue = 0;
  // The environment's last word on exceptions.
  uint8_t breakOnExceptions = 0;

  // What the replies of one stop name, released when the program resumes.
  std::vector<ObjectHandle> keptObjects;
  std::vector<TextHandle> keptTexts;
  std::vector<string> keptStrings;
  std::vector<AutoRef> keptAutos;
};

DebuggerState& Debugger();

// The connection once the stub has attached, from any thread; null before.
DebuggerConnection* AttachedConnection();
// Frames, queues and sends a packet when connected; otherwise drops it.
void DebuggerSendPacket(const PacketBuilder& packet);

// The frame pointer of the innermost function of the executable's code that called into the
// library, found from the frame of the caller of this function. 0 when there is none.
uintptr_t InnermostApplicationFrame(uintptr_t framePointer);
// The same on the stack given, that of another thread, which may be running.
uintptr_t InnermostApplicationFrame(uintptr_t framePointer, const StackBounds& stack);

// The length of the call instruction that ends at the return address, whose kLongestCall bytes
// before it must be readable.
inline constexpr uintptr_t kLongestCall = 6;
uintptr_t CallLengthBefore(const uint8_t* returnAddress);

// Takes the registers of the stop, which the caller captured in its own frame.
void RecordStop(const MachineContext& context, uintptr_t applicationFrame);
// The same for registers that a signal handler saved, whose walk begins at the interrupted code.
void RecordInterruptedStop(const MachineContext& context);

// Tells the environment that the program stopped, and serves it until a command resumes it.
void DebuggerBreakLoop(const PacketBuilder& announcement);

// The main loop's lists are the main thread's: from another thread, the work waits for the main
// thread's next turn of its loop.
void OnMainThread(std::function<void()> work);

// Connects, installs the hooks and the breakpoint table. False when shut down already.
bool DebuggerAttach();
// Waits until the environment answers, or ends the process.
bool ConnectToDebugger();

// True when the program is to resume.
bool DispatchDebuggerCommand(std::string_view line);

// For the quit command and a lost connection.
[[noreturn]] void DebuggerQuit();

void DebuggerBreakNow(const MachineContext& context, uintptr_t applicationFrame);
void DebugBreakSoon();
void DebuggerBackgroundService();
// Serves the environment from the main thread while no thread is stopped; false when it could not.
bool ServeWhileRunning();

// The watched records.
void WatchObject(uint64_t address);
void UnwatchObject(uint64_t address);
bool IsWatched(uint64_t address);
void DebuggerObjectGone(const void* record);
void InstallDebuggerReports();
void InstallCrashHandlers();
void RemoveStringReleaseReport();
void DebuggerExceptionRaised(RuntimeObject* exception);
void DebuggerForwardLogLine(int32_t level, stringStorage* message);
// False when no connection takes failed checks.
struct FailedCheck;
bool DebuggerShowFailedCheck(const FailedCheck& check);

// Command handlers, each sending its own reply.
using CommandHandler = void (*)(const PacketParser& request);
void ListThreads(const PacketParser& request);
// The value registered with the frame of the thread, or else the frame pointer itself.
uint64_t RegisteredValue(const RuntimeThreadImp* thread, uint64_t framePointer);
void CrawlStack(const PacketParser& request);
// The handler of an inspection or call command, or null.
CommandHandler FindInspectionHandler(std::string_view name);
CommandHandler FindCallHandler(std::string_view name);
void ReleaseKeptValues();

// The characters of a Text that a reply shows.
inline constexpr int64_t kTextPreviewLength = 128;

// Value descriptions that several replies share.
void AppendAutoDescription(PacketBuilder& reply, RuntimeAuto value);
void AppendVariantDescription(PacketBuilder& reply, RuntimeObject* variant);
void AppendArrayLayoutOf(PacketBuilder& reply, RuntimeArray* array);
std::string ClassDisplayNameOf(RuntimeObject* object);

// A table function by name or, given an object, the getter of a property of its class.
DebuggerFunction LookupDebuggerFunction(std::string_view name, uint64_t object);

// Whether a live object lies at the address, which the environment may have sent for anything, or
// for an object that has been freed since: whether its neighbours in the list of live objects link
// back to it. Read through the guard.
bool IsLiveObject(uint64_t address);
// Whether a word is an Auto at all, by its tag, and what it points to, if anything, can be read. A
// word of another kind is the environment's mistake, not a failed check of the program.
bool IsReadableAuto(RuntimeAuto value);
// Whether a Text record, or a String record and its bytes, lie at the address as far as they can be
// read, and written as a reference is taken. A live object is neither.
bool IsReadableText(uint64_t record);
bool IsReadableString(uint64_t record);

// Guarded memory access for addresses that the environment sends: false, with nothing changed,
// when any byte is not mapped as needed.
bool GuardedCopy(void* to, const void* from, size_t length);
// Whether every byte of the range may be written, found without changing any.
bool IsWritable(uint64_t address, size_t length);
// The bytes at the address, or none when some cannot be read. Memory is taken only as the bytes
// prove readable, so a length that the environment sends costs no more than what is there.
std::optional<std::string> GuardedBytes(uint64_t address, size_t length);
// The bytes before the terminating zero element of a C string (char) or a wide string (wchar_t),
// or none when some cannot be read.
template <typename Element>
std::optional<std::string> GuardedTerminated(uint64_t address);

template <typename T>
bool GuardedLoad(uint64_t address, T& value) {
  return GuardedCopy(&value, reinterpret_cast<const void*>(address), sizeof value);
}
template <typename T>
bool GuardedStore(uint64_t address, const T& value) {
  return GuardedCopy(reinterpret_cast<void*>(address), &value, sizeof value);
}

// While the program runs code for the environment, its thread holds neither the debugger's lock nor
// the connection, so that other threads may pass their hooks, or stop and serve the environment,
// whatever that code waits for. Nothing of that code stops: its statements, breaks and exceptions.
class CallForEnvironment {
 public:
  CallForEnvironment();
  CallForEnvironment(const CallForEnvironment&) = delete;
  ~CallForEnvironment();

 private:
  DebuggerConnection* mConnection;
  int mHeldConnection;
  int mHeldLock;
  bool mWasCalling;
};
// Whether this thread runs code for the environment.
bool IsCallingForEnvironment();

// Sets the program's pending exception aside while the stub calls into the program.
class PendingExceptionAside {
 public:
  PendingExceptionAside();
  PendingExceptionAside(const PendingExceptionAside&) = delete;
  ~PendingExceptionAside();

 private:
  ObjectHandle mPending;
};

// Runs code of the program for the environment, such as the destructors that letting go of what
// a call gave may run, as a call runs: what it raises is dropped, and what the program had pending
// is pending again afterwards.
template <typename Work>
void RunForEnvironment(const Work& work) {
  const PendingExceptionAside aside;
  const CallForEnvironment call;
  work();
  static_cast<void>(TakePendingException());
}

}  // namespace vell
