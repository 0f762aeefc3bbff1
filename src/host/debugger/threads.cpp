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

  // Only the growing of the storage is out of line, so that the common case saves no registers.
  void Register(uint64_t frame, uint64_t value) {
    size_t count = mCount;
    // Most calls go one frame deeper, or take the place of the one that has just returned; a
    // return through several frames searches, since a loop of unknown length mispredicts.
    if (count > 0 && mFrames[count - 1].frame <= frame) {
      --count;
      if (count > 0 && mFrames[count - 1].frame <= frame) count = FramesAbove(frame, count);
    }
    if (count == mCapacity) [[unlikely]]
      return GrowAndAppend(count, frame, value);
    mFrames[count] = {frame, value};
    mCount = count + 1;
  }

 private:
  // How many of the first `count` frames, at least one, lie above `frame`: they fall, so they
  // come first. The halving takes no branch that depends on the frames.
  size_t FramesAbove(uint64_t frame, size_t count) const {
    const RegisteredFrame* first = mFrames.get();
    const RegisteredFrame* low = first;
    for (size_t length = count; length > 1; length -= length / 2) {
      const RegisteredFrame* middle = low + length / 2;
      low = middle->frame > frame ? middle : low;
    }
    return static_cast<size_t>(low - first) + (low->frame > frame ? 1 : 0);
  }

  [[gnu::noinline]] void GrowAndAppend(size_t count, uint64_t frame, uint64_t value) {
    mCount = count;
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

}  // namespace

uint64_t RegisteredValue(const RuntimeThreadImp* thread, uint64_t framePointer) {
  const std::scoped_lock lock(gRegistryLock);
  const auto found = Registry().find(thread);
  if (found == Registry().end()) return framePointer;
  for (const RegisteredFrame& entry : found->second) {
    if (entry.frame == framePointer) return entry.value;
  }
  return framePointer;
}

namespace {

// A thread's first registration, and every one while preemptive threads run, whose lock keeps a
// stack crawl from reading the frames while they change.
[[gnu::noinline]] void RegisterFrameLocked(uint64_t framePointer, uint64_t value) {
  const std::scoped_lock lock(gRegistryLock);
  if (!tFrames) tFrames = &Registry()[CurrentThreadId()];
  tFrames->Register(framePointer, value);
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
  const RuntimeThreadImp* answer = caller;
  if (!callerHasObject) {
    // Another thread that asks for a break meanwhile writes it.
    const PreemptionGuard lock(Debugger().stepLock);
    answer = Debugger().stoppedThread;
  }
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
    CrawlStackFromContext(
        found->context,
        [&](uintptr_t codeAddress, uintptr_t framePointer) {
          if (const auto symbol = LookupSymbolName(codeAddress)) {
            DebuggerSendPacket(PacketBuilder("SFR")
                                   .UInt64(RegisteredValue(found->id, framePointer))
                                   .Encoded(kWireUTF8, symbol->name)
                                   .UInt64(symbol->offset));
          }
          return ++visited >= kDeepest;
        },
        found->contextWalk);
    target = found->id;
  }
  DebuggerSendPacket(
      PacketBuilder("SC").UInt64(found ? reinterpret_cast<uint64_t>(target) : requested));
}

}  // namespace vell

using namespace vell;

void RuntimeDebuggerRegisterFrame(uint64_t framePointer, uint64_t value) {
  // Once per function call: what is not the common case is a tail call, so that the common one
  // saves no registers.
  FrameList* frames = tFrames;
  if (!frames || PreemptiveThreadsRunning()) [[unlikely]] {
    return RegisterFrameLocked(framePointer, value);
  }
  frames->Register(framePointer, value);
}
