// The language classes SocketCore, TCPSocket and ServerSocket: records, events and entry points.

#include "vell/socket.h"

#include <sys/socket.h>

#include <utility>

#include "base/check.h"
#include "core/encoding/conversion.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "services/net/network_interface.h"
#include "services/net/plugin_socket_calls.h"
#include "services/net/socket_errors.h"
#include "services/net/socket_owners.h"
#include "services/net/socket_records.h"
#include "services/net/tcp_socket.h"
#include "services/net/udp_socket.h"
#include "values/array/array.h"
#include "vell/encoding.h"

namespace vell {

ClassDecl<SocketCoreControl> SocketCoreClass("SocketCore");
ClassDecl<SocketControl> TCPSocketClass("TCPSocket", &SocketCoreClass);
ClassDecl<ServerSocketControl> ServerSocketClass("ServerSocket");

TCPSocket* SocketControl::Socket() const { return static_cast<TCPSocket*>(socket.Get()); }

string LabelledBytes(string bytes, RuntimeObject* encoding) {
  // Made for the caller alone, so relabelling it in place is safe.
  bytes.SetEncoding(GetEncodingFromTEObject(encoding));
  return bytes;
}

namespace {

const Event<void()> kDataAvailable(SocketCoreClass, "DataAvailable");
const Event<void(RuntimeObject* error)> kError(SocketCoreClass, "Error");
const Event<void(bool userAborted)> kSendComplete(SocketCoreClass, "SendComplete");
const Event<void()> kConnected(TCPSocketClass, "Connected");
const Event<bool(int64_t bytesSent, int64_t bytesLeft)> kSendProgress(TCPSocketClass,
                                                                      "SendProgress");
const Event<RuntimeObject*()> kAddSocket(ServerSocketClass, "AddSocket");
const Event<void(int64_t code, RuntimeObject* error)> kServerError(ServerSocketClass, "Error");

constexpr int64_t kDefaultMaximumConnected = 10;
constexpr int64_t kDefaultMinimumAvailable = 2;

ObjectHandle NewSocketException(int64_t code) {
  ObjectHandle exception = MakeFrameworkException(RuntimeExceptionClass, {}, code);
  if (RuntimeExceptionObject* data = RuntimeExceptionClass.GetDataIfInstance(exception.Get())) {
    data->message = string(SocketErrorMessage(code), kEncodingASCII);
  }
  return exception;
}

// The socket of a TCPSocket object; Nil, unreported, for any other.
TCPSocket* StreamSocketOf(RuntimeObject* self) {
  const SocketControl* control = TCPSocketClass.GetDataIfInstance(self);
  return control ? control->Socket() : nullptr;
}

SocketCore* AnySocketOf(RuntimeObject* self) {
  const SocketCoreControl* control = SocketCoreClass.GetDataIfInstance(self);
  return control ? control->socket.Get() : nullptr;
}

// Closes the socket and makes it as new, as every Connect and Listen does first.
void CloseForReuse(SocketCore& socket) {
  const SocketHandle<SocketCore> keepAlive(&socket);
  socket.Close(Closing::kOrdinary);
  socket.Reset(Resetting::kFull);
}

// Polls once first, so that what a socket has to report is not lost to the reset.
void PrepareToReuse(SocketCore& socket) {
  const SocketHandle<SocketCore> keepAlive(&socket);
  if (socket.EventBits() != 0) socket.PollSocket();
  CloseForReuse(socket);
}

void SetInterface(ObjectHandle& field, RuntimeObject* networkInterface) {
  field = ObjectHandle(networkInterface);
}

TCPSocket* ListenerOf(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetData(self);
  return control ? control->socket.Get() : nullptr;
}

}  // namespace

bool IsTCPSocketObject(RuntimeObject* object) { return TCPSocketClass.IsInstance(object); }

bool IsServerSocketObject(RuntimeObject* object) { return ServerSocketClass.IsInstance(object); }

TCPSocket* TCPSocketOf(RuntimeObject* object) { return StreamSocketOf(object); }

std::optional<SocketAddress> ChosenInterfaceAddress(RuntimeObject* owner) {
  const NetworkInterfaceObject* chosen = ChosenInterface(owner);
  // One that the application made itself has no address and names no interface: bound to, its
  // empty address would take no port, and so any port, in place of the one asked for.
  if (!chosen || chosen->address.Family() != AF_INET) return std::nullopt;
  return chosen->address;
}

std::optional<SocketAddress> ChosenInterfaceBroadcast(RuntimeObject* owner) {
  const NetworkInterfaceObject* chosen = ChosenInterface(owner);
  if (!chosen) return std::nullopt;
  return chosen->broadcastAddress;
}

const NetworkInterfaceObject* ChosenInterface(RuntimeObject* owner) {
  RuntimeObject* chosen = nullptr;
  if (const SocketCoreControl* control = SocketCoreClass.GetDataIfInstance(owner)) {
    chosen = control->networkInterface.Get();
  } else if (const ServerSocketControl* server = ServerSocketClass.GetDataIfInstance(owner)) {
    chosen = server->networkInterface.Get();
  }
  return NetworkInterfaceClass.GetDataIfInstance(chosen);
}

void SetOwnerLastError(RuntimeObject* owner, int64_t code) {
  if (SocketCoreControl* control = SocketCoreClass.GetDataIfInstance(owner)) {
    control->lastErrorCode = code;
  } else if (ServerSocketControl* server = ServerSocketClass.GetDataIfInstance(owner)) {
    server->lastErrorCode = code;
  }
}

ServerSocketLimits LimitsOfServer(RuntimeObject* server) {
  const ServerSocketControl* control = ServerSocketClass.GetDataIfInstance(server);
  if (!control) return {};
  return {control->minimumSocketsAvailable, control->maximumSocketsConnected};
}

void FireConnected(RuntimeObject* object) { kConnected.FireInTurn(object); }

void FireDataAvailable(RuntimeObject* object) { kDataAvailable.FireInTurn(object); }

void FireSendComplete(RuntimeObject* object, bool userAborted) {
  kSendComplete.FireInTurn(object, userAborted);
}

bool FireSendProgress(RuntimeObject* object, uint64_t bytesSent, int64_t bytesLeft) {
  return kSendProgress.FireInTurn(object, static_cast<int64_t>(bytesSent), bytesLeft);
}

void FireSocketError(RuntimeObject* object, int64_t code) {
  SetOwnerLastError(object, code);
  if (!kError.IsHandled(object)) return;
  kError.FireInTurn(object, NewSocketException(code).Get());
}

void FireServerSocketError(RuntimeObject* server, int64_t code) {
  if (!kServerError.IsHandled(server)) return;
  kServerError.FireInTurn(server, code, NewSocketException(code).Get());
}

ObjectHandle FireAddSocket(RuntimeObject* server) {
  if (!server) return nullptr;
  const ObjectHandle keepAlive(server);
  // What was pending before is offered first, so that what is pending after is the handler's.
  HandOverPendingException();
  ObjectHandle added = ObjectHandle::Adopt(kAddSocket.Fire(server));
  // One that raises gives nothing, and its exception is the application's to see.
  if (IsExceptionPending()) return nullptr;
  if (!added) RaiseNilObjectException();
  return added;
}

}  // namespace vell

