#include "services/net/vell_tcp_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <glib-unix.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/exception/raise.h"
#include "services/net/ssl_settings.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

constexpr size_t kReadSize = 64 * 1024;
// What one wake-up reads at most, so that a peer that sends faster than this process reads cannot
// hold up the main loop. The source stays ready for the rest.
constexpr size_t kMostReadAtOnce = 16 * kReadSize;

ObjectHandle NetFailure(const std::string& reason, int64_t errorNumber) {
  return MakeFrameworkException(FrameworkNetExceptionClass, TextFromUTF8(reason), errorNumber);
}

void DestroySource(GSource*& source) {
  if (!source) return;
  g_source_destroy(source);
  g_source_unref(std::exchange(source, nullptr));
}

// A source's callback has the type that its kind of source calls, which GLib stores as a plain
// source function.
template <typename Callback>
GSource* Attach(GSource* source, Callback callback, gpointer data) {
  g_source_set_callback(source, G_SOURCE_FUNC(callback), data, nullptr);
  g_source_attach(source, nullptr);
  return source;
}

socklen_t LengthOf(const sockaddr_storage& address) {
  return address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

// A descriptor that does not block, or -1 with errno set.
int ConnectingSocket(const sockaddr_storage& address) {
  const int descriptor = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), LengthOf(address)) == 0 ||
      errno == EINPROGRESS) {
    return descriptor;
  }
  const int error = errno;
  close(descriptor);
  errno = error;
  return -1;
}

}  // namespace

NetTCPTransport::~NetTCPTransport() { Close(); }

void NetTCPTransport::Connect() {
  if (mState != State::kDisconnected) return;
  mState = State::kConnecting;
  ++mGeneration;
  mLocked = true;
  mCallbacks.LockOwner();
  mHost = TextToUTF8(mAddress);
  const SSLSettingsData* settings = SSLSettingsClass.GetDataIfInstance(mSSLSettings.Get());
  // Settings of another class still ask for TLS, with the checks.
  mUsesTLS = static_cast<bool>(mSSLSettings);
  mValidate = !settings || settings->validateCertificates;
  mCancellable = g_cancellable_new();
  // The events of a connection never fire from inside the call that asked for it.
  mStartSource = Attach(
      g_idle_source_new(),
      +[](gpointer data) -> gboolean {
        auto* self = static_cast<NetTCPTransport*>(data);
        DestroySource(self->mStartSource);
        self->StartConnecting();
        return G_SOURCE_REMOVE;
      },
      this);
}

void NetTCPTransport::StartConnecting() {
  const uint64_t generation = mGeneration;
  const std::weak_ptr<NetTCPTransport*> alive = mAnchor;
  mCallbacks.ConfigureSocket();
  if (alive.expired() || generation != mGeneration) return;
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(mPort);
  // The system would read the name only up to the zero byte, and so reach another host.
  if (mHost.find('\0') != std::string::npos) {
    Fail(gai_strerror(EAI_NONAME), EAI_NONAME);
    return;
  }
  if (const int error = getaddrinfo(mHost.c_str(), service.c_str(), &hints, &found); error != 0) {
    Fail(gai_strerror(error), error);
    return;
  }
  mAddresses.clear();
  for (const addrinfo* address = found; address; address = address->ai_next) {
    sockaddr_storage stored = {};
    std::memcpy(&stored, address->ai_addr, std::min<size_t>(address->ai_addrlen, sizeof stored));
    mAddresses.insert(mAddresses.begin(), stored);
  }
  freeaddrinfo(found);
  ConnectNext(EHOSTUNREACH);
}

void NetTCPTransport::ConnectNext(int lastError) {
  while (mDescriptor < 0 && !mAddresses.empty()) {
    const sockaddr_storage address = mAddresses.back();
    mAddresses.pop_back();
    mDescriptor = ConnectingSocket(address);
    if (mDescriptor < 0) lastError = errno;
  }
  if (mDescriptor < 0) {
    Fail(std::strerror(lastError), lastError);
    return;
  }
  mConnectSource = Attach(
      g_unix_fd_source_new(mDescriptor, G_IO_OUT),
      +[](gint, GIOCondition, gpointer data) -> gboolean {
        auto* self = static_cast<NetTCPTransport*>(data);
        DestroySource(self->mConnectSource);
        self->SocketReady();
        return G_SOURCE_REMOVE;
      },
      this);
}

