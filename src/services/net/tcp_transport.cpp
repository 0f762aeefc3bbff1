// The descriptor's side of a stream socket. Every descriptor is non-blocking and closed on exec; a
// step asks poll(2), not select(2), so that any descriptor number works.

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "base/saturate.h"
#include "services/net/socket_address.h"
#include "services/net/socket_errors.h"
#include "services/net/socket_owners.h"
#include "services/net/tcp_socket.h"

namespace vell {
namespace {

constexpr int kBufferSize = 1 << 20;
constexpr int kSmallestBufferSize = 8192;
constexpr int64_t kMostBacklog = 8192;
constexpr size_t kMostPathLength = 107;

// Each step of a socket that the main loop serves receives into it, and copies what came into the
// socket's queue.
uint8_t sReceiveBuffer[kBufferSize];

bool IsWouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EALREADY || error == EINPROGRESS ||
         error == EINTR;
}

// What select(2) would have said of the descriptor.
constexpr short kReadableEvents = POLLIN | POLLHUP | POLLERR;
constexpr short kWritableEvents = POLLOUT | POLLERR;

uint16_t PortNumber(uint64_t port) { return static_cast<uint16_t>(port); }

// A local socket has a path in place of a port.
bool IsPortUsable(bool isLocal, uint64_t port) { return isLocal || IsPortInRange(port); }

}  // namespace

void TCPSocket::SetLocalPath(string path) {
  mPath = std::move(path);
  mIsLocal = true;
}

void TCPSocket::Connect(const string& address, uint64_t port) {
  const SocketHandle<TCPSocket> keepAlive(this);
  if (mDescriptor >= 0) Close(Closing::kOrdinary);
  Reset(Resetting::kFull);
  HoldOwner();
  Register();
  mPort = port;
  mAddress = address;
  if (!IsPortUsable(mIsLocal, port)) return ReportError(kSocketInvalidPort);
  if (!MakeDescriptor()) return;

  SocketAddress target;
  if (mIsLocal) {
    target = *SocketAddress::Local(mPath.View());
    mFilePath = mPath;
  } else {
    const std::optional<in_addr> host = ResolveHostAddress(mAddress.View());
    if (!host) return ReportError(kSocketUnableToResolve);
    if (std::optional<SocketAddress> local = ChosenInterfaceAddress(mOwner)) {
      local->SetPort(0);
      if (bind(mDescriptor, local->Get(), local->Length()) != 0) return ReportSystemError(errno);
    }
    target = SocketAddress::IPv4(*host, PortNumber(port));
  }
  if (connect(mDescriptor, target.Get(), target.Length()) != 0) {
    const int error = errno;
    if (IsWouldBlock(error)) {
      ArmWatch();
      return;
    }
    if (error == ECONNREFUSED) KeepSocketFileToRemove();
    return ReportSystemError(error);
  }
  KeepSocketFileToRemove();
  mConnected = true;
  mPending.connected = true;
  HandleEvents();
  ArmWatch();
}

