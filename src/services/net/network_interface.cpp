#include "services/net/network_interface.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/file_descriptor.h"

namespace vell {

ClassDecl<NetworkInterfaceObject> NetworkInterfaceClass("NetworkInterface");

namespace {

struct InterfaceListDeleter {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

using InterfaceList = std::unique_ptr<ifaddrs, InterfaceListDeleter>;

InterfaceList ReadInterfaceList() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return nullptr;
  return InterfaceList(list);
}

bool IsListed(const ifaddrs& entry) {
  return entry.ifa_addr && entry.ifa_addr->sa_family == AF_INET && !IsIPv4Loopback(entry.ifa_addr);
}

// Only the four bytes of the address count.
SocketAddress IPv4Part(const sockaddr* address) {
  return SocketAddress::IPv4(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
}

string HardwareAddress(const char* name) {
  ifreq request = {};
  if (std::strlen(name) >= sizeof request.ifr_name) return {};
  const FileDescriptor probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!probe) return {};
  std::strcpy(request.ifr_name, name);
  if (ioctl(probe.Get(), SIOCGIFHWADDR, &request) != 0) return {};
  if (request.ifr_hwaddr.sa_family != ARPHRD_ETHER) return {};
  const auto* bytes = reinterpret_cast<const uint8_t*>(request.ifr_hwaddr.sa_data);
  char text[18];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return string(text, kEncodingASCII);
}

ObjectHandle NewInterface(const ifaddrs& entry) {
  ObjectHandle object = NetworkInterfaceClass.NewInstance();
  NetworkInterfaceObject* record = NetworkInterfaceClass.GetData(object);
  if (!record) return nullptr;
  record->address = SocketAddress(entry.ifa_addr);
  if (entry.ifa_netmask) record->subnetMask = IPv4Part(entry.ifa_netmask);
  if ((entry.ifa_flags & IFF_BROADCAST) && entry.ifa_broadaddr &&
      entry.ifa_broadaddr->sa_family == AF_INET) {
    record->broadcastAddress = IPv4Part(entry.ifa_broadaddr);
  }
  record->hardwareAddress = HardwareAddress(entry.ifa_name);
  record->name = string(entry.ifa_name, kEncodingUTF8);
  record->guidName = record->name;
  return object;
}

}  // namespace

std::vector<ObjectHandle> EnumerateNetworkInterfaces() {
  std::vector<ObjectHandle> interfaces;
  const InterfaceList list = ReadInterfaceList();
  for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
    if (!IsListed(*entry)) continue;
    if (ObjectHandle object = NewInterface(*entry)) interfaces.push_back(std::move(object));
  }
  return interfaces;
}

SocketAddress FirstLocalIPv4Address() {
  const InterfaceList list = ReadInterfaceList();
  for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
    if (IsListed(*entry)) return SocketAddress(entry->ifa_addr);
  }
  return {};
}

}  // namespace vell