void NetTCPTransport::SocketReady() {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) {
    close(std::exchange(mDescriptor, -1));
    ConnectNext(error);
    return;
  }
  GError* failure = nullptr;
  GSocket* socket = g_socket_new_from_fd(mDescriptor, &failure);
  if (!socket) {
    Fail(failure->message, failure->code);
    g_error_free(failure);
    return;
  }
  // From here on the GSocket closes the descriptor, also when no TLS connection can be made of it.
  mDescriptor = -1;
  GIOStream* plain = G_IO_STREAM(g_socket_connection_factory_create_connection(socket));
  g_object_unref(socket);
  if (!mUsesTLS) {
    mStream = plain;
    Established();
    return;
  }
  GSocketConnectable* identity = g_network_address_new(mHost.c_str(), mPort);
  GIOStream* tls = g_tls_client_connection_new(plain, identity, &failure);
  g_object_unref(identity);
  g_object_unref(plain);
  if (!tls) {
    Fail(failure->message, failure->code);
    g_error_free(failure);
    return;
  }
  mStream = tls;
  if (!mValidate) {
    // The handshake's thread emits this itself whenever the main context is free between passes
    // of the loop, so the handler must touch nothing.
    g_signal_connect(tls, "accept-certificate",
                     G_CALLBACK(+[](GTlsConnection*, GTlsCertificate*, GTlsCertificateFlags,
                                    gpointer) -> gboolean { return TRUE; }),
                     nullptr);
  }
  struct Handshake {
    std::weak_ptr<NetTCPTransport*> transport;
    uint64_t generation;
  };
  g_tls_connection_handshake_async(
      G_TLS_CONNECTION(tls), G_PRIORITY_DEFAULT, mCancellable,
      +[](GObject* connection, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Handshake> handshake(static_cast<Handshake*>(data));
        const auto anchor = handshake->transport.lock();
        NetTCPTransport* transport = anchor ? *anchor : nullptr;
        if (!transport || transport->mGeneration != handshake->generation) {
          g_tls_connection_handshake_finish(G_TLS_CONNECTION(connection), result, nullptr);
          return;
        }
        transport->HandshakeDone(G_TLS_CONNECTION(connection), result);
      },
      new Handshake{mAnchor, mGeneration});
}

void NetTCPTransport::HandshakeDone(GTlsConnection* connection, GAsyncResult* result) {
  GError* failure = nullptr;
  if (!g_tls_connection_handshake_finish(connection, result, &failure)) {
    Fail(failure->message, failure->code);
    g_error_free(failure);
    return;
  }
  Established();
}

void NetTCPTransport::Established() {
  mState = State::kConnected;
  GInputStream* input = g_io_stream_get_input_stream(mStream);
  mReadSource = Attach(
      g_pollable_input_stream_create_source(G_POLLABLE_INPUT_STREAM(input), mCancellable),
      +[](GObject*, gpointer self) -> gboolean {
        static_cast<NetTCPTransport*>(self)->Readable();
        return G_SOURCE_CONTINUE;
      },
      this);
  mCallbacks.Connected();
}

void NetTCPTransport::Readable() {
  const uint64_t generation = mGeneration;
  // A handler that disconnects a socket that the application let go of destroys this transport.
  const std::weak_ptr<NetTCPTransport*> alive = mAnchor;
  auto* input = G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(mStream));
  size_t received = 0;
  if (!mReadBuffer) mReadBuffer = std::make_unique<char[]>(kReadSize);
  while (true) {
    if (received >= kMostReadAtOnce) {
      mCallbacks.DataAvailable();
      return;
    }
    // What was taken goes once it is the larger part, so that a reader that keeps a little
    // moves each byte only a few times.
    if (mReadFrom > 0 && mReadFrom * 2 >= mReceived.size()) {
      mReceived.erase(0, mReadFrom);
      mReadFrom = 0;
    }
    GError* failure = nullptr;
    const gssize count = g_pollable_input_stream_read_nonblocking(
        input, mReadBuffer.get(), kReadSize, mCancellable, &failure);
    if (count > 0) {
      mReceived.append(mReadBuffer.get(), static_cast<size_t>(count));
      received += static_cast<size_t>(count);
      continue;
    }
    if (count == 0) {
      if (received > 0) mCallbacks.DataAvailable();
      if (alive.expired() || generation != mGeneration) return;
      // The system tells of a reset once: a write that met it took the news.
      if (mFailSource) {
        ReportCallsFailure();
      } else if (mWriteSource) {
        // The peer may only have shut down its side, and still read: what waits goes first.
        mPeerHasFinished = true;
        DestroySource(mReadSource);
      } else {
        PeerClosed();
      }
      return;
    }
    const bool wouldBlock = g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
    const std::string reason = failure->message;
    const int code = failure->code;
    g_error_free(failure);
    if (received > 0) mCallbacks.DataAvailable();
    if (alive.expired() || generation != mGeneration) return;
    if (!wouldBlock) Fail(reason, code);
    return;
  }
}

void NetTCPTransport::Write(std::string_view bytes) {
  if (mState != State::kConnected) return;
  mToSend.append(bytes);
  if (!mWriteSource && !mFailSource) Flush(false);
}

