// Vell.Net.TCPSocket: its record, its events and its entry points, which check the socket's state
// and arguments before the transport acts.
#include <memory>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "services/http/bound_record.h"
#include "services/net/ssl_settings.h"
#include "services/net/vell_tcp_socket.h"
#include "values/memory/memory_block.h"
#include "vell/net_tcp_socket.h"

namespace vell {
namespace {

struct TCPSocketData;

struct TCPSocketData final : NetTCPCallbacks {
  std::unique_ptr<NetTCPTransport> transport;
  RuntimeObject* owner = nullptr;  // not counted

  void Bind(RuntimeObject* object) {
    owner = object;
    transport = std::make_unique<NetTCPTransport>(*this);
  }

  void ConfigureSocket() override;
  void Connected() override;
  void Disconnected() override;
  void DataAvailable() override;
  void Error(const ObjectHandle& exception) override;
  void LockOwner() override { RuntimeLockObject(owner); }
  void UnlockOwner() override { RuntimeUnlockObject(owner); }
};

BoundClassDecl<TCPSocketData> TCPSocketClass("Vell.Net.TCPSocket");

const Event<void()> kConfigureSocket(TCPSocketClass, "ConfigureSocket");
const Event<void()> kConnected(TCPSocketClass, "Connected");
const Event<void()> kDisconnected(TCPSocketClass, "Disconnected");
const Event<void()> kDataAvailable(TCPSocketClass, "DataAvailable");
const Event<void(RuntimeObject* exception)> kError(TCPSocketClass, "Error");

void TCPSocketData::ConfigureSocket() { kConfigureSocket.FireReportingExceptions(owner); }
void TCPSocketData::Connected() { kConnected.FireReportingExceptions(owner); }
void TCPSocketData::Disconnected() { kDisconnected.FireReportingExceptions(owner); }
void TCPSocketData::DataAvailable() { kDataAvailable.FireReportingExceptions(owner); }
void TCPSocketData::Error(const ObjectHandle& exception) {
  kError.FireReportingExceptions(owner, exception.Get());
}

using State = NetTCPTransport::State;

NetTCPTransport* TransportOrRaise(RuntimeObject* self) {
  TCPSocketData* data = TCPSocketClass.RecordOrRaise(self);
  return data ? data->transport.get() : nullptr;
}

void RaiseUnsupported(const char* message) {
  RaiseFrameworkException(FrameworkUnsupportedOperationExceptionClass, TextFromUTF8(message));
}

// Raises unless disconnected.
bool IsIdleOrRaise(const NetTCPTransport& transport, const char* message) {
  if (transport.GetState() == State::kDisconnected) return true;
  RaiseUnsupported(message);
  return false;
}

}  // namespace
}  // namespace vell

using namespace vell;

void TCPSocket_Connect(RuntimeObject* self) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (!transport ||
      !IsIdleOrRaise(*transport, "Sockets must be disconnected before calling Connect")) {
    return;
  }
  if (transport->mPort < 1 || transport->mPort > 65535) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "Socket port must be within 1-65535");
    return;
  }
  if (TextLength(transport->mAddress) == 0) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "Socket address cannot be empty");
    return;
  }
  transport->Connect();
}

void TCPSocket_Disconnect(RuntimeObject* self) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (transport && transport->GetState() != State::kDisconnected) transport->Disconnect();
}

bool TCPSocket_IsConnected(RuntimeObject* self) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport && transport->GetState() == State::kConnected;
}

int64_t TCPSocket_BytesAvailable(RuntimeObject* self) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport && transport->GetState() == State::kConnected ? transport->BytesAvailable() : 0;
}

RuntimeObject* TCPSocket_AvailableData(RuntimeObject* self) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (!transport || transport->GetState() != State::kConnected) return nullptr;
  return transport->TakeAll().ValueOrRaise().Release();
}

RuntimeObject* TCPSocket_ReadData(RuntimeObject* self, int64_t count) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (!transport) return nullptr;
  if (transport->GetState() != State::kConnected) {
    RaiseUnsupported("Sockets must be connected before calling ReadData");
    return nullptr;
  }
  return transport->Take(count).ValueOrRaise().Release();
}

void TCPSocket_WriteData(RuntimeObject* self, RuntimeObject* data) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (!transport) return;
  if (!data) {
    RaiseNilObjectException();
    return;
  }
  if (transport->GetState() != State::kConnected) {
    RaiseUnsupported("Sockets must be connected before calling WriteData");
    return;
  }
  const ObjectHandle held(data);
  const MemoryBlockData* block = GetMemoryBlockData(data);
  if (!block) return;
  if (!block->KnowsSize()) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "Can only send in MemoryBlocks with a known size.");
    return;
  }
  transport->Write(block->Bytes());
}

int64_t TCPSocket_Handle(RuntimeObject* self, int64_t kind) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport ? transport->Handle(kind) : 0;
}

RuntimeText* TCPSocket_Address(RuntimeObject* self) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport ? transport->mAddress.Retain() : nullptr;
}

void TCPSocket_SetAddress(RuntimeObject* self, RuntimeText* address) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (transport &&
      IsIdleOrRaise(*transport, "A socket's address cannot be changed while it is connected")) {
    transport->mAddress = address;
  }
}

int32_t TCPSocket_Port(RuntimeObject* self) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport ? transport->mPort : 0;
}

void TCPSocket_SetPort(RuntimeObject* self, int32_t port) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (transport &&
      IsIdleOrRaise(*transport, "A socket's port cannot be changed while it is connected")) {
    transport->mPort = port;
  }
}

RuntimeObject* TCPSocket_SSLSettings(RuntimeObject* self) {
  const NetTCPTransport* transport = TransportOrRaise(self);
  return transport ? transport->mSSLSettings.Retain() : nullptr;
}

void TCPSocket_SetSSLSettings(RuntimeObject* self, RuntimeObject* settings) {
  NetTCPTransport* transport = TransportOrRaise(self);
  if (transport &&
      IsIdleOrRaise(*transport, "A socket's SSLSettings cannot be changed while it is connected")) {
    transport->mSSLSettings = ObjectHandle(settings);
  }
}
