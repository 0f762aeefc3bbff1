// The socket calls that plug-ins reach by name through the resolver, besides the exported ones
// that they share with applications. Each acts on a TCPSocket only, and reads without an encoding.
#pragma once

#include <cstdint>

#include "vell/object.h"

namespace vell {

// Sets the socket's address and port, then connects it.
void socketDirectConnect(RuntimeObject* socket, stringStorage* address, int64_t port);

void pluginSocketListen(RuntimeObject* socket);
stringStorage* pluginSocketReadAll(RuntimeObject* socket);
stringStorage* pluginSocketRead(RuntimeObject* socket, int64_t count);
stringStorage* pluginSocketLookahead(RuntimeObject* socket);

}  // namespace vell