using namespace vell;

int64_t SocketGetHandle(RuntimeObject* self) {
  const SocketCore* socket = AnySocketOf(self);
  return socket ? socket->GetHandle() : -1;
}

void socketClose(RuntimeObject* self) {
  if (SocketCore* socket = AnySocketOf(self)) CloseForReuse(*socket);
}

void socketPoll(RuntimeObject* self) {
  if (SocketCore* socket = AnySocketOf(self)) {
    const SocketHandle<SocketCore> keepAlive(socket);
    socket->PollSocket();
    socket->ArmWatch();
  }
}

void SocketPurge(RuntimeObject* self) {
  if (SocketCore* socket = AnySocketOf(self)) socket->PurgeReceive();
}

bool SocketIsConnected(RuntimeObject* self) {
  const SocketCore* socket = AnySocketOf(self);
  return socket && socket->IsConnected();
}

int64_t socketLastErrorCode(RuntimeObject* self) {
  const SocketCoreControl* control = SocketCoreClass.GetData(self);
  return control ? control->lastErrorCode : 0;
}

int64_t socketGetEvents(RuntimeObject* self) {
  SocketCore* socket = AnySocketOf(self);
  return socket ? static_cast<int64_t>(socket->TakeEvents()) : 0;
}

int64_t SocketBytesAvailable(RuntimeObject* self) {
  const TCPSocket* socket = StreamSocketOf(self);
  return socket ? socket->BytesAvailable() : 0;
}

