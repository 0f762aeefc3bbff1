// A connection between two processes of one machine through a socket file. It drives a stream
// socket in local mode, which the main loop polls, and passes its events on to a delegate.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/string/string.h"
#include "services/net/tcp_socket.h"

namespace vell {

class IPCSocket;

class IPCSocketDelegate {
 public:
  virtual ~IPCSocketDelegate() = default;
  virtual void Connected(IPCSocket& socket) = 0;
  virtual void DataAvailable(IPCSocket& socket) = 0;
  virtual void Error(IPCSocket& socket, int64_t code) = 0;
};

class IPCSocket final : private TCPSocketDelegate {
 public:
  // The delegate is not owned, and may be Nil.
  explicit IPCSocket(IPCSocketDelegate* delegate, Serving serving = Serving::kByMainLoop);
  IPCSocket(const IPCSocket&) = delete;
  IPCSocket& operator=(const IPCSocket&) = delete;
  // No event comes after this.
  ~IPCSocket() override;

  // For the next Connect or Listen.
  void SetPath(string path);
  // Both do nothing without a path.
  void Connect();
  void Listen();
  void Poll();
  // Sends nothing: what was written is still sent by the steps that follow.
  void Flush() { mSocket->PurgeSend(); }
  // Keeps nothing: the next connection starts with empty queues.
  void Close();

  int64_t GetHandle() const { return mSocket->GetHandle(); }
  int64_t LastErrorCode() const { return mSocket->LastError(); }
  bool IsConnected() const { return mSocket->IsConnected(); }
  int64_t BytesAvailable() const { return mSocket->BytesAvailable(); }
  int64_t BytesLeftToSend() const { return mSocket->BytesLeftToSend(); }
  string Read(int64_t count) { return mSocket->Read(count); }
  string ReadAll() { return mSocket->ReadAll(); }
  string Lookahead() const { return mSocket->Lookahead(); }
  void Write(std::string_view bytes) { mSocket->Write(bytes); }

 private:
  void Connected(TCPSocket&) override;
  void DataAvailable(TCPSocket&) override;
  void Error(TCPSocket&, int64_t code) override;

  string mPath;
  IPCSocketDelegate* mDelegate;
  SocketHandle<TCPSocket> mSocket;
};

}  // namespace vell
