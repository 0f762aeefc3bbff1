#include "services/net/ipc_socket.h"

#include <utility>

namespace vell {

IPCSocket::IPCSocket(IPCSocketDelegate* delegate, Serving serving)
    : mDelegate(delegate), mSocket(TCPSocket::Create(nullptr, this, serving)) {}

IPCSocket::~IPCSocket() { mSocket->SetDelegate(nullptr); }

void IPCSocket::SetPath(string path) {
  mSocket->SetLocalPath(path);
  mPath = std::move(path);
}

void IPCSocket::Connect() {
  if (!mPath.IsEmpty()) mSocket->Connect({}, 0);
}

void IPCSocket::Listen() {
  if (!mPath.IsEmpty()) mSocket->Listen(0);
}

void IPCSocket::Poll() {
  const SocketHandle<TCPSocket> keepAlive = mSocket;
  keepAlive->PollSocket();
  keepAlive->ArmWatch();
}

void IPCSocket::Close() {
  const SocketHandle<TCPSocket> keepAlive = mSocket;
  keepAlive->Close(Closing::kOrdinary);
  keepAlive->Reset(Resetting::kFull);
}

// Each event may delete this object, so nothing follows the call of the delegate.

void IPCSocket::Connected(TCPSocket&) {
  if (mDelegate) mDelegate->Connected(*this);
}

void IPCSocket::DataAvailable(TCPSocket&) {
  if (mDelegate) mDelegate->DataAvailable(*this);
}

void IPCSocket::Error(TCPSocket&, int64_t code) {
  if (mDelegate) mDelegate->Error(*this, code);
}

}  // namespace vell
