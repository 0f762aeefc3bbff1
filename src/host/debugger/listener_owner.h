// Whether the debugger's peer may be trusted with this process, which it can read and write: a
// listener that another user of this machine put at the socket path or the port is not.
#pragma once

namespace vell {

// For a connected local socket: whether its listener is this user, or root.
bool IsOwnUserListening(int descriptor);

// For a connected TCP socket: whether its listener is this user or root when it is on this
// machine, in this network. A listener elsewhere cannot be told, and is taken on trust.
bool IsOwnUserListeningHere(int descriptor);

}  // namespace vell
