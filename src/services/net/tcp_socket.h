// The classic stream socket: a TCP connection over IPv4, or in local mode a connection through a
// socket file. Nothing blocks: each poll step accepts, completes a connection, receives once and
// sends once, then fires what happened, in a fixed order, to the delegate or else to the owner.
//
// A ServerSocket's listener keeps a pool of idle TCPSocket objects that its "AddSocket" event
// supplies, and hands each connection that it accepts to the one added last.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/file_descriptor.h"
#include "core/string/string.h"
#include "services/net/socket_core.h"
#include "values/memory/byte_queue.h"

namespace vell {

class TCPSocket;

// For a socket that has no language object. Every event but the error is optional.
class TCPSocketDelegate {
 public:
  virtual ~TCPSocketDelegate() = default;
  virtual void Connected(TCPSocket&) {}
  virtual void DataAvailable(TCPSocket&) {}
  virtual void SendComplete(TCPSocket&) {}
  // 102 means that an established connection was lost.
  virtual void Error(TCPSocket&, int64_t code) = 0;
  virtual void SendProgress(TCPSocket&, uint64_t /*bytesSent*/, int64_t /*bytesLeft*/) {}
};

// What a ServerSocket's listener keeps. Each pooled socket holds its own owner, the reference that
// "AddSocket" gave; sockets that a connection went to are only listed.
struct ServerSocketInfo {
  std::vector<TCPSocket*> pool;  // The last one takes the next connection.
  std::vector<TCPSocket*> connected;
  int64_t minimumAvailable = 0;
  int64_t remaining = 0;  // How many more connections may be handed out.
  RuntimeObject* server = nullptr;
  bool hasAskedForSockets = false;
  bool isFilled = false;
};

class TCPSocket final : public SocketCore {
 public:
  // With no owner the socket reports only to its delegate.
  static SocketHandle<TCPSocket> Create(RuntimeObject* owner, TCPSocketDelegate* delegate = nullptr,
                                        Serving serving = Serving::kByMainLoop);

  // Not owned. Once set, no event reaches the owner.
  void SetDelegate(TCPSocketDelegate* delegate) { mDelegate = delegate; }
  // Makes this a local socket at the path, for every Connect and Listen from now on.
  void SetLocalPath(string path);

  // The outcome arrives as an event, possibly before Connect returns.
  void Connect(const string& address, uint64_t port);
  void Listen(uint64_t port) override;
  // Keeps the port but accepts no more.
  void StopListening();
  bool IsServerListening() const { return mIsServerListening; }

  // Queues the bytes; the next poll step sends.
  void Write(std::string_view bytes);
  // Steps until the queue is empty or the connection fails, waiting between steps until the
  // descriptor has something for the next step: a connection, bytes to receive or room.
  void Flush();
  // Up to `count` bytes (all for a negative count); Nil for none.
  string Read(int64_t count);
  string ReadAll();
  // The received bytes, which stay.
  string Lookahead() const;
  int64_t BytesAvailable() const { return mReceived.Count(); }
  int64_t BytesLeftToSend() const { return mToSend.Count(); }
  // The peer's dotted address, or in local mode the path.
  string RemoteAddress();

  ServerSocketInfo* ServerInfo() const { return mServerInfo.get(); }
  void MarkServerPoolEvent() { mEventBits |= kSocketEventPoolRefill; }

  void PollSocket() override;
  void HandleEvents() override;
  bool HasPendingOutput() const override { return mToSend.Count() > 0; }
  void PurgeReceive() override { mReceived.Clear(); }
  // The send queue keeps its bytes: what was written is still sent.
  void PurgeSend() override {}
  int64_t LocalPort() const override;
  int64_t GetHandle() const override { return mDescriptor; }
  void Close(Closing closing) override;
  void Reset(Resetting resetting) override;

