// The events of a stream socket and the pool of a ServerSocket's listener. The descriptor's side is
// in tcp_transport.cpp.

#include "services/net/tcp_socket.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/check.h"
#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/loop/pollable.h"
#include "services/net/socket_owners.h"

namespace vell {
namespace {

constexpr int64_t kExtraSocketsAtFirstFill = 10;
constexpr int64_t kSocketsPerRefill = 10;

// Set while a refill runs: an "AddSocket" handler that polls the sockets starts no other.
bool sIsRefilling = false;

}  // namespace

SocketHandle<TCPSocket> TCPSocket::Create(RuntimeObject* owner, TCPSocketDelegate* delegate,
                                          Serving serving) {
  return SocketHandle<TCPSocket>::Adopt(new TCPSocket(owner, delegate, serving));
}

TCPSocket::TCPSocket(RuntimeObject* owner, TCPSocketDelegate* delegate, Serving serving)
    : SocketCore(owner, serving), mDelegate(delegate) {
  Reset(Resetting::kFull);
  if (mServing == Serving::kByMainLoop) RegisterPollable();
}

TCPSocket::~TCPSocket() {
  Close(Closing::kFinal);
  if (mServing == Serving::kByMainLoop) UnregisterPollable();
}

void TCPSocket::HandleEvents() {
  const SocketHandle<TCPSocket> keepAlive(this);
  {
    const ObjectHandle owner(mOwner);
    if (std::exchange(mPending.connected, false)) {
      mConnected = true;
      mEventBits |= kSocketEventConnected;
      if (mDelegate) {
        mDelegate->Connected(*this);
      } else if (mOwner) {
        FireConnected(mOwner);
      }
    }
    if (std::exchange(mPending.dataAvailable, false)) {
      mEventBits |= kSocketEventDataAvailable;
      if (mDelegate) {
        mDelegate->DataAvailable(*this);
      } else if (mOwner) {
        FireDataAvailable(mOwner);
      }
    }
    if (std::exchange(mPending.sendComplete, false)) {
      mEventBits |= kSocketEventSendComplete;
      const bool userAborted = std::exchange(mUserAborted, false);
      if (mDelegate) {
        mDelegate->SendComplete(*this);
      } else if (mOwner) {
        FireSendComplete(mOwner, userAborted);
      }
    }
    if (mPending.poolRefill) {
      if (sIsRefilling) return;
      const ScopedFlag refilling(sIsRefilling);
      mEventBits |= kSocketEventPoolRefill;
      const Refill refill = RefillServerPool();
      if (refill == Refill::kDone) mPending.poolRefill = false;
    }
    if (std::exchange(mPending.sendProgress, false)) {
      mEventBits |= kSocketEventSendProgress;
      // A handler that closes the connection, or makes another, ends this send with it.
      const uint64_t generation = mGeneration;
      std::optional<bool> stops;
      if (mDelegate) {
        mDelegate->SendProgress(*this, mBytesSent, BytesLeftToSend());
      } else if (mOwner) {
        stops = FireSendProgress(mOwner, mBytesSent, BytesLeftToSend());
      }
      if (mGeneration == generation) {
        if (stops) mUserAborted = *stops;
        mBytesSent = 0;
        if (BytesLeftToSend() == 0 || mUserAborted) {
          // Fires at the next step, not this one.
          mPending.sendComplete = true;
          mEventBits |= kSocketEventSendComplete;
        }
      }
    }
    if (std::exchange(mPending.error, false)) {
      mEventBits |= kSocketEventError;
      mConnected = false;
      mIsFailing = true;
      FireError();
    }
  }
  // A handler that closed or connected again has reset the socket; one that only took the event
  // bits leaves a failed connection, which closes all the same.
  if (std::exchange(mIsFailing, false)) mEventBits |= kSocketEventError;
  SocketCore::HandleEvents();
}

void TCPSocket::FireError() {
  if (mDelegate) return mDelegate->Error(*this, mLastError);
  if (!mOwner) return;
  if (mServerInfo) return FireServerSocketError(mServerInfo->server, mLastError);
  FireSocketError(mOwner, mLastError);
}

bool TCPSocket::AwaitsFirstFill() const {
  return mServerInfo && !mServerInfo->hasAskedForSockets && mPending.poolRefill && !sIsRefilling;
}

TCPSocket::Refill TCPSocket::RefillServerPool() {
  const std::shared_ptr<ServerSocketInfo> info = mServerInfo;
  if (!info) return Refill::kDone;
  const auto added = [&](int64_t most) {
    int64_t count = 0;
    while (count < most && mServerInfo == info && AddPooledSocket(info)) ++count;
    mRefillProgressed = count > 0;
    return count;
  };
  if (!info->isFilled) {
    // The first fill is the only one to hold the server: a handler may drop it meanwhile.
    const ObjectHandle server(info->server);
    if (!VELL_CHECK_AS(info->server,
                       "Trying to fill the server socket up, but there was no "
                       "control specified")) {
      return Refill::kDone;
    }
    info->hasAskedForSockets = true;
    // Saturating, since the minimum is the application's and may lie at either end of its range.
    added(SaturatingAdd(SaturatingAdd(info->minimumAvailable, kExtraSocketsAtFirstFill),
                        -std::ssize(info->pool)));
    if (mServerInfo != info) return Refill::kAbandoned;
    // A fill that "AddSocket" cut short is tried again, or the pool would stay empty for good.
    if (std::cmp_less(info->pool.size(), info->minimumAvailable)) return Refill::kShort;
    info->isFilled = true;
    return Refill::kDone;
  }
  if (std::cmp_greater_equal(info->pool.size(), info->minimumAvailable)) return Refill::kDone;
  added(kSocketsPerRefill);
  if (mServerInfo != info) return Refill::kAbandoned;
  return std::cmp_greater_equal(info->pool.size(), info->minimumAvailable) ? Refill::kDone
                                                                           : Refill::kShort;
}

bool TCPSocket::AddPooledSocket(const std::shared_ptr<ServerSocketInfo>& info) {
  ObjectHandle added = FireAddSocket(info->server);
  // The handler may have closed the server.
  if (mServerInfo != info) return false;
  TCPSocket* socket = added ? TCPSocketOf(added.Get()) : nullptr;
  // A socket that is already busy would need a second reference on its owner.
  if (!socket || socket->mHoldsOwner || socket->mPooledBy) return false;
  socket->mHoldsOwner = true;
  static_cast<void>(added.Release());
  socket->mPooledBy = this;
  socket->Register();
  info->pool.push_back(socket);
  return true;
}

void TCPSocket::HandOff(int descriptor) {
  const std::shared_ptr<ServerSocketInfo> info = mServerInfo;
  if (info->pool.empty() || info->remaining == 0) {
    close(descriptor);
    return;
  }
  TCPSocket* socket = info->pool.back();
  info->pool.pop_back();
  socket->mPooledBy = nullptr;
  info->connected.push_back(socket);
  socket->mHandedOffBy = this;
  socket->AdoptDescriptor(descriptor, true);
  // The maximum is the application's: one below zero sets no limit, at any distance from it.
  info->remaining = SaturatingAdd(info->remaining, int64_t{-1});
  mPending.poolRefill = true;
  // The handler may let go of the socket.
  const SocketHandle<TCPSocket> keepAlive(socket);
  socket->mPending.connected = true;
  socket->HandleEvents();
  // The step that the loop gave this pass is over, so the socket waits for its bytes from here.
  socket->ArmWatch();
}

void TCPSocket::ConnectionClosed(TCPSocket& socket) {
  if (!mServerInfo) return;
  mServerInfo->remaining = SaturatingAdd(mServerInfo->remaining, int64_t{1});
  mPending.poolRefill = true;
  mRefillProgressed = true;
  std::vector<TCPSocket*>& connected = mServerInfo->connected;
  const auto last = std::find(connected.rbegin(), connected.rend(), &socket);
  if (last != connected.rend()) connected.erase(std::prev(last.base()));
}

void TCPSocket::LeavePool() {
  TCPSocket* listener = std::exchange(mPooledBy, nullptr);
  if (!listener || !listener->mServerInfo) return;
  std::erase(listener->mServerInfo->pool, this);
}

// The connections that were handed out go on, uncounted. An ordinary close also gives the pooled
// sockets back, which may destroy them.
void TCPSocket::DropServerInfo(Closing closing) {
  const std::shared_ptr<ServerSocketInfo> info = std::exchange(mServerInfo, nullptr);
  if (!info) return;
  for (TCPSocket* socket : info->connected) socket->mHandedOffBy = nullptr;
  for (TCPSocket* socket : info->pool) socket->mPooledBy = nullptr;
  if (closing == Closing::kFinal) return;
  while (!info->pool.empty()) {
    TCPSocket* socket = info->pool.back();
    info->pool.pop_back();
    socket->Close(Closing::kOrdinary);
  }
}

void TCPSocket::MakeServerInfo() {
  if (!mOwner || !IsServerSocketObject(mOwner)) return;
  const ServerSocketLimits limits = LimitsOfServer(mOwner);
  mServerInfo = std::make_shared<ServerSocketInfo>();
  mServerInfo->minimumAvailable = limits.minimumAvailable;
  mServerInfo->remaining = limits.maximumConnected;
  mServerInfo->server = mOwner;
}

void TCPSocket::Close(Closing closing) {
  const SocketHandle<TCPSocket> keepAlive(closing == Closing::kOrdinary ? this : nullptr);
  if (mIsLocal) UnlinkLocalSocketFile();
  CloseDescriptor();
  mFilePath = {};
  mFileToRemove.Reset();
  if (mServerInfo) {
    DropServerInfo(closing);
  } else if (TCPSocket* listener = std::exchange(mHandedOffBy, nullptr)) {
    listener->ConnectionClosed(*this);
  }
  LeavePool();
  SocketCore::Close(closing);
}

void TCPSocket::Reset(Resetting resetting) {
  SocketCore::Reset(resetting);
  const bool keepsData = resetting == Resetting::kPartial && mPending.dataAvailable;
  mPending = {};
  mPending.dataAvailable = keepsData;
  mUserAborted = false;
  mIsFailing = false;
  mRefillProgressed = true;
  mAddress = {};
  DropServerInfo(Closing::kOrdinary);
  mHandedOffBy = nullptr;
  LeavePool();
  mIsServerListening = false;
  MakeServerInfo();
  mIsAccepting = false;
  mWantsWrite = false;
  mPeerHasFinished = false;
  CloseDescriptor();
  if (resetting == Resetting::kFull) {
    mReceived.Clear();
    mToSend.Clear();
  }
}

}  // namespace vell
