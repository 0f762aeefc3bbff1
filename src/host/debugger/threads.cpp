// The thread list, stack crawls, and the frames that compiled code registers.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/executable.h"
#include "base/fast_thread_local.h"
#include "core/string/string.h"
#include "core/thread/preemption.h"
#include "core/thread/thread_debugging.h"
#include "host/debugger/stub.h"
#include "vell/class.h"
#include "vell/debugger.h"
#include "vell/thread.h"

namespace vell {
namespace {

struct RegisteredFrame {
  uint64_t frame;
  uint64_t value;
};

// Each thread's frames, outermost first. A frame below or at a new one has returned, so every
// registration leaves the frames in falling order and trims only the tail.
class FrameList {
 public:
  const RegisteredFrame* begin() const { return mFrames.get(); }
  const RegisteredFrame* end() const { return mFrames.get() + mCount; }

  // Only the growing of the storage is out of line, so that the common case needs few registers.
  void Register(uint64_t frame, uint64_t value) {
    size_t count = mCount;
    while (count > 0 && mFrames[count - 1].frame <= frame) --count;
    mCount = count;
    if (count == mCapacity) [[unlikely]]
      return GrowAndAppend(frame, value);
    mFrames[count] = {frame, value};
    mCount = count + 1;
  }

 private:
  [[gnu::noinline]] void GrowAndAppend(uint64_t frame, uint64_t value) {
    constexpr size_t kFirstCapacity = 64;
    const size_t capacity = mCapacity == 0 ? kFirstCapacity : 2 * mCapacity;
    auto frames = std::make_unique<RegisteredFrame[]>(capacity);
    std::copy(begin(), end(), frames.get());
    mFrames = std::move(frames);
    mCapacity = capacity;
    mFrames[mCount++] = {frame, value};
  }

  std::unique_ptr<RegisteredFrame[]> mFrames;
  size_t mCount = 0;
  size_t mCapacity = 0;
};

std::mutex gRegistryLock;
std::map<const RuntimeThreadImp*, FrameList>& Registry() {
  static auto& sRegistry = *new std::map<const RuntimeThreadImp*, FrameList>;
  return sRegistry;
}

VELL_FAST_THREAD_LOCAL FrameList* tFrames = nullptr;

[[gnu::noinline, gnu::cold]] FrameList& FirstFramesOfCallingThread() {
  const std::scoped_lock lock(gRegistryLock);
  tFrames = &Registry()[CurrentThreadId()];
  return *tFrames;
}

FrameList& CallingThreadFrames() {
  if (tFrames) [[likely]]
    return *tFrames;
  return FirstFramesOfCallingThread();
}

uint64_t RegisteredValue(const RuntimeThreadImp* thread, uint64_t framePointer) {
  const std::scoped_lock lock(gRegistryLock);
  const auto found = Registry().find(thread);
  if (found == Registry().end()) return framePointer;
  for (const RegisteredFrame& entry : found->second) {
    if (entry.frame == framePointer) return entry.value;
  }
  return framePointer;
}

[[gnu::always_inline]] inline void RegisterFrame(uint64_t framePointer, uint64_t value) {
  CallingThreadFrames().Register(framePointer, value);
}

[[gnu::noinline]] void RegisterFrameLocked(uint64_t framePointer, uint64_t value) {
  const std::scoped_lock lock(Debugger().mutex);
  RegisterFrame(framePointer, value);
}

}  // namespace

void ListThreads(const PacketParser&) {
  const std::vector<ThreadSnapshot> threads = SnapshotThreads();
  const RuntimeThreadImp* caller = CurrentThreadId();
  bool callerHasObject = false;
  for (const ThreadSnapshot& thread : threads) {
    PacketBuilder entry("TIE");
    entry.Address(thread.id)
        .UInt64(static_cast<uint64_t>(thread.state))
        .Address(thread.object.Get());
    if (thread.object) {
      const string identifier = AdoptString(ThreadGetDebugIdentifier(thread.object.Get()));
      if (identifier.Get()) {
        entry.Encoded(identifier.Encoding(), identifier.View());
      } else {
        entry.Encoded(kWireUTF8, thread.object->classPtr->name);
      }
    }
    if (thread.id == caller && thread.object) callerHasObject = true;
    DebuggerSendPacket(entry);
  }
  const RuntimeThreadImp* answer = callerHasObject ? caller : Debugger().stoppedThread;
  DebuggerSendPacket(PacketBuilder("LTI").Address(answer));
}

void CrawlStack(const PacketParser& request) {
  const uint64_t requested = request.UInt64(0);
  const RuntimeThreadImp* target = requested == 0 ? CurrentThreadId() : nullptr;
  std::optional<ThreadSnapshot> found;
  for (ThreadSnapshot& thread : SnapshotThreads()) {
    if (thread.id == target || reinterpret_cast<uint64_t>(thread.id) == requested) {
      found = std::move(thread);
    }
  }
  // A thread that is not in the list has no stack to walk.
  if (found) {
    constexpr int kDeepest = 64;
    int visited = 0;
    CrawlStackFromContext(found->context, [&](uintptr_t codeAddress, uintptr_t framePointer) {
      if (const auto symbol = LookupSymbolName(codeAddress)) {
        DebuggerSendPacket(PacketBuilder("SFR")
                               .UInt64(RegisteredValue(found->id, framePointer))
                               .Encoded(kWireUTF8, symbol->name)
                               .UInt64(symbol->offset));
      }
      return ++visited >= kDeepest;
    });
    target = found->id;
  }
  DebuggerSendPacket(
      PacketBuilder("SC").UInt64(found ? reinterpret_cast<uint64_t>(target) : requested));
}

}  // namespace vell

using namespace vell;

void RuntimeDebuggerRegisterFrame(uint64_t framePointer, uint64_t value) {
  // Once per function call.
  if (PreemptiveThreadsRunning()) [[unlikely]] {
    RegisterFrameLocked(framePointer, value);
  } else {
    RegisterFrame(framePointer, value);
  }
}
