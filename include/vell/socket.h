// The classic sockets: "SocketCore", the base of "TCPSocket" and "UDPSocket", and "ServerSocket"
// and "Datagram".
//
// Sockets are served on the main thread by every pass of the main loop, which moves their bytes and
// fires their events; a handler may close or drop any socket, its own included. Failures raise
// nothing: they set LastErrorCode and fire "Error" with a RuntimeException that carries the code:
//   100 "Error initializing socket"   102 "Connection lost"   103 "Unable to resolve address"
//   105 "Address is in use"           106 "Invalid state"     107 "Invalid port"
//   108 "Out of memory"
// and any other error number of the system as it stands, with no message.
//
// A connected or listening TCPSocket keeps its object alive until it closes. Strings read from a
// socket are its bytes, labelled with the encoding given (Nil labels them as of unknown encoding).
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum {
  kVellSocketInitFailed = 100,
  kVellSocketConnectionLost = 102,
  kVellSocketUnableToResolve = 103,
  kVellSocketAddressInUse = 105,
  kVellSocketInvalidState = 106,
  kVellSocketInvalidPort = 107,
  kVellSocketOutOfMemory = 108,
};

// Bits of socketGetEvents: for a TCPSocket what has fired since the last call, for a UDPSocket what
// still waits to fire.
enum {
  kVellSocketEventConnected = 1,
  kVellSocketEventError = 2,
  kVellSocketEventDataAvailable = 4,
  kVellSocketEventSendComplete = 8,
  kVellSocketEventPoolRefill = 16,
  kVellSocketEventSendProgress = 32,
};

// SocketCore: the members of both TCPSocket and UDPSocket.

// The descriptor; -1 while there is none.
VELL_API int64_t SocketGetHandle(RuntimeObject* self);
// Closes the connection and discards the bytes not yet sent and those received but not read.
VELL_API void socketClose(RuntimeObject* self);
// One step at once, as a pass of the main loop would take it.
VELL_API void socketPoll(RuntimeObject* self);
// Discards what was received.
VELL_API void SocketPurge(RuntimeObject* self);
// A UDPSocket counts as connected while it is bound.
VELL_API bool SocketIsConnected(RuntimeObject* self);
VELL_API int64_t socketLastErrorCode(RuntimeObject* self);
VELL_API int64_t socketGetEvents(RuntimeObject* self);
// 0 for a UDPSocket, whose bytes come in datagrams.
VELL_API int64_t SocketBytesAvailable(RuntimeObject* self);
// The local port while there is a descriptor, else the port that was set.
VELL_API int64_t SocketPortGetter(RuntimeObject* self);
// Used by the next Connect, Listen or Bind.
VELL_API void SocketPortSetter(RuntimeObject* self, uint32_t parameter, int64_t port);
// A NetworkInterface whose address the socket binds to; Nil for any.
VELL_API RuntimeObject* SocketCoreNetworkInterfaceGetter(RuntimeObject* self);
VELL_API void SocketCoreNetworkInterfaceSetter(RuntimeObject* self,
                                               RuntimeObject* networkInterface);
// The address of the chosen interface, else of the machine's first IPv4 interface other than
// 127.0.0.1, else "0.0.0.0".
VELL_API stringStorage* socketLocalAddressGetter(RuntimeObject* self);
// The peer's dotted address, or a local socket's path; Nil without a connection and for UDP.
VELL_API stringStorage* socketRemoteAddressGetter(RuntimeObject* self);
// TCPSocket: connects to Address and Port; "localhost" in any case means 127.0.0.1. "Connected"
// or "Error" follows, possibly before this returns. UDPSocket: Bind.
VELL_API void SocketConnect(RuntimeObject* self);
// TCPSocket: listens on Port and takes one connection, which the socket then is.
VELL_API void SocketListen(RuntimeObject* self);
// When connected: closes, and fires "Error" 102 before returning.
VELL_API void SocketDisconnect(RuntimeObject* self);
VELL_API stringStorage* SocketReadAll(RuntimeObject* self, RuntimeObject* encoding);
// A negative count reads everything.
VELL_API stringStorage* socketRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding);
// What has been received, which stays.
VELL_API stringStorage* socketLookahead(RuntimeObject* self, RuntimeObject* encoding);
// TCPSocket only: queues the bytes, which the next steps send.
VELL_API void SocketWrite(RuntimeObject* self, stringStorage* data);

// TCPSocket. Events: "Connected"; "DataAvailable"; "SendProgress" (bytesSent since the last one,
// bytesLeft), whose true answer ends the sending that is reported by the next "SendComplete"
// (userAborted), though the bytes queued are still sent; "SendComplete" one pass after the
// "SendProgress" that left nothing; "Error" (a RuntimeException). A peer that ends its side of the
// connection while bytes are still queued for it is sent them first, and "Error" 102 follows.

VELL_API void RuntimeSocketConstructor(RuntimeObject* self);
VELL_API void RuntimeSocketDestructor(RuntimeObject* self);
VELL_API stringStorage* TCPSocketAddressGetter(RuntimeObject* self);
VELL_API void TCPSocketAddressSetter(RuntimeObject* self, stringStorage* address);
VELL_API int64_t TCPSocketBytesLeftToSend(RuntimeObject* self);
// True once the connection is gone and every byte was read.
VELL_API bool TCPSocketEof(RuntimeObject* self);
// Sends every queued byte before it returns, unless the connection fails; events fire meanwhile.
VELL_API void TCPSocketFlush(RuntimeObject* self);

