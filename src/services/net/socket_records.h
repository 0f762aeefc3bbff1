// The records of the classic socket objects, which the language classes and the sockets share.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "services/net/socket_core.h"

namespace vell {

class TCPSocket;
class UDPSocket;

struct SocketCoreControl : RuntimeObject {
  SocketHandle<SocketCore> socket;
  int64_t port = 0;
  int64_t lastErrorCode = 0;
  ObjectHandle networkInterface;  // Nil for any.
};

struct SocketControl : SocketCoreControl {
  TCPSocket* Socket() const;
  string address;
};

struct UDPSocketControl : SocketCoreControl {
  UDPSocket* Socket() const;
  int64_t routerHops = 0;
  bool sendToSelf = false;
};

struct ServerSocketControl : RuntimeObject {
  SocketHandle<TCPSocket> socket;
  int64_t port = 0;
  int64_t lastErrorCode = 0;
  ObjectHandle networkInterface;
  int64_t minimumSocketsAvailable = 0;
  int64_t maximumSocketsConnected = 0;
};

struct DatagramObject : RuntimeObject {
  string address;
  string data;
  int64_t port = 0;
};

extern ClassDecl<SocketCoreControl> SocketCoreClass;
extern ClassDecl<SocketControl> TCPSocketClass;
extern ClassDecl<UDPSocketControl> UDPSocketClass;
extern ClassDecl<ServerSocketControl> ServerSocketClass;
extern ClassDecl<DatagramObject> DatagramClass;

// The label of bytes read: the encoding's code, or unknown for Nil.
string LabelledBytes(string bytes, RuntimeObject* encoding);

}  // namespace vell