 private:
  struct PendingEvents {
    bool connected = false;
    bool dataAvailable = false;
    bool sendComplete = false;
    bool error = false;
    bool poolRefill = false;
    bool sendProgress = false;

    bool Any() const {
      return connected || dataAvailable || sendComplete || error || poolRefill || sendProgress;
    }
  };
  enum class Refill { kDone, kShort, kAbandoned };

  TCPSocket(RuntimeObject* owner, TCPSocketDelegate* delegate, Serving serving);
  ~TCPSocket() override;

  WaitFor NextWait() const override;
  bool HasEventsToFire() const override { return mPending.Any(); }
  bool HasUrgentEvents() const override;
  bool WantsRead() const { return (mConnected && !mPeerHasFinished) || mIsAccepting; }
  bool IsFailing() const { return mIsFailing || (mEventBits & kSocketEventError); }
  bool WantsWrite() const;
  // The poll(2) events that the next step acts on.
  short PollInterest() const;

  // The transport.
  bool MakeDescriptor();
  void SetBufferSizes(int size);
  void AdoptDescriptor(int descriptor, bool isConnected);
  void CloseDescriptor();
  // The file now at the path is the one to remove once this socket closes.
  void KeepSocketFileToRemove();
  void UnlinkLocalSocketFile();
  bool Accept();
  void HandOff(int descriptor);
  uint8_t* ReceiveBuffer();
  bool Receive();
  void Send();
  // Before a failed send closes the connection.
  void TakeInWhatArrived();
  // Fires the error at once; the socket is then closed. 0 does nothing.
  void ReportError(int64_t code);
  void ReportSystemError(int error);

  // The events and the pool.
  void FireError();
  // A connection that comes before the pool was first filled waits in the backlog for the fill,
  // which the events of the same step make, rather than being turned away.
  bool AwaitsFirstFill() const;
  Refill RefillServerPool();
  bool AddPooledSocket(const std::shared_ptr<ServerSocketInfo>& info);
  void ConnectionClosed(TCPSocket& socket);
  void LeavePool();
  void DropServerInfo(Closing closing);
  void MakeServerInfo();

  TCPSocketDelegate* mDelegate;
  string mAddress;
  PendingEvents mPending;
  bool mUserAborted = false;
  // From the firing of an error to the close that follows it, which an Error handler that takes
  // the event bits must not prevent.
  bool mIsFailing = false;
  bool mRefillProgressed = true;
  bool mIsServerListening = false;
  std::shared_ptr<ServerSocketInfo> mServerInfo;
  TCPSocket* mHandedOffBy = nullptr;  // The listener whose connection this is.
  TCPSocket* mPooledBy = nullptr;     // The listener in whose pool this waits.

  int mDescriptor = -1;
  // Changes whenever the descriptor does, so that a step can tell that a handler replaced it.
  uint64_t mGeneration = 0;
  bool mIsLocal = false;
  string mPath;  // Where the next Connect or Listen goes.
  // The socket file of the descriptor, which its close removes: the path that it was made for,
  // since a new path may be set before the Connect or Listen that closes it.
  string mFilePath;
  // The file there that the close removes, held open so that no other can take its place
  // unnoticed: the one that this socket bound, or that of the server that it reached, or one where
  // nobody listened. A server that was too busy to take this socket, or refused it, keeps its file,
  // and so does a server that listens there again once this socket's connection has ended.
  FileDescriptor mFileToRemove;
  MemoryManager mReceived;
  MemoryManager mToSend;
  bool mIsAccepting = false;
  bool mWantsWrite = false;
  // The peer has shut down its side while bytes were still to go to it. It may well read them, so
  // they go first, and the end of the connection is reported once they have gone.
  bool mPeerHasFinished = false;
  uint64_t mSendChunk = MemoryManager::kChunkSize;
  // What a socket that its client serves receives into, in place of the main loop's buffer.
  std::unique_ptr<uint8_t[]> mOwnReceiveBuffer;
};

}  // namespace vell
