// What a socket asks of the language object that owns it. The language classes answer
// (socket_api.cpp, udp_socket_api.cpp); the sockets call these only while they have an owner.
#pragma once

#include <cstdint>
#include <optional>

#include "core/object/handle.h"
#include "services/net/socket_address.h"

namespace vell {

class TCPSocket;

bool IsTCPSocketObject(RuntimeObject* object);
bool IsServerSocketObject(RuntimeObject* object);

// The socket of a TCPSocket object; Nil for anything else.
TCPSocket* TCPSocketOf(RuntimeObject* object);

// The IPv4 address of the NetworkInterface that the owner chose, if it chose one that has one.
std::optional<SocketAddress> ChosenInterfaceAddress(RuntimeObject* owner);
// The broadcast address of that interface.
std::optional<SocketAddress> ChosenInterfaceBroadcast(RuntimeObject* owner);

void SetOwnerLastError(RuntimeObject* owner, int64_t code);

struct ServerSocketLimits {
  int64_t minimumAvailable;
  int64_t maximumConnected;
};
ServerSocketLimits LimitsOfServer(RuntimeObject* server);

// The events. Each keeps the object alive while its handler runs, and its handler starts with
// nothing pending: what an earlier one raised, in the same step or in another socket's, is offered
// to the application first. What the handler raises stays pending.
void FireConnected(RuntimeObject* object);
void FireDataAvailable(RuntimeObject* object);
void FireSendComplete(RuntimeObject* object, bool userAborted);
// True when the handler asks to stop.
bool FireSendProgress(RuntimeObject* object, uint64_t bytesSent, int64_t bytesLeft);
// Also stores the code as the object's LastErrorCode, handled or not.
void FireSocketError(RuntimeObject* object, int64_t code);
void FireServerSocketError(RuntimeObject* server, int64_t code);
// A TCPSocket for the server's pool, with a reference of its own; Nil, with NilObjectException
// raised for the application, when the handler gives none, and Nil when it raises, whatever it
// gave, with its exception pending.
ObjectHandle FireAddSocket(RuntimeObject* server);

}  // namespace vell