void TCPSocket::Listen(uint64_t port) {
  const SocketHandle<TCPSocket> keepAlive(this);
  if (mDescriptor >= 0) Close(Closing::kOrdinary);
  Reset(Resetting::kFull);
  if (mOwner && IsTCPSocketObject(mOwner)) HoldOwner();
  SocketCore::Listen(port);
  if (!IsPortUsable(mIsLocal, port)) return ReportError(kSocketInvalidPort);
  if (mServerInfo) {
    mServerInfo->minimumAvailable = LimitsOfServer(mOwner).minimumAvailable;
    mPending.poolRefill = true;
  }
  if (!MakeDescriptor()) return;

  const int yes = 1;
  if (setsockopt(mDescriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) {
    return ReportSystemError(errno);
  }
  SocketAddress address;
  if (mIsLocal) {
    address = *SocketAddress::Local(mPath.View());
  } else {
    address = ChosenInterfaceAddress(mOwner).value_or(SocketAddress::IPv4({INADDR_ANY}));
    address.SetPort(PortNumber(port));
  }
  // Until the bind succeeds, the file at the path is not this socket's to remove: it may be that
  // of a server that listens there.
  if (bind(mDescriptor, address.Get(), address.Length()) != 0) return ReportSystemError(errno);
  if (mIsLocal) {
    mFilePath = mPath;
    KeepSocketFileToRemove();
  }
  mIsAccepting = true;
  int64_t backlog = 1;
  if (mServerInfo) backlog = std::min(mServerInfo->minimumAvailable, kMostBacklog);
  if (listen(mDescriptor, Saturate<int>(backlog)) != 0) return ReportSystemError(errno);
  if (mServerInfo) mIsServerListening = true;
  ArmWatch();
}

void TCPSocket::StopListening() {
  mIsServerListening = false;
  mIsAccepting = false;
}

void TCPSocket::Write(std::string_view bytes) {
  if (!mToSend.Append(bytes.data(), static_cast<int64_t>(bytes.size()))) {
    return ReportError(kSocketOutOfMemory);
  }
  mWantsWrite = true;
  ArmWatch();
}

void TCPSocket::Flush() {
  const SocketHandle<TCPSocket> keepAlive(this);
  while (mDescriptor >= 0) {
    PollSocket();
    if (mLastError != 0 || BytesLeftToSend() == 0 || mDescriptor < 0) break;
    // Whatever the next step acts on, a connection to accept say, and not only room to send.
    pollfd entry = {mDescriptor, PollInterest(), 0};
    poll(&entry, 1, -1);
  }
  PurgeSend();
  ArmWatch();
}

string TCPSocket::Read(int64_t count) {
  // A negative count, taken as unsigned, asks for everything.
  const uint64_t length =
      std::min(static_cast<uint64_t>(count), static_cast<uint64_t>(mReceived.Count()));
  if (length == 0) return {};
  return WriteString(length, kEncodingUnknown, [&](char* first) {
    return first + mReceived.Read(first, static_cast<int64_t>(length));
  });
}

string TCPSocket::ReadAll() { return Read(-1); }

string TCPSocket::Lookahead() const {
  const auto length = static_cast<uint64_t>(mReceived.Count());
  if (length == 0) return {};
  return WriteString(length, kEncodingUnknown, [&](char* first) {
    return first + mReceived.Peek(first, static_cast<int64_t>(length));
  });
}

string TCPSocket::RemoteAddress() {
  if (mDescriptor < 0) return {};
  if (mIsLocal) return mFilePath;
  sockaddr_in peer = {};
  socklen_t length = sizeof peer;
  if (getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
    const int error = errno;
    if (!IsFailing() && error != ENOTCONN) ReportSystemError(error);
    return {};
  }
  char text[INET_ADDRSTRLEN];
  return string(inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text), kEncodingASCII);
}

int64_t TCPSocket::LocalPort() const {
  sockaddr_storage local = {};
  socklen_t length = sizeof local;
  if (mDescriptor < 0 ||
      getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
      local.ss_family != AF_INET) {
    return -1;
  }
  return ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
}

bool TCPSocket::WantsWrite() const {
  // Once the peer has finished, the step that follows the last send reports the end.
  if (mConnected || mIsAccepting) return mWantsWrite || mPeerHasFinished;
  return true;  // A connection completes when the descriptor becomes writable.
}

WaitFor TCPSocket::NextWait() const {
  WaitFor wait = WaitFor::kNothing;
  if (mDescriptor < 0) return wait;
  if (WantsRead()) wait = wait | WaitFor::kReadable;
  if (WantsWrite() || HasPendingOutput()) wait = wait | WaitFor::kWritable;
  return wait;
}

short TCPSocket::PollInterest() const {
  short interest = 0;
  if (WantsRead()) interest |= POLLIN;
  if (WantsWrite() || HasPendingOutput()) interest |= POLLOUT;
  return interest;
}

bool TCPSocket::HasUrgentEvents() const {
  PendingEvents pending = mPending;
  // A refill that added nothing is tried again at the next pass, whenever that comes.
  if (!mRefillProgressed) pending.poolRefill = false;
  return pending.Any();
}

