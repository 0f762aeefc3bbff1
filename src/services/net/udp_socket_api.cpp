// The language classes UDPSocket and Datagram.

#include <string>

#include "base/check.h"
#include "base/saturate.h"
#include "core/string/string_functions.h"
#include "services/net/socket_records.h"
#include "services/net/udp_socket.h"
#include "vell/number.h"
#include "vell/socket.h"

namespace vell {

ClassDecl<UDPSocketControl> UDPSocketClass("UDPSocket", &SocketCoreClass);
ClassDecl<DatagramObject> DatagramClass("Datagram");

UDPSocket* UDPSocketControl::Socket() const { return static_cast<UDPSocket*>(socket.Get()); }

namespace {

UDPSocket* DatagramSocketOf(RuntimeObject* self) {
  const UDPSocketControl* control = UDPSocketClass.GetData(self);
  return control ? control->Socket() : nullptr;
}

// "host:port" names its port, unless the Datagram does; a host with more colons, an IPv6 one say,
// is taken whole.
void WriteDatagram(RuntimeObject* self, const string& address, const string& data,
                   int64_t datagramPort) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control || !control->socket) return;
  string host = address;
  auto port = static_cast<uint64_t>(control->port);
  const string colon(":", kEncodingASCII);
  if (datagramPort != 0) {
    port = static_cast<uint64_t>(datagramPort);
  } else if (countFields(address, colon) == 2) {
    // A negative port is as far out of range as a large one.
    port = static_cast<uint64_t>(Saturate<int64_t>(StringVal(nthField(address, colon, 2).Get())));
    host = nthField(address, colon, 1);
  }
  const SocketHandle<UDPSocket> socket(control->Socket());
  socket->WriteDatagram({host.View(), port, data.View()});
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeUDPSocketConstructor(RuntimeObject* self) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control) return;
  control->socket = UDPSocket::Create(self);
  control->routerHops = 1;
  control->sendToSelf = true;
}

void RuntimeUDPSocketDestructor(RuntimeObject* self) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control) return;
  if (control->socket) control->socket->ForgetOwner();
  control->socket = {};
}

void UDPSocketBind(RuntimeObject* self) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control || !control->socket) return;
  const SocketHandle<UDPSocket> socket(control->Socket());
  if (socket->IsConnected()) {
    socket->Close(Closing::kOrdinary);
    socket->Reset(Resetting::kFull);
  }
  socket->Bind(static_cast<uint64_t>(control->port));
  if (!socket->IsConnected()) return;
  socket->SetSendToSelf(control->sendToSelf);
  socket->SetRouterHops(control->routerHops);
}

bool UDPSocketIsBound(RuntimeObject* self) {
  const UDPSocketControl* control = UDPSocketClass.GetDataIfInstance(self);
  return control && control->socket && control->socket->IsConnected();
}

int64_t UDPSocketRouterHopsGetter(RuntimeObject* self) {
  const UDPSocketControl* control = UDPSocketClass.GetData(self);
  return control ? control->routerHops : 0;
}

void UDPSocketRouterHops(RuntimeObject* self, uint32_t, int64_t hops) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control) return;
  control->routerHops = hops;
  if (control->socket) control->Socket()->SetRouterHops(hops);
}

bool UDPSocketSendToSelfGetter(RuntimeObject* self) {
  const UDPSocketControl* control = UDPSocketClass.GetData(self);
  return control && control->sendToSelf;
}

void UDPSocketSetLoopback(RuntimeObject* self, uint32_t, bool sendToSelf) {
  UDPSocketControl* control = UDPSocketClass.GetData(self);
  if (!control) return;
  control->sendToSelf = sendToSelf;
  if (control->socket) control->Socket()->SetSendToSelf(sendToSelf);
}

stringStorage* UDPSocketGetBroadcast(RuntimeObject* self) {
  const UDPSocket* socket = DatagramSocketOf(self);
  return socket ? socket->BroadcastAddress().Release() : nullptr;
}

int64_t PacketsAvailableGetter(RuntimeObject* self) {
  const UDPSocket* socket = DatagramSocketOf(self);
  return socket ? socket->PacketsAvailable() : 0;
}

int64_t UDPSocketPacketsLeftToSend(RuntimeObject* self) {
  const UDPSocketControl* control = UDPSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(control, "ctl") || !control->socket) return 0;
  return control->Socket()->PacketsLeftToSend();
}

bool SocketJoinMulticastGroup(RuntimeObject* self, stringStorage* group) {
  UDPSocket* socket = DatagramSocketOf(self);
  if (!socket) return false;
  const SocketHandle<UDPSocket> keepAlive(socket);
  return socket->JoinMulticastGroup(string(group));
}

void SocketLeaveMulticastGroup(RuntimeObject* self, stringStorage* group) {
  UDPSocket* socket = DatagramSocketOf(self);
  if (!socket) return;
  const SocketHandle<UDPSocket> keepAlive(socket);
  socket->LeaveMulticastGroup(string(group));
}

void UDPSocketWrite(RuntimeObject* self, stringStorage* address, stringStorage* data) {
  WriteDatagram(self, string(address), string(data), 0);
}

void UDPSocketWriteDatagram(RuntimeObject* self, RuntimeObject* datagram) {
  // Nil for either is no mistake to report: there is nothing to send.
  if (!self || !datagram) return;
  const DatagramObject* record = DatagramClass.GetData(datagram);
  if (!record) return;
  // The Datagram may go while the error that sending it raised is handled.
  const ObjectHandle keepAlive(datagram);
  WriteDatagram(self, record->address, record->data, record->port);
}

RuntimeObject* UDPReadDatagram(RuntimeObject* self, RuntimeObject* encoding) {
  UDPSocket* socket = DatagramSocketOf(self);
  if (!socket) return nullptr;
  std::optional<ReceivedDatagram> received = socket->ReadDatagram();
  if (!received) return nullptr;
  ObjectHandle datagram = DatagramClass.NewInstance();
  DatagramObject* record = DatagramClass.GetData(datagram);
  if (!record) return nullptr;
  record->data = LabelledBytes(string(received->data, kEncodingUnknown), encoding);
  // Dotted text, whatever the encoding of the bytes: as theirs, it would read as other characters.
  record->address = string(received->sender, kEncodingASCII);
  record->port = received->port;
  return datagram.Release();
}

stringStorage* DatagramAddressGetter(RuntimeObject* self) {
  const DatagramObject* record = DatagramClass.GetData(self);
  return record ? record->address.Retain() : nullptr;
}

void DatagramAddressSetter(RuntimeObject* self, stringStorage* address) {
  if (DatagramObject* record = DatagramClass.GetData(self)) record->address = string(address);
}

stringStorage* DatagramDataGetter(RuntimeObject* self) {
  const DatagramObject* record = DatagramClass.GetData(self);
  return record ? record->data.Retain() : nullptr;
}

void DatagramDataSetter(RuntimeObject* self, stringStorage* data) {
  if (DatagramObject* record = DatagramClass.GetData(self)) record->data = string(data);
}

int64_t DatagramPortGetter(RuntimeObject* self) {
  const DatagramObject* record = DatagramClass.GetData(self);
  return record ? record->port : 0;
}

void DatagramPortSetter(RuntimeObject* self, int64_t port) {
  if (DatagramObject* record = DatagramClass.GetData(self)) record->port = port;
}

void RuntimeDatagramFinalizer(RuntimeObject* self) {
  DatagramObject* record = DatagramClass.GetData(self);
  if (!VELL_CHECK_AS(record, "d")) return;
  record->address = {};
  record->data = {};
}
