// NetworkInterface, Network, and the System module's calls for them.

#include "vell/network.h"

#include <arpa/inet.h>

#include <vector>

#include "core/exception/raise.h"
#include "services/net/host_lookup.h"
#include "services/net/network_interface.h"

namespace vell {
namespace {

ClassDecl<> NetworkClass("Network");

ObjectHandle MakeLoopbackInterface() {
  ObjectHandle loopback = NetworkInterfaceClass.NewInstance();
  if (NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(loopback)) {
    record->address = SocketAddress::IPv4({htonl(INADDR_LOOPBACK)});
    record->subnetMask = SocketAddress::IPv4({htonl(IN_CLASSA_NET)});
  }
  return loopback;
}

}  // namespace
}  // namespace vell

using namespace vell;

void NetworkInterfaceCtor(RuntimeObject*) {}

stringStorage* SystemGetMACAddress(RuntimeObject* self) {
  const NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(self);
  return record ? record->hardwareAddress.Retain() : nullptr;
}

stringStorage* SystemGetIPAddress(RuntimeObject* self) {
  const NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(self);
  return record ? record->address.ToString().Release() : nullptr;
}

stringStorage* SystemGetSubnetMask(RuntimeObject* self) {
  const NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(self);
  return record ? record->subnetMask.ToString().Release() : nullptr;
}

stringStorage* NetworkInterface_GetName(RuntimeObject* self) {
  const NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(self);
  return record ? record->name.Retain() : nullptr;
}

stringStorage* NetworkInterface_GetGUIDName(RuntimeObject* self) {
  const NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(self);
  return record ? record->guidName.Retain() : nullptr;
}

RuntimeObject* NetworkInterface_Loopback() {
  // Kept for the life of the process.
  static const auto& sLoopback = *new ObjectHandle(MakeLoopbackInterface());
  return sLoopback.Retain();
}

int64_t SystemGetNetworkInterfaceCount(RuntimeObject*) {
  return static_cast<int64_t>(EnumerateNetworkInterfaces().size());
}

RuntimeObject* GetNetworkInterfaceObject(RuntimeObject*, int64_t index) {
  const std::vector<ObjectHandle> interfaces = EnumerateNetworkInterfaces();
  if (index < 0 || index >= static_cast<int64_t>(interfaces.size())) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return interfaces[static_cast<size_t>(index)].Retain();
}

RuntimeObject* SystemGetNetwork(RuntimeObject*) { return NetworkClass.NewInstance().Release(); }

stringStorage* NetworkLookupIPAddress(RuntimeObject*, stringStorage* host) {
  return LookupIPAddress(host).Release();
}

stringStorage* NetworkLookupDNSAddress(RuntimeObject*, stringStorage* address) {
  return LookupDNSAddress(address).Release();
}

bool NetworkSafeToConnect(RuntimeObject*) { return SafeToConnect(); }

void NetworkWakeOnLAN(RuntimeObject*, stringStorage* broadcastAddress,
                      stringStorage* hardwareAddress) {
  SendWakeOnLAN(broadcastAddress, hardwareAddress);
}