void TCPSocket::PollSocket() {
  // While its error is being reported, as when the Error handler connects again, the socket is
  // about to close: a step would only meet the failure once more, and report it inside the first.
  if (mDescriptor < 0 || IsFailing()) return;
  const SocketHandle<TCPSocket> keepAlive(this);
  if (mPeerHasFinished && !HasPendingOutput()) return ReportError(kSocketConnectionLost);
  const short interest = PollInterest();
  if (interest == 0) return;
  pollfd entry = {mDescriptor, static_cast<short>(interest | POLLPRI), 0};
  int ready;
  // What GTK's wait saw of the descriptor is as good as asking again.
  const WaitFor wanted = ((interest & POLLIN) ? WaitFor::kReadable : WaitFor::kNothing) |
                         ((interest & POLLOUT) ? WaitFor::kWritable : WaitFor::kNothing);
  if (const std::optional<short> seen = mWatch.TakeReadiness(wanted)) {
    entry.revents = *seen;
    ready = 1;
  } else {
    ready = poll(&entry, 1, 0);
  }
  if (ready < 0) {
    if (errno != EINTR) ReportSystemError(errno);
    return;
  }
  if (ready > 0) {
    if (entry.revents & POLLNVAL) return ReportSystemError(EBADF);
    // Urgent data, the one exceptional condition of a stream socket, is no failure of the
    // connection: its byte is taken out of band and dropped, so that the descriptor stops reporting
    // it, and the bytes around it arrive as ever. Failures show in recv, send or getpeername.
    if ((entry.revents & POLLPRI) && mConnected) {
      uint8_t urgent;
      recv(mDescriptor, &urgent, 1, MSG_OOB);
    }
    // A handler that replaced or closed the descriptor leaves the rest of the step to the next.
    uint64_t generation = mGeneration;
    if ((interest & POLLIN) && (entry.revents & kReadableEvents)) {
      if (mIsAccepting) {
        if (!AwaitsFirstFill() && Accept()) generation = mGeneration;
      } else if (mConnected) {
        if (!Receive()) return;
      } else {
        KeepSocketFileToRemove();
        mConnected = true;
        mPending.connected = true;
      }
      if (mGeneration != generation) return;
    }
    if ((interest & POLLOUT) && (entry.revents & kWritableEvents)) {
      if (mConnected || (mEventBits & kSocketEventError)) {
        mWantsWrite = false;
        Send();
      } else {
        sockaddr_storage peer;
        socklen_t length = sizeof peer;
        if (getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
          return ReportSystemError(errno);
        }
        KeepSocketFileToRemove();
        mConnected = true;
        mPending.connected = true;
      }
      if (mGeneration != generation) return;
    }
  }
  HandleEvents();
}

bool TCPSocket::MakeDescriptor() {
  // A zero byte would end the path early, at another file than the one named.
  const bool isPathUsable =
      mPath.Length() <= kMostPathLength && mPath.View().find('\0') == std::string_view::npos;
  if (mIsLocal && !isPathUsable) {
    ReportError(kSocketInvalidState);
    return false;
  }
  const int descriptor =
      socket(mIsLocal ? AF_UNIX : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    ReportSystemError(errno);
    return false;
  }
  AdoptDescriptor(descriptor, mConnected);
  SetBufferSizes(kBufferSize);
  return true;
}

