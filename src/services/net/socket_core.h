// What every classic socket shares: its count of references, the language object whose events it
// fires, what happened since its events last fired, and its place among the live sockets, which
// each pass of the main loop polls once.
//
// Sockets work on the main thread only. An event handler may do anything to any socket, its own
// included: so whatever goes on after a handler holds a reference on the socket, and the language
// object clears itself out of the socket when it goes (ForgetOwner).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/loop/loop_wake.h"
#include "vell/object.h"

namespace vell {

// Holds one reference on a socket, or none.
template <typename T>
class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(T* socket) : mSocket(socket) {
    if (mSocket) mSocket->Retain();
  }
  static SocketHandle Adopt(T* socket) {
    SocketHandle handle;
    handle.mSocket = socket;
    return handle;
  }
  SocketHandle(const SocketHandle& other) : SocketHandle(other.mSocket) {}
  SocketHandle(SocketHandle&& other) noexcept : mSocket(std::exchange(other.mSocket, nullptr)) {}
  template <typename Derived>
  requires std::is_convertible_v<Derived*, T*> SocketHandle(SocketHandle<Derived>&& other)
      : mSocket(other.Release()) {}
  SocketHandle& operator=(SocketHandle other) noexcept {
    std::swap(mSocket, other.mSocket);
    return *this;
  }
  ~SocketHandle() {
    if (mSocket) mSocket->Release();
  }

  T* Get() const { return mSocket; }
  [[nodiscard]] T* Release() { return std::exchange(mSocket, nullptr); }
  T* operator->() const { return mSocket; }
  explicit operator bool() const { return mSocket != nullptr; }

 private:
  T* mSocket = nullptr;
};

// Who polls a socket: each pass of the main loop, or its client alone, which may do so from any
// thread, one at a time. The main loop's list of sockets, its wake-ups and its polling task then
// never see the socket, so that nothing of the main thread's is touched.
enum class Serving : bool { kByMainLoop, kByClient };

// An ordinary close gives back the socket's reference on its owner; the final one, from a
// destructor, leaves the owner alone, since it may be the object that is going.
enum class Closing : bool { kOrdinary, kFinal };
// A full reset also forgets the bytes received.
enum class Resetting : bool { kPartial, kFull };

// Bits of SocketCore::TakeEvents.
enum : uint64_t {
  kSocketEventConnected = 1,
  kSocketEventError = 2,
  kSocketEventDataAvailable = 4,
  kSocketEventSendComplete = 8,
  kSocketEventPoolRefill = 16,
  kSocketEventSendProgress = 32,
};

class SocketCore {
 public:
  SocketCore(const SocketCore&) = delete;
  SocketCore& operator=(const SocketCore&) = delete;

  void Retain() { ++mReferences; }
  void Release() {
    if (--mReferences == 0) delete this;
  }

  RuntimeObject* Owner() const { return mOwner; }
  // For the language object's destructor: nothing reaches the object any more, and the socket
  // leaves the live list, where it may stand more than once.
  void ForgetOwner();

  int64_t LastError() const { return mLastError; }
  bool IsConnected() const { return mConnected; }
  // What happened since the last call, and clears it.
  uint64_t TakeEvents() { return std::exchange(mEventBits, 0); }
  uint64_t EventBits() const { return mEventBits; }

  // Registers the socket, and remembers the port.
  virtual void Listen(uint64_t port);
  // One step: looks at the descriptor without waiting, moves bytes and fires what happened.
  virtual void PollSocket() {}
  // Fires what is pending; after an error the socket is closed, and reset if its owner lives on.
  virtual void HandleEvents();
  virtual bool HasPendingOutput() const { return false; }
  virtual void PurgeReceive() {}
  virtual void PurgeSend() {}
  virtual int64_t LocalPort() const { return -1; }
  virtual int64_t GetHandle() const { return 0; }
  // Leaves the live list once.
  virtual void Close(Closing closing);
  virtual void Reset(Resetting resetting);

  // Lets GTK's wait end when the next step has work, at once if it has some already. The pass
  // calls it after each step, and so does whatever else changes what a socket waits for.
  void ArmWatch();

 protected:
  explicit SocketCore(RuntimeObject* owner, Serving serving = Serving::kByMainLoop);
  // Only Release deletes; it must be the last reference.
  virtual ~SocketCore();

  // Adds one entry to the live list, which holds no reference.
  void Register();
  void HoldOwner();
  void LetGoOfOwner();

  // What the next step will act on, and whether it has something to fire already, and if so
  // whether that needs a pass at once rather than the next that comes.
  virtual WaitFor NextWait() const { return WaitFor::kNothing; }
  virtual bool HasEventsToFire() const { return false; }
  virtual bool HasUrgentEvents() const { return HasEventsToFire(); }

  // One reference on the owner while it is set, and the owner's events are this socket's to fire.
  RuntimeObject* mOwner;
  uint64_t mBytesSent = 0;
  uint64_t mPort = 0;
  int64_t mLastError = 0;
  uint64_t mEventBits = 0;
  bool mConnected = false;
  bool mHoldsOwner = false;
  const Serving mServing;
  DescriptorWatch mWatch;

 private:
  friend bool PollAllSockets(bool ownerlessOnly);

  // Its step would find nothing: what it waits for was not ready when GTK last looked, and nothing
  // is pending. A pass leaves it be, and its watch ends the wait when it is ready.
  bool IsQuiet() const;

  int32_t mReferences = 1;
};

// 0 when the layer is ready, else 100. Start-up calls it, and so does every new socket.
int64_t InitSocketSystem();

// One step for every live socket that has work, the last registered first; one registered during
// the walk waits for the next. True when some socket still has bytes to send.
bool PollAllSockets(bool ownerlessOnly);
bool SocketShellPoll(bool ownerlessOnly);
// Closes nothing: the system closes the descriptors of a process that ends.
int64_t SocketShellShutdown();

// The live sockets, the oldest registration first.
int64_t LiveSocketCount();
SocketCore* LiveSocketAt(int64_t index);

}  // namespace vell
