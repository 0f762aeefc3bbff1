// "NetworkInterface", the Network object of the System module, and the System module's list of
// interfaces. `system` and `network` are not used. Every look-up waits for the system's resolver.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// NetworkInterface: one IPv4 address of one of the machine's interfaces, as it was when the list
// was read. Its socket objects bind to that address.

VELL_API void NetworkInterfaceCtor(RuntimeObject* self);
// "00:1A:2B:3C:4D:5E" for an Ethernet interface, else Nil.
VELL_API stringStorage* SystemGetMACAddress(RuntimeObject* self);
VELL_API stringStorage* SystemGetIPAddress(RuntimeObject* self);
VELL_API stringStorage* SystemGetSubnetMask(RuntimeObject* self);
VELL_API stringStorage* NetworkInterface_GetName(RuntimeObject* self);
VELL_API stringStorage* NetworkInterface_GetGUIDName(RuntimeObject* self);
// 127.0.0.1 with the mask 255.0.0.0, and no name: the same object on every call.
VELL_API RuntimeObject* NetworkInterface_Loopback(void);

// The interfaces are read afresh on every call: each IPv4 address of each, but 127.0.0.1.
VELL_API int64_t SystemGetNetworkInterfaceCount(RuntimeObject* system);
// A new object; an index outside the list raises OutOfBoundsException.
VELL_API RuntimeObject* GetNetworkInterfaceObject(RuntimeObject* system, int64_t index);
// A new Network object on every call.
VELL_API RuntimeObject* SystemGetNetwork(RuntimeObject* system);

// The host's first IPv4 address, else its last IPv6 one; Nil when it does not resolve.
VELL_API stringStorage* NetworkLookupIPAddress(RuntimeObject* network, stringStorage* host);
// The canonical name of a host or address, or the argument when the answer has none; Nil when it
// does not resolve. There is no reverse look-up.
VELL_API stringStorage* NetworkLookupDNSAddress(RuntimeObject* network, stringStorage* address);
// Whether a public host name resolves: that of the environment variable VELL_REACHABILITY_HOST, or
// else example.com. No connection is opened.
VELL_API bool NetworkSafeToConnect(RuntimeObject* network);
// Sends the 102 bytes of a Wake-on-LAN packet to port 9 of the broadcast address. The hardware
// address may separate its bytes with ":", "-" or ".", or not at all. Nothing is reported.
VELL_API void NetworkWakeOnLAN(RuntimeObject* network, stringStorage* broadcastAddress,
                               stringStorage* hardwareAddress);

VELL_END_DECLS