int64_t SocketPortGetter(RuntimeObject* self) {
  const SocketCoreControl* control = SocketCoreClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !VELL_CHECK_AS(control->socket, "ctl->socket")) return 0;
  const int64_t local = control->socket->LocalPort();
  return local != -1 ? local : control->port;
}

void SocketPortSetter(RuntimeObject* self, uint32_t, int64_t port) {
  SocketCoreControl* control = SocketCoreClass.GetDataIfInstance(self);
  if (VELL_CHECK_AS(control, "ctl")) control->port = port;
}

RuntimeObject* SocketCoreNetworkInterfaceGetter(RuntimeObject* self) {
  const SocketCoreControl* control = SocketCoreClass.GetData(self);
  return control ? control->networkInterface.Retain() : nullptr;
}

void SocketCoreNetworkInterfaceSetter(RuntimeObject* self, RuntimeObject* networkInterface) {
  if (SocketCoreControl* control = SocketCoreClass.GetData(self)) {
    SetInterface(control->networkInterface, networkInterface);
  }
}

stringStorage* socketLocalAddressGetter(RuntimeObject* self) {
  if (!SocketCoreClass.GetData(self)) return nullptr;
  const NetworkInterfaceObject* chosen = ChosenInterface(self);
  return (chosen ? chosen->address : FirstLocalIPv4Address()).ToString().Release();
}

stringStorage* socketRemoteAddressGetter(RuntimeObject* self) {
  TCPSocket* socket = StreamSocketOf(self);
  if (!socket) return nullptr;
  const SocketHandle<TCPSocket> keepAlive(socket);
  // A local socket's path is the socket's own String, which must keep its label.
  return socket->RemoteAddress().WithEncoding(kEncodingASCII).Release();
}

void SocketConnect(RuntimeObject* self) {
  if (TCPSocket* socket = StreamSocketOf(self)) {
    SocketControl& control = *TCPSocketClass.GetData(self);
    const SocketHandle<TCPSocket> keepAlive(socket);
    // The handler of what the step reports may let go of the object, which the connection held.
    const ObjectHandle keepObject(self);
    PrepareToReuse(*socket);
    string address = ConvertStringEncoding(control.address, kEncodingASCII);
    if (address == "localhost") address = string("127.0.0.1", kEncodingASCII);
    control.lastErrorCode = 0;
    socket->Connect(address, static_cast<uint64_t>(control.port));
  } else if (UDPSocketControl* udp = UDPSocketClass.GetDataIfInstance(self)) {
    udp->lastErrorCode = 0;
    UDPSocketBind(self);
  }
}

void SocketListen(RuntimeObject* self) {
  TCPSocket* socket = StreamSocketOf(self);
  if (!socket) return;
  const SocketHandle<TCPSocket> keepAlive(socket);
  const ObjectHandle keepObject(self);
  PrepareToReuse(*socket);
  SocketControl& control = *TCPSocketClass.GetData(self);
  control.lastErrorCode = 0;
  socket->Listen(static_cast<uint64_t>(control.port));
}

