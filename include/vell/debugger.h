// The remote debugger stub of a debugging build.
//
// Such a build starts with DebugRuntimeInit and ends with RuntimeDebuggerShutdown. Nothing connects
// until the first RuntimeDebuggerBreak, or the first fatal signal: then the stub connects to the
// development environment, which must be listening, and waits for its commands.
//
// The environment is reached through the local socket "/tmp/DrovLocalDebug" when the address is
// "127.0.0.1", the default, and through TCP port 13897 of any other address. The address is the
// value of VELL_DEBUG_ADDRESS when that is set, else the one given to RemoteDebuggerStartup. On the
// local socket the stub talks only to a listener of this user or root. Over TCP it trusts whoever
// listens at the address, who can then read and write the whole of this process's memory: debug
// over TCP only on a network where nobody else can take the address.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// In place of RuntimeInit: prepares the stub, which does not connect yet.
VELL_API void DebugRuntimeInit(void);
// The host of the environment, for when VELL_DEBUG_ADDRESS is not set. Nil forgets it.
VELL_API void RemoteDebuggerStartup(const char* address);
// In place of RuntimeExit, whose status it gives. The stub stops and attaches no more.
VELL_API int32_t RuntimeDebuggerShutdown(void);

// Called by compiled code at every statement where a breakpoint can be set. It must be a call of
// its own, not a tail call, from the executable's code.
VELL_API void DebuggerHook(void);
// Stops now and waits for the environment; connects first at the first call.
VELL_API void RuntimeDebuggerBreak(void);
// Stops at the next statement of any thread or, if none comes, at the next pass of the main loop.
VELL_API void DebugBreakASAP(void);
// Whether the calling thread stops at its exceptions: 0 yes, 1 no, any other mode as the
// environment last said.
VELL_API void BreakOnExceptions(int32_t mode);
// Called by compiled code on entering a function: `value` stands for the frame at `frame` in stack
// crawls, until a frame at or above it is registered.
VELL_API void RuntimeDebuggerRegisterFrame(uint64_t frame, uint64_t value);

VELL_END_DECLS