// ServerSocket. It listens on Port and hands each connection to a TCPSocket of a pool that its
// "AddSocket" event fills (a handler gives a new TCPSocket, or Nil, which raises
// NilObjectException); the socket added last takes the next connection. At most
// MaximumSocketsConnected (10 when it is below 1) are handed out at once, and the pool is kept at
// MinimumSocketsAvailable (2 when it is below 1): at first ten more, then at most ten a pass.
// "Error" (code, a RuntimeException) fires for the listener's own failures.

VELL_API void RuntimeServerSocketConstructor(RuntimeObject* self);
VELL_API void RuntimeServerSocketDestructor(RuntimeObject* self);
VELL_API int64_t ServerSocketMinimumSocketsAvailableGetter(RuntimeObject* self);
// Used from the next Listen.
VELL_API void ServerSocketSetMinSockets(RuntimeObject* self, uint32_t parameter, int64_t value);
VELL_API int64_t ServerSocketMaximumSocketsConnectedGetter(RuntimeObject* self);
// Used from the next Listen after a Close.
VELL_API void ServerSocketSetMaxSockets(RuntimeObject* self, uint32_t parameter, int64_t value);
VELL_API RuntimeObject* ServerSocketNetworkInterfaceGetter(RuntimeObject* self);
VELL_API void ServerSocketNetworkInterfaceSetter(RuntimeObject* self,
                                                 RuntimeObject* networkInterface);
// The local port while listening, else the port that was set.
VELL_API int64_t ServerSocketPortGetter(RuntimeObject* self);
VELL_API void ServerSocketPortSetter(RuntimeObject* self, uint32_t parameter, int64_t port);
VELL_API int64_t ServerSocketGetHandle(RuntimeObject* self);
// Starts afresh if it is listening already or failed.
VELL_API void ServerSocketListen(RuntimeObject* self);
VELL_API bool serverSocketIsListening(RuntimeObject* self);
// Keeps the port, and accepts nothing more.
VELL_API void ServerSocketStopListening(RuntimeObject* self);
// Gives the pooled TCPSocket objects back; the connections handed out go on.
VELL_API void ServerSocketClose(RuntimeObject* self);
// The TCPSocket objects that hold a connection from this server now.
VELL_API RuntimeArray* ServerSocketGetActiveSockets(RuntimeObject* self);
VELL_API void ServerSocketFireErrorEvent(RuntimeObject* self, int64_t code);

// UDPSocket. It binds to Port (0 lets the system choose) on every IPv4 address or on that of its
// NetworkInterface, and may broadcast. Writing sends at once. Each step receives one datagram, an
// empty one included, and fires one event: "DataAvailable", else "Error", else "SendComplete"
// (userAborted false). An error leaves it open but unbound; then writing and setting options
// fail with 106.

VELL_API void RuntimeUDPSocketConstructor(RuntimeObject* self);
VELL_API void RuntimeUDPSocketDestructor(RuntimeObject* self);
VELL_API void UDPSocketBind(RuntimeObject* self);
VELL_API bool UDPSocketIsBound(RuntimeObject* self);
// The time to live of what it sends, 1 at first.
VELL_API int64_t UDPSocketRouterHopsGetter(RuntimeObject* self);
VELL_API void UDPSocketRouterHops(RuntimeObject* self, uint32_t parameter, int64_t hops);
// Whether it receives its own multicast datagrams; true at first.
VELL_API bool UDPSocketSendToSelfGetter(RuntimeObject* self);
VELL_API void UDPSocketSetLoopback(RuntimeObject* self, uint32_t parameter, bool sendToSelf);
// That of its NetworkInterface, else "255.255.255.255".
VELL_API stringStorage* UDPSocketGetBroadcast(RuntimeObject* self);
VELL_API int64_t PacketsAvailableGetter(RuntimeObject* self);
VELL_API int64_t UDPSocketPacketsLeftToSend(RuntimeObject* self);
VELL_API bool SocketJoinMulticastGroup(RuntimeObject* self, stringStorage* group);
VELL_API void SocketLeaveMulticastGroup(RuntimeObject* self, stringStorage* group);
// Sends to the address, written "host" (to Port) or "host:port".
VELL_API void UDPSocketWrite(RuntimeObject* self, stringStorage* address, stringStorage* data);
// Sends the datagram to its Port, else as UDPSocketWrite does. A host that does not resolve is
// error 103, and nothing is sent.
VELL_API void UDPSocketWriteDatagram(RuntimeObject* self, RuntimeObject* datagram);
// The oldest datagram received, or Nil.
VELL_API RuntimeObject* UDPReadDatagram(RuntimeObject* self, RuntimeObject* encoding);

// Datagram: the sender or the destination, and the bytes.

VELL_API stringStorage* DatagramAddressGetter(RuntimeObject* self);
VELL_API void DatagramAddressSetter(RuntimeObject* self, stringStorage* address);
VELL_API stringStorage* DatagramDataGetter(RuntimeObject* self);
VELL_API void DatagramDataSetter(RuntimeObject* self, stringStorage* data);
VELL_API int64_t DatagramPortGetter(RuntimeObject* self);
VELL_API void DatagramPortSetter(RuntimeObject* self, int64_t port);
VELL_API void RuntimeDatagramFinalizer(RuntimeObject* self);

VELL_END_DECLS