void SocketDisconnect(RuntimeObject* self) {
  SocketCore* socket = AnySocketOf(self);
  if (!socket || !socket->IsConnected()) return;
  socketClose(self);
  FireSocketError(self, kSocketConnectionLost);
}

stringStorage* SocketReadAll(RuntimeObject* self, RuntimeObject* encoding) {
  TCPSocket* socket = StreamSocketOf(self);
  return socket ? LabelledBytes(socket->ReadAll(), encoding).Release() : nullptr;
}

stringStorage* socketRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  TCPSocket* socket = StreamSocketOf(self);
  return socket ? LabelledBytes(socket->Read(count), encoding).Release() : nullptr;
}

stringStorage* socketLookahead(RuntimeObject* self, RuntimeObject* encoding) {
  const TCPSocket* socket = StreamSocketOf(self);
  return socket ? LabelledBytes(socket->Lookahead(), encoding).Release() : nullptr;
}

void SocketWrite(RuntimeObject* self, stringStorage* data) {
  if (TCPSocket* socket = StreamSocketOf(self)) socket->Write(StringRef(data).View());
}

namespace vell {

void socketDirectConnect(RuntimeObject* socket, stringStorage* address, int64_t port) {
  if (!TCPSocketClass.GetDataIfInstance(socket)) return;
  TCPSocketAddressSetter(socket, address);
  SocketPortSetter(socket, 0, port);
  SocketConnect(socket);
}

void pluginSocketListen(RuntimeObject* socket) {
  if (TCPSocketClass.GetDataIfInstance(socket)) SocketListen(socket);
}

stringStorage* pluginSocketReadAll(RuntimeObject* socket) { return SocketReadAll(socket, nullptr); }

stringStorage* pluginSocketRead(RuntimeObject* socket, int64_t count) {
  return socketRead(socket, count, nullptr);
}

stringStorage* pluginSocketLookahead(RuntimeObject* socket) {
  return socketLookahead(socket, nullptr);
}

}  // namespace vell

void RuntimeSocketConstructor(RuntimeObject* self) {
  if (SocketControl* control = TCPSocketClass.GetData(self)) {
    control->socket = TCPSocket::Create(self);
  }
}

void RuntimeSocketDestructor(RuntimeObject* self) {
  SocketControl* control = TCPSocketClass.GetData(self);
  if (!control) return;
  control->address = {};
  if (control->socket) control->socket->ForgetOwner();
  control->socket = {};
}

stringStorage* TCPSocketAddressGetter(RuntimeObject* self) {
  const SocketControl* control = TCPSocketClass.GetData(self);
  return control ? control->address.Retain() : nullptr;
}

void TCPSocketAddressSetter(RuntimeObject* self, stringStorage* address) {
  if (SocketControl* control = TCPSocketClass.GetData(self)) control->address = string(address);
}

int64_t TCPSocketBytesLeftToSend(RuntimeObject* self) {
  const SocketControl* control = TCPSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !control->socket) return 0;
  return control->Socket()->BytesLeftToSend();
}

bool TCPSocketEof(RuntimeObject* self) {
  const SocketControl* control = TCPSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !VELL_CHECK_AS(control->socket, "ctl->socket")) {
    return false;
  }
  const TCPSocket& socket = *control->Socket();
  return !socket.IsConnected() && socket.BytesAvailable() == 0;
}

void TCPSocketFlush(RuntimeObject* self) {
  const SocketControl* control = TCPSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !VELL_CHECK_AS(control->socket, "ctl->socket")) return;
  const SocketHandle<TCPSocket> socket(control->Socket());
  socket->Flush();
}

void RuntimeServerSocketConstructor(RuntimeObject* self) {
  ServerSocketControl* control = ServerSocketClass.GetData(self);
  if (!control) return;
  if (control->maximumSocketsConnected < 1) {
    control->maximumSocketsConnected = kDefaultMaximumConnected;
  }
  if (control->minimumSocketsAvailable < 1) {
    control->minimumSocketsAvailable = kDefaultMinimumAvailable;
  }
  control->socket = TCPSocket::Create(self);
}

