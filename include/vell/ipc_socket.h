// "IPCSocket": a connection between two processes of this machine through a socket file at Path,
// served by the main loop like the other sockets. Events: "Connected", "DataAvailable" and "Error"
// (a RuntimeException whose ErrorNumber is the code, as in socket.h, and whose Message is empty).
//
// Closing either end removes the socket file, unless a new server has made another there since,
// and so does a Connect that finds nobody listening there, but not one that a busy server could
// not take; Listen never removes what stands at the path, and fails with 105 where something
// does; a path of 108 bytes or more, or with a zero byte in it, is error 106, and so is Connect or
// Listen without a Path.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void IPCSocketInitializer(RuntimeObject* self);
VELL_API void IPCSocketFinalizer(RuntimeObject* self);
VELL_API stringStorage* IPCSocketPathGetter(RuntimeObject* self);
// Used from the next Connect or Listen.
VELL_API void IPCSocketPathSetter(RuntimeObject* self, stringStorage* path);
// "Connected" usually fires before this returns.
VELL_API void IPCSocketConnect(RuntimeObject* self);
// Takes one connection, which the socket then is.
VELL_API void IPCSocketListen(RuntimeObject* self);
// Discards unsent bytes.
VELL_API void IPCSocketClose(RuntimeObject* self);
// One step at once.
VELL_API void IPCSocketPoll(RuntimeObject* self);
// One step at once; bytes that it could not send stay queued for the steps that follow.
VELL_API void IPCSocketFlush(RuntimeObject* self);
// A negative count reads everything. Encodings as in socket.h.
VELL_API stringStorage* IPCSocketRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding);
VELL_API stringStorage* IPCSocketReadAll(RuntimeObject* self, RuntimeObject* encoding);
VELL_API stringStorage* IPCSocketLookahead(RuntimeObject* self, RuntimeObject* encoding);
VELL_API void IPCSocketWrite(RuntimeObject* self, stringStorage* data);
// True once the connection is gone and every byte was read.
VELL_API bool IPCSocketEOF(RuntimeObject* self);
VELL_API bool IPCSocketIsConnected(RuntimeObject* self);
// Whether the last code that "Error" reported, or LastError read, is not 0.
VELL_API bool IPCSocketHadError(RuntimeObject* self);
// The connection's own last error, which HadError then goes by.
VELL_API int64_t IPCSocketLastErrorGetter(RuntimeObject* self);
VELL_API int64_t IPCSocketGetHandle(RuntimeObject* self);
VELL_API int64_t IPCSocketBytesAvailable(RuntimeObject* self);
VELL_API int64_t IPCSocketBytesLeftToSend(RuntimeObject* self);

VELL_END_DECLS
