// "Vell.Net.TCPSocket", the newer API's TCP client: plain, or TLS when its SSLSettings are set, in
// which case the server's certificate chain and name are checked unless ValidateCertificates is
// False, and nothing is ever sent in the clear.
//
// Connecting, reading and writing never wait: the socket is served by the main loop, and its
// events fire from there, never from inside the call that caused them. "ConfigureSocket" fires
// before the connection is attempted, "Connected" once it stands (after the TLS handshake),
// "DataAvailable" when bytes have arrived, "Disconnected" when the peer ends the connection (once
// what was written before has gone to it, since it may still read), and "Error" with a
// Vell.Net.NetException, whose number is the system's or the TLS library's, when the address does
// not resolve, the connection or the handshake fails, or it is lost. A connection keeps its object
// alive until it ends.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// For TCPSocket_Handle: the connection's file descriptor, -1 when there is none. Any other kind
// gives -1.
enum { kVellTCPSocketDescriptorHandle = 1 };

// Raises Vell.Core.UnsupportedOperationException unless disconnected, and
// Vell.Core.InvalidArgumentException for a port outside 1 to 65535 or an empty address.
VELL_API void TCPSocket_Connect(RuntimeObject* self);
// Nothing happens when disconnected.
VELL_API void TCPSocket_Disconnect(RuntimeObject* self);
VELL_API bool TCPSocket_IsConnected(RuntimeObject* self);
// 0 unless connected.
VELL_API int64_t TCPSocket_BytesAvailable(RuntimeObject* self);
// All that was received, as a Vell.Core.MemoryBlock; Nil unless connected.
VELL_API RuntimeObject* TCPSocket_AvailableData(RuntimeObject* self);
// At most `count` of the bytes received. Raises UnsupportedOperationException unless connected.
VELL_API RuntimeObject* TCPSocket_ReadData(RuntimeObject* self, int64_t count);
// Queues all of a Vell.Core.MemoryBlock. Nil raises NilObjectException, a block of unknown size
// Vell.Core.InvalidArgumentException, and a socket that is not connected
// UnsupportedOperationException.
VELL_API void TCPSocket_WriteData(RuntimeObject* self, RuntimeObject* data);
VELL_API int64_t TCPSocket_Handle(RuntimeObject* self, int64_t kind);
// The address, the port and the SSLSettings (Nil for a plain connection) can be changed only
// while disconnected; otherwise they raise UnsupportedOperationException.
VELL_API RuntimeText* TCPSocket_Address(RuntimeObject* self);
VELL_API void TCPSocket_SetAddress(RuntimeObject* self, RuntimeText* address);
VELL_API int32_t TCPSocket_Port(RuntimeObject* self);
VELL_API void TCPSocket_SetPort(RuntimeObject* self, int32_t port);
VELL_API RuntimeObject* TCPSocket_SSLSettings(RuntimeObject* self);
VELL_API void TCPSocket_SetSSLSettings(RuntimeObject* self, RuntimeObject* settings);

VELL_END_DECLS
