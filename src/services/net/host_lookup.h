// Host names and addresses through the system's resolver, which may take a while: every call here
// waits for its answer.
#pragma once

#include "core/string/string.h"

namespace vell {

// The host's first IPv4 address as text, else the last of its IPv6 ones; Nil when it has none.
string LookupIPAddress(StringRef host);
// The canonical name of a host or address, else the argument itself; Nil when it does not resolve.
string LookupDNSAddress(StringRef host);
// Whether names resolve: the host of VELL_REACHABILITY_HOST, or else a well-known public one, does.
// No connection is opened.
bool SafeToConnect();
// Broadcasts the magic packet for the hardware address, written with ":", "-" or "." between its
// bytes or without, to port 9 of the address.
void SendWakeOnLAN(StringRef broadcastAddress, StringRef hardwareAddress);

}  // namespace vell
