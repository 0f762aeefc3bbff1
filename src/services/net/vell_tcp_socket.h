// The transport of the newer API's TCPSocket: a connection of the system's own sockets, spoken
// through GIO and with TLS from GIO's client connection when SSLSettings ask for it. Everything
// of ours runs on the GLib main context that the main loop turns: connecting, the TLS handshake,
// reading and writing never block, and the events fire from there. GLib's TLS backend does the
// handshake itself on a worker thread of its own and hands the outcome back to that context; of
// ours, only the handler that accepts any certificate may run on that thread.
#pragma once

#include <gio/gio.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/exception/error_or.h"
#include "core/object/handle.h"
#include "core/text/text.h"

namespace vell {

class NetTCPTransport;

// What the transport reports. Every report may disconnect the transport or drop its owner.
class NetTCPCallbacks {
 public:
  virtual ~NetTCPCallbacks() = default;
  virtual void ConfigureSocket() = 0;
  virtual void Connected() = 0;
  virtual void Disconnected() = 0;
  virtual void DataAvailable() = 0;
  virtual void Error(const ObjectHandle& exception) = 0;
  // The owner stays alive from a connection's start to its end.
  virtual void LockOwner() = 0;
  virtual void UnlockOwner() = 0;
};

class NetTCPTransport {
 public:
  enum class State : int64_t { kDisconnected = 0, kConnecting = 1, kConnected = 2 };

  // For Handle: the connection's file descriptor, -1 when there is none.
  static constexpr int64_t kDescriptorHandle = 1;

  explicit NetTCPTransport(NetTCPCallbacks& callbacks) : mCallbacks(callbacks) {}
  NetTCPTransport(const NetTCPTransport&) = delete;
  NetTCPTransport& operator=(const NetTCPTransport&) = delete;
  ~NetTCPTransport();

  TextHandle mAddress;
  int32_t mPort = 0;
  ObjectHandle mSSLSettings;  // Nil for a plain connection

  State GetState() const { return mState; }

  // The outcome arrives as "Connected" or "Error", never before this returns.
  void Connect();
  // Ends the connection at once, with no event; what was not yet sent is dropped.
  void Disconnect();
  int64_t Handle(int64_t kind) const;

  // Queues the bytes and sends what the connection takes now.
  void Write(std::string_view bytes);
  // Received bytes, which the reads take: all of them, or at most `count`.
  ErrorOr<ObjectHandle> TakeAll();
  ErrorOr<ObjectHandle> Take(int64_t count);
  int64_t BytesAvailable() const { return static_cast<int64_t>(mReceived.size() - mReadFrom); }

 private:
  void StartConnecting();
  // Tries the next address that the name gave; the error of the last one when none is left.
  void ConnectNext(int lastError);
  void SocketReady();
  void Established();
  void HandshakeDone(GTlsConnection* connection, GAsyncResult* result);
  void Readable();
  void Writable();
  // Sends what is queued; `fromLoop` is false inside the application's own call, whose failure
  // is reported from the loop.
  void Flush(bool fromLoop);
  // Ends the connection with an Error event.
  void Fail(const std::string& reason, int64_t errorNumber);
  void FailFromLoop(const std::string& reason, int64_t errorNumber);
  void ReportCallsFailure();
  void PeerClosed();
  // Closes everything; gives whether the owner was locked.
  bool Close();
  // The system's socket under the connection, or none.
  GSocket* Socket() const;

  NetTCPCallbacks& mCallbacks;
  // What a handshake that ends after the transport has gone asks for, to find it gone.
  std::shared_ptr<NetTCPTransport*> mAnchor = std::make_shared<NetTCPTransport*>(this);
  State mState = State::kDisconnected;
  bool mLocked = false;
  uint64_t mGeneration = 0;  // changes whenever a connection starts or ends
  int mDescriptor = -1;
  std::string mHost;
  std::vector<sockaddr_storage> mAddresses;  // still to try, the next one last
  bool mUsesTLS = false;
  bool mValidate = true;
  GSource* mStartSource = nullptr;
  GSource* mConnectSource = nullptr;
  GSource* mReadSource = nullptr;
  GSource* mWriteSource = nullptr;
  GSource* mFailSource = nullptr;  // reports a failure that a call met
  std::string mFailReason;
  int64_t mFailNumber = 0;
  GCancellable* mCancellable = nullptr;
  GIOStream* mStream = nullptr;  // the plain or the TLS connection
  std::unique_ptr<char[]> mReadBuffer;
  std::string mReceived;
  size_t mReadFrom = 0;
  std::string mToSend;
  size_t mSentUpTo = 0;
  // The peer ended its side while bytes still waited to go to it; the end is reported once they
  // have gone.
  bool mPeerHasFinished = false;
};

}  // namespace vell
