#include "services/net/socket_core.h"

#include <algorithm>
#include <vector>

namespace vell {
namespace {

bool sIsInitialized = false;

// Holds no references: a socket takes itself out before it goes.
std::vector<SocketCore*>& LiveSockets() {
  static auto& sSockets = *new std::vector<SocketCore*>;
  return sSockets;
}

void RemoveEveryEntry(SocketCore* socket) { std::erase(LiveSockets(), socket); }

}  // namespace

SocketCore::SocketCore(RuntimeObject* owner, Serving serving) : mOwner(owner), mServing(serving) {
  if (mServing == Serving::kByMainLoop) InitSocketSystem();
}

SocketCore::~SocketCore() {
  if (mServing == Serving::kByMainLoop) RemoveEveryEntry(this);
}

void SocketCore::ForgetOwner() {
  mOwner = nullptr;
  mHoldsOwner = false;
  if (mServing == Serving::kByMainLoop) RemoveEveryEntry(this);
}

void SocketCore::Register() {
  if (mServing == Serving::kByMainLoop) LiveSockets().push_back(this);
}

void SocketCore::HoldOwner() {
  if (!mOwner || mHoldsOwner) return;
  RuntimeLockObject(mOwner);
  mHoldsOwner = true;
}

// May destroy the owner, whose destructor then drops its reference to this socket.
void SocketCore::LetGoOfOwner() {
  if (!std::exchange(mHoldsOwner, false)) return;
  RuntimeUnlockObject(mOwner);
}

void SocketCore::Listen(uint64_t port) {
  Register();
  mPort = port;
}

void SocketCore::HandleEvents() {
  if (!(mEventBits & kSocketEventError)) return;
  const SocketHandle<SocketCore> keepAlive(this);
  Close(Closing::kOrdinary);
  // Its destructor clears the owner, so a socket whose owner went with the close stays closed.
  if (mOwner) Reset(Resetting::kPartial);
}

void SocketCore::Close(Closing closing) {
  if (mServing == Serving::kByMainLoop) {
    std::vector<SocketCore*>& sockets = LiveSockets();
    const auto last = std::find(sockets.rbegin(), sockets.rend(), this);
    if (last != sockets.rend()) sockets.erase(std::prev(last.base()));
  }
  if (closing == Closing::kOrdinary) LetGoOfOwner();
}

void SocketCore::ArmWatch() {
  if (mServing == Serving::kByClient) return;
  const WaitFor wait = NextWait();
  mWatch.Arm(static_cast<int>(GetHandle()), wait);
  if (wait != WaitFor::kNothing && HasUrgentEvents()) SkipNextWait();
}

bool SocketCore::IsQuiet() const {
  const WaitFor wait = NextWait();
  return wait != WaitFor::kNothing && mWatch.IsArmedFor(wait) && !HasEventsToFire();
}

void SocketCore::Reset(Resetting) {
  mBytesSent = 0;
  mPort = 0;
  mLastError = 0;
  mEventBits = 0;
  mConnected = false;
  // Callers close first; one that did not would otherwise keep the owner alive for good.
  LetGoOfOwner();
}

int64_t InitSocketSystem() {
  sIsInitialized = true;
  return 0;
}

bool PollAllSockets(bool ownerlessOnly) {
  std::vector<SocketCore*>& sockets = LiveSockets();
  bool isBusy = false;
  for (size_t index = sockets.size(); index-- > 0;) {
    if (index >= sockets.size()) continue;
    SocketCore* socket = sockets[index];
    if (ownerlessOnly && socket->Owner()) continue;
    if (socket->IsQuiet()) continue;
    {
      const SocketHandle<SocketCore> keepAlive(socket);
      socket->PollSocket();
      // A later handler that changes what it waits for arms it again.
      socket->ArmWatch();
    }
    if (index < sockets.size() && sockets[index]->HasPendingOutput()) isBusy = true;
  }
  return isBusy;
}

bool SocketShellPoll(bool ownerlessOnly) { return sIsInitialized && PollAllSockets(ownerlessOnly); }

int64_t SocketShellShutdown() { return 0; }

int64_t LiveSocketCount() { return static_cast<int64_t>(LiveSockets().size()); }

SocketCore* LiveSocketAt(int64_t index) {
  const std::vector<SocketCore*>& sockets = LiveSockets();
  return index >= 0 && index < LiveSocketCount() ? sockets[static_cast<size_t>(index)] : nullptr;
}

}  // namespace vell