void NetTCPTransport::Flush(bool fromLoop) {
  auto* output = G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(mStream));
  while (mSentUpTo < mToSend.size()) {
    GError* failure = nullptr;
    const gssize count = g_pollable_output_stream_write_nonblocking(
        output, mToSend.data() + mSentUpTo, mToSend.size() - mSentUpTo, mCancellable, &failure);
    if (count > 0) {
      mSentUpTo += count;
      continue;
    }
    if (failure && g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
      g_error_free(failure);
      if (mSentUpTo * 2 >= mToSend.size()) {
        mToSend.erase(0, mSentUpTo);
        mSentUpTo = 0;
      }
      if (!mWriteSource) {
        mWriteSource = Attach(
            g_pollable_output_stream_create_source(output, mCancellable),
            +[](GObject*, gpointer self) -> gboolean {
              static_cast<NetTCPTransport*>(self)->Writable();
              return G_SOURCE_CONTINUE;
            },
            this);
      }
      return;
    }
    const std::string reason = failure ? failure->message : "Connection lost";
    const int code = failure ? failure->code : 0;
    if (failure) g_error_free(failure);
    if (fromLoop) {
      Fail(reason, code);
    } else {
      FailFromLoop(reason, code);
    }
    return;
  }
  mToSend.clear();
  mSentUpTo = 0;
  if (!mPeerHasFinished) return DestroySource(mWriteSource);
  // The write source, which finds nothing more to send, reports the end from the loop.
  if (fromLoop) PeerClosed();
}

void NetTCPTransport::Writable() { Flush(true); }

ErrorOr<ObjectHandle> NetTCPTransport::TakeAll() { return Take(BytesAvailable()); }

ErrorOr<ObjectHandle> NetTCPTransport::Take(int64_t count) {
  const auto length = static_cast<size_t>(std::clamp<int64_t>(count, 0, BytesAvailable()));
  ErrorOr<ObjectHandle> block =
      NewMemoryBlockFromBytes(std::string_view(mReceived).substr(mReadFrom, length));
  if (block.HasValue()) mReadFrom += length;
  return block;
}

GSocket* NetTCPTransport::Socket() const {
  GIOStream* base = mStream;
  if (G_IS_TLS_CONNECTION(base)) {
    g_object_get(base, "base-io-stream", &base, nullptr);
    // The TLS connection holds its base for as long as it lives.
    g_object_unref(base);
  }
  return G_IS_SOCKET_CONNECTION(base) ? g_socket_connection_get_socket(G_SOCKET_CONNECTION(base))
                                      : nullptr;
}

int64_t NetTCPTransport::Handle(int64_t kind) const {
  if (kind != kDescriptorHandle) return -1;
  if (!mStream) return mState == State::kConnecting ? mDescriptor : -1;
  GSocket* socket = Socket();
  return socket ? g_socket_get_fd(socket) : -1;
}

void NetTCPTransport::Disconnect() {
  if (Close()) mCallbacks.UnlockOwner();
}

void NetTCPTransport::Fail(const std::string& reason, int64_t errorNumber) {
  const bool locked = Close();
  mCallbacks.Error(NetFailure(reason, errorNumber));
  if (locked) mCallbacks.UnlockOwner();
}

void NetTCPTransport::FailFromLoop(const std::string& reason, int64_t errorNumber) {
  mFailReason = reason;
  mFailNumber = errorNumber;
  mFailSource = Attach(
      g_idle_source_new(),
      +[](gpointer data) -> gboolean {
        static_cast<NetTCPTransport*>(data)->ReportCallsFailure();
        return G_SOURCE_REMOVE;
      },
      this);
}

void NetTCPTransport::ReportCallsFailure() {
  DestroySource(mFailSource);
  Fail(std::exchange(mFailReason, {}), mFailNumber);
}

void NetTCPTransport::PeerClosed() {
  const bool locked = Close();
  mCallbacks.Disconnected();
  if (locked) mCallbacks.UnlockOwner();
}

bool NetTCPTransport::Close() {
  ++mGeneration;
  DestroySource(mStartSource);
  DestroySource(mConnectSource);
  DestroySource(mReadSource);
  DestroySource(mWriteSource);
  DestroySource(mFailSource);
  if (mCancellable) {
    g_cancellable_cancel(mCancellable);
    g_object_unref(std::exchange(mCancellable, nullptr));
  }
  if (mStream) {
    // Closing a TLS connection writes its goodbye first, and waits for the room for as long as a
    // peer that reads nothing likes. It waits for none when nothing is queued and the socket takes
    // more now; else the socket goes first, and the goodbye with it. Before the handshake has ended
    // there is no goodbye, and the handshake's thread may still hold the socket.
    if (mState == State::kConnected && G_IS_TLS_CONNECTION(mStream)) {
      GSocket* socket = Socket();
      const bool isBackedUp = mSentUpTo < mToSend.size();
      if (socket && (isBackedUp || !g_socket_condition_check(socket, G_IO_OUT)))
        g_socket_close(socket, nullptr);
    }
    g_io_stream_close(mStream, nullptr, nullptr);
    g_object_unref(std::exchange(mStream, nullptr));
  } else if (mDescriptor >= 0) {
    close(mDescriptor);
  }
  mDescriptor = -1;
  mAddresses.clear();
  mState = State::kDisconnected;
  mPeerHasFinished = false;
  mReceived.clear();
  mReadFrom = 0;
  mToSend.clear();
  mSentUpTo = 0;
  return std::exchange(mLocked, false);
}

}  // namespace vell