void RuntimeServerSocketDestructor(RuntimeObject* self) {
  ServerSocketClose(self);
  ServerSocketControl* control = ServerSocketClass.GetData(self);
  if (!control) return;
  if (control->socket) control->socket->ForgetOwner();
  control->socket = {};
}

int64_t ServerSocketMinimumSocketsAvailableGetter(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetData(self);
  return control ? control->minimumSocketsAvailable : 0;
}

void ServerSocketSetMinSockets(RuntimeObject* self, uint32_t, int64_t value) {
  if (ServerSocketControl* control = ServerSocketClass.GetData(self)) {
    control->minimumSocketsAvailable = value;
  }
}

int64_t ServerSocketMaximumSocketsConnectedGetter(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetData(self);
  return control ? control->maximumSocketsConnected : 0;
}

void ServerSocketSetMaxSockets(RuntimeObject* self, uint32_t, int64_t value) {
  ServerSocketControl* control = ServerSocketClass.GetData(self);
  if (!control) return;
  control->maximumSocketsConnected = value;
  if (control->socket && control->socket->ServerInfo()) control->socket->MarkServerPoolEvent();
}

RuntimeObject* ServerSocketNetworkInterfaceGetter(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetData(self);
  return control ? control->networkInterface.Retain() : nullptr;
}

void ServerSocketNetworkInterfaceSetter(RuntimeObject* self, RuntimeObject* networkInterface) {
  if (ServerSocketControl* control = ServerSocketClass.GetData(self)) {
    SetInterface(control->networkInterface, networkInterface);
  }
}

int64_t ServerSocketPortGetter(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !VELL_CHECK_AS(control->socket, "sock")) return 0;
  return control->socket->IsServerListening() ? control->socket->LocalPort() : control->port;
}

void ServerSocketPortSetter(RuntimeObject* self, uint32_t, int64_t port) {
  ServerSocketControl* control = ServerSocketClass.GetDataIfInstance(self);
  if (VELL_CHECK_AS(control, "ctl")) control->port = port;
}

int64_t ServerSocketGetHandle(RuntimeObject* self) {
  const TCPSocket* listener = ListenerOf(self);
  return listener ? listener->GetHandle() : -1;
}

void ServerSocketListen(RuntimeObject* self) {
  TCPSocket* listener = ListenerOf(self);
  if (!listener) return;
  const SocketHandle<TCPSocket> keepAlive(listener);
  if (listener->LastError() != 0 || listener->IsServerListening()) CloseForReuse(*listener);
  listener->Listen(static_cast<uint64_t>(ServerSocketClass.GetData(self)->port));
}

bool serverSocketIsListening(RuntimeObject* self) {
  const ServerSocketControl* control = ServerSocketClass.GetDataIfInstance(self);
  return control && control->socket && control->socket->IsServerListening();
}

void ServerSocketStopListening(RuntimeObject* self) {
  if (TCPSocket* listener = ListenerOf(self)) listener->StopListening();
}

void ServerSocketClose(RuntimeObject* self) {
  if (TCPSocket* listener = ListenerOf(self)) CloseForReuse(*listener);
}

RuntimeArray* ServerSocketGetActiveSockets(RuntimeObject* self) {
  const TCPSocket* listener = ListenerOf(self);
  std::vector<ObjectHandle> active;
  if (const ServerSocketInfo* info = listener ? listener->ServerInfo() : nullptr) {
    for (const TCPSocket* socket : info->connected) {
      if (socket->Owner()) active.emplace_back(socket->Owner());
    }
  }
  return MakeArray(active).Release();
}

void ServerSocketFireErrorEvent(RuntimeObject* self, int64_t code) {
  FireServerSocketError(self, code);
}
