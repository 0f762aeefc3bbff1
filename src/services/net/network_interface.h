// The machine's IPv4 interfaces, as the language's NetworkInterface objects show them. Each object
// is a snapshot, taken when the list was read.
#pragma once

#include <vector>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "services/net/socket_address.h"

namespace vell {

struct NetworkInterfaceObject : RuntimeObject {
  SocketAddress address;
  string hardwareAddress;  // Six bytes in upper-case hexadecimal, "00:1A:2B:3C:4D:5E"; Nil unless
                           // the interface is an Ethernet one.
  SocketAddress subnetMask;
  SocketAddress broadcastAddress;  // Empty where the interface has none.
  string name;
  string guidName;  // The name again.
};

extern ClassDecl<NetworkInterfaceObject> NetworkInterfaceClass;

// A new object for every IPv4 address of every interface, in the system's order, but 127.0.0.1.
std::vector<ObjectHandle> EnumerateNetworkInterfaces();

// The address of the first of them, or the empty address.
SocketAddress FirstLocalIPv4Address();

// The NetworkInterface that a socket object chose, or Nil.
const NetworkInterfaceObject* ChosenInterface(RuntimeObject* owner);

}  // namespace vell