// Smaller sizes are asked for, each three quarters of the one before, until one is taken.
void TCPSocket::SetBufferSizes(int size) {
  if (size <= kSmallestBufferSize) return;
  if (setsockopt(mDescriptor, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) {
    return SetBufferSizes(Saturate<int>(size * 0.75));
  }
  setsockopt(mDescriptor, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  int granted = 0;
  socklen_t length = sizeof granted;
  if (getsockopt(mDescriptor, SOL_SOCKET, SO_SNDBUF, &granted, &length) == 0 && granted > 1) {
    mSendChunk = static_cast<uint64_t>(granted / 2);
  }
}

void TCPSocket::AdoptDescriptor(int descriptor, bool isConnected) {
  CloseDescriptor();
  mDescriptor = descriptor;
  ++mGeneration;
  mConnected = isConnected;
  mPeerHasFinished = false;
}

void TCPSocket::CloseDescriptor() {
  if (mDescriptor < 0) return;
  // GLib would go on polling the number, which the next descriptor may take.
  mWatch.Disarm();
  close(std::exchange(mDescriptor, -1));
  ++mGeneration;
}

void TCPSocket::KeepSocketFileToRemove() {
  if (!mIsLocal || mFilePath.IsEmpty()) return;
  mFileToRemove = FileDescriptor::Open(mFilePath.CString(), O_PATH | O_NOFOLLOW);
}

void TCPSocket::UnlinkLocalSocketFile() {
  const FileDescriptor kept = std::move(mFileToRemove);
  // Whatever else stands at the path, a user's document say, stays.
  struct stat keptStatus;
  struct stat status;
  if (kept && fstat(kept.Get(), &keptStatus) == 0 && S_ISSOCK(keptStatus.st_mode) &&
      lstat(mFilePath.CString(), &status) == 0 && status.st_dev == keptStatus.st_dev &&
      status.st_ino == keptStatus.st_ino) {
    unlink(mFilePath.CString());
  }
}

// True when this socket, a plain listener, became the connection itself.
bool TCPSocket::Accept() {
  const int descriptor = accept4(mDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (descriptor < 0) {
    // These pass: the next step tries again.
    if (IsWouldBlock(errno) || errno == ECONNABORTED) return false;
    ReportSystemError(errno);
    return false;
  }
  if (mServerInfo) {
    HandOff(descriptor);
    return false;
  }
  AdoptDescriptor(descriptor, true);
  mPending.connected = true;
  mIsAccepting = false;
  return true;
}

uint8_t* TCPSocket::ReceiveBuffer() {
  // Its client may step it on another thread while the main loop steps the others.
  if (mServing == Serving::kByMainLoop) return sReceiveBuffer;
  if (!mOwnReceiveBuffer) {
    mOwnReceiveBuffer = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
  }
  return mOwnReceiveBuffer.get();
}

bool TCPSocket::Receive() {
  uint8_t* buffer = ReceiveBuffer();
  const ssize_t count = recv(mDescriptor, buffer, kBufferSize, 0);
  if (count > 0) {
    if (!mReceived.Append(buffer, count)) {
      ReportError(kSocketOutOfMemory);
      return false;
    }
    mPending.dataAvailable = true;
    return true;
  }
  if (count == 0) {
    if (HasPendingOutput()) {
      mPeerHasFinished = true;
      return true;
    }
    ReportError(kSocketConnectionLost);
    return false;
  }
  if (IsWouldBlock(errno)) return true;
  ReportSystemError(errno);
  return false;
}

// One send a step: a large queue leaves over several.
void TCPSocket::Send() {
  const std::span<const uint8_t> front = mToSend.FrontData();
  if (front.empty()) return;
  const bool isCut = front.size() > mSendChunk;
  const size_t offered = isCut ? mSendChunk : front.size();
  const ssize_t sent = send(mDescriptor, front.data(), offered, MSG_NOSIGNAL);
  if (sent < 0) {
    const int error = errno;
    if (IsWouldBlock(error)) {
      mWantsWrite = true;
      return;
    }
    TakeInWhatArrived();
    return ReportSystemError(error);
  }
  mToSend.Consume(sent);
  mWantsWrite = static_cast<size_t>(sent) < offered || isCut;
  mPending.sendProgress = true;
  mBytesSent += static_cast<uint64_t>(sent);
}

// The failure closes the descriptor, and the peer may have sent more before it went than one step
// takes in: none of what has arrived is lost with it.
void TCPSocket::TakeInWhatArrived() {
  int waiting = 0;
  if (!mConnected || ioctl(mDescriptor, FIONREAD, &waiting) != 0) return;
  uint8_t* buffer = ReceiveBuffer();
  while (waiting > 0) {
    const ssize_t count = recv(mDescriptor, buffer, std::min(waiting, kBufferSize), 0);
    if (count <= 0 || !mReceived.Append(buffer, count)) return;
    mPending.dataAvailable = true;
    waiting -= static_cast<int>(count);
  }
}

void TCPSocket::ReportError(int64_t code) {
  if (code == 0) return;
  const SocketHandle<TCPSocket> keepAlive(this);
  mLastError = code;
  mPending.error = true;
  if (mOwner) SetOwnerLastError(mOwner, code);
  HandleEvents();
}

void TCPSocket::ReportSystemError(int error) { ReportError(TranslateStreamError(error)); }

}  // namespace vell
