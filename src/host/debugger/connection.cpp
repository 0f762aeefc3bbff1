#include "host/debugger/connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <utility>

#include "host/debugger/listener_owner.h"
#include "services/net/ipc_socket.h"
#include "services/net/tcp_socket.h"

namespace vell {
namespace {

// The stub's sockets are served by the thread that holds the connection, never by the main loop.
class LocalConnection final : public DebuggerConnection, private IPCSocketDelegate {
 public:
  explicit LocalConnection(DebuggerConnectionDelegate& delegate)
      : DebuggerConnection(delegate), mSocket(this, Serving::kByClient) {}

 private:
  void ConnectSocket() override {
    mSocket.SetPath(string(kDebuggerSocketPath, kEncodingUTF8));
    mSocket.Connect();
  }
  void CloseSocket() override { mSocket.Close(); }
  void PollSocket() override { mSocket.Poll(); }
  void WriteToSocket(std::string_view bytes) override { mSocket.Write(bytes); }
  int64_t BytesLeftToSend() const override { return mSocket.BytesLeftToSend(); }
  int Descriptor() const override { return static_cast<int>(mSocket.GetHandle()); }
  bool IsPeerTrusted() const override { return IsOwnUserListening(Descriptor()); }

  void Connected(IPCSocket&) override { Opened(); }
  void DataAvailable(IPCSocket&) override { BytesArrived(mSocket.ReadAll().View()); }
  void Error(IPCSocket&, int64_t) override { Failed(); }

  IPCSocket mSocket;
};

class RemoteConnection final : public DebuggerConnection, private TCPSocketDelegate {
 public:
  RemoteConnection(std::string_view address, DebuggerConnectionDelegate& delegate)
      : DebuggerConnection(delegate),
        mWire(TCPSocket::Create(nullptr, this, Serving::kByClient)),
        mAddress(address, kEncodingUTF8) {}
  ~RemoteConnection() override { mWire->SetDelegate(nullptr); }

 private:
  void ConnectSocket() override { mWire->Connect(mAddress, kDebuggerPort); }
  void CloseSocket() override {
    if (mWire->IsConnected()) mWire->Close(Closing::kOrdinary);
  }
  void PollSocket() override {
    const SocketHandle<TCPSocket> keepAlive = mWire;
    keepAlive->PollSocket();
  }
  void WriteToSocket(std::string_view bytes) override { mWire->Write(bytes); }
  int64_t BytesLeftToSend() const override { return mWire->BytesLeftToSend(); }
  int Descriptor() const override { return static_cast<int>(mWire->GetHandle()); }
  bool IsPeerTrusted() const override { return IsOwnUserListeningHere(Descriptor()); }

  void Connected(TCPSocket&) override { Opened(); }
  void DataAvailable(TCPSocket&) override { BytesArrived(mWire->ReadAll().View()); }
  void Error(TCPSocket&, int64_t) override { Failed(); }

  SocketHandle<TCPSocket> mWire;
  string mAddress;
};

}  // namespace

std::unique_ptr<DebuggerConnection> DebuggerConnection::Create(
    std::string_view address, DebuggerConnectionDelegate& delegate) {
  if (address == kLocalDebuggerAddress) return std::make_unique<LocalConnection>(delegate);
  return std::make_unique<RemoteConnection>(address, delegate);
}

void DebuggerConnection::Connect() {
  const std::scoped_lock hold(mHolder);
  ConnectSocket();
}

void DebuggerConnection::Close() {
  const std::scoped_lock hold(mHolder);
  CloseHeld();
}

bool DebuggerConnection::CloseUnlessHeld() {
  const std::unique_lock hold(mHolder, std::try_to_lock);
  if (hold) CloseHeld();
  return hold.owns_lock();
}

void DebuggerConnection::CloseHeld() {
  // The socket sends only as it is polled, and closing it drops what it still holds: so what was
  // sent last, a log line just before the program ends say, leaves first, as far as the peer takes
  // it without waiting. Once the connection is lost nobody reads it.
  FlushQueue();
  const bool wasOpen = std::exchange(mIsOpen, false);
  mIsAssertionSink = false;
  for (int64_t left = wasOpen ? BytesLeftToSend() : 0; left > 0;) {
    PollSocket();
    const int64_t now = BytesLeftToSend();
    if (now >= left) break;
    left = now;
  }
  CloseSocket();
}

void DebuggerConnection::Poll() {
  const std::scoped_lock hold(mHolder);
  PollHeld();
}

bool DebuggerConnection::PollUnlessHeld() {
  const std::unique_lock hold(mHolder, std::try_to_lock);
  if (hold) PollHeld();
  return hold.owns_lock();
}

void DebuggerConnection::PollHeld() {
  FlushQueue();
  PollSocket();
  DeliverHeld();
  // The answers to what just arrived leave now, not a wait later.
  if (FlushQueue()) PollSocket();
}

// Outside the socket's own poll, since a command may let go of the connection while the program
// runs code for the environment, and another thread may poll meanwhile.
void DebuggerConnection::DeliverHeld() {
  while (mDelegate.MayDeliver()) {
    const size_t end = mReceived.find('\n', mDelivered);
    if (end == std::string::npos) break;
    // A copy, since a poll while the command runs may append to the buffer and move it.
    const std::string line = mReceived.substr(mDelivered, end - mDelivered);
    mDelivered = end + 1;
    mDelegate.PacketReceived(line);
  }
  mReceived.erase(0, mDelivered);
  mDelivered = 0;
}

void DebuggerConnection::WaitAndPoll(int milliseconds) {
  const std::scoped_lock hold(mHolder);
  pollfd readable = {.fd = Descriptor(), .events = POLLIN};
  if (mDelegate.MayDeliver() && mReceived.find('\n', mDelivered) != std::string::npos) {
    // Lines that an earlier poll left are there to deliver now.
  } else if (readable.fd >= 0) {
    poll(&readable, 1, milliseconds);
  } else {
    poll(nullptr, 0, milliseconds);
  }
  PollHeld();
}

void DebuggerConnection::Send(std::string_view packet) {
  char count[24];
  const auto [end, error] = std::to_chars(count, count + sizeof count, mResumeCount.load());
  {
    const std::scoped_lock lock(mQueueLock);
    mQueue.append(count, end).append(1, ' ').append(packet).append(1, '\n');
  }
  if (const std::unique_lock hold(mHolder, std::try_to_lock); hold) FlushQueue();
}

bool DebuggerConnection::FlushQueue() {
  std::string bytes;
  {
    const std::scoped_lock lock(mQueueLock);
    bytes.swap(mQueue);
  }
  if (bytes.empty() || !mIsOpen) return false;
  WriteToSocket(bytes);
  return true;
}

void DebuggerConnection::Opened() {
  if (!IsPeerTrusted()) {
    CloseSocket();
    return;
  }
  mIsOpen = true;
  mIsAssertionSink = true;
  mDelegate.ConnectionOpened();
}

void DebuggerConnection::BytesArrived(std::string_view bytes) { mReceived.append(bytes); }

void DebuggerConnection::Failed() {
  if (!mIsOpen) {
    CloseSocket();
    return;
  }
  // Whatever went wrong once connected, nobody is listening any more.
  mIsOpen = false;
  mIsAssertionSink = false;
  mDelegate.ConnectionLost();
}

}  // namespace vell
