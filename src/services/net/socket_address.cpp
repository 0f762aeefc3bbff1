#include "services/net/socket_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/un.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/check.h"

namespace vell {
namespace {

constexpr size_t kLocalPathOffset = offsetof(sockaddr_un, sun_path);

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

SocketAddress::SocketAddress(const sockaddr* address) {
  if (!VELL_CHECK_AS(address, "addr")) return;
  std::memcpy(&mStorage, address, AddressLength(address));
}

SocketAddress SocketAddress::IPv4(in_addr address, uint16_t port) {
  sockaddr_in internet = {};
  internet.sin_family = AF_INET;
  internet.sin_port = htons(port);
  internet.sin_addr = address;
  return SocketAddress(reinterpret_cast<const sockaddr*>(&internet));
}

std::optional<SocketAddress> SocketAddress::Local(std::string_view path) {
  sockaddr_un local = {};
  if (path.size() >= sizeof local.sun_path) return std::nullopt;
  local.sun_family = AF_UNIX;
  std::memcpy(local.sun_path, path.data(), path.size());
  SocketAddress address;
  std::memcpy(&address.mStorage, &local, sizeof local);
  return address;
}

void SocketAddress::SetPort(uint16_t port) {
  if (Family() == AF_INET) reinterpret_cast<sockaddr_in&>(mStorage).sin_port = htons(port);
  if (Family() == AF_INET6) reinterpret_cast<sockaddr_in6&>(mStorage).sin6_port = htons(port);
}

in_addr SocketAddress::AsIPv4() const {
  if (!VELL_CHECK_FORMAT(Family() == AF_INET, "Family() == AF_INET", "%i", Family())) {
    return {INADDR_ANY};
  }
  return reinterpret_cast<const sockaddr_in&>(mStorage).sin_addr;
}

string SocketAddress::ToString() const {
  if (IsEmpty()) return string("0.0.0.0", kEncodingUTF8);
  char host[NI_MAXHOST];
  if (getnameinfo(Get(), Length(), host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return {};
  return string(host, kEncodingUTF8);
}

socklen_t SocketAddress::AddressLength(const sockaddr* address) {
  switch (address->sa_family) {
    case 0:
    case AF_INET: return sizeof(sockaddr_in);
    case AF_INET6: return sizeof(sockaddr_in6);
    case AF_UNIX: {
      const auto* local = reinterpret_cast<const sockaddr_un*>(address);
      return static_cast<socklen_t>(kLocalPathOffset +
                                    strnlen(local->sun_path, sizeof local->sun_path));
    }
    default: VELL_FAIL_FORMAT("false", "Unknown family: %i", address->sa_family); return 0;
  }
}

bool IsIPv4Loopback(const sockaddr* address) {
  return address && address->sa_family == AF_INET &&
         reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
}

std::optional<in_addr> ParseDottedAddress(std::string_view text) {
  // inet_addr reads up to a zero byte or a white space and takes what it read, so that
  // "127.0.0.1 other.test" would stand for the first host.
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const size_t space = text.find_first_of(kWhiteSpace);
  if (text.find('\0') != std::string_view::npos ||
      (space != std::string_view::npos &&
       text.find_first_not_of(kWhiteSpace, space) != std::string_view::npos)) {
    return std::nullopt;
  }
  const std::string dotted(text);
  const in_addr_t address = inet_addr(dotted.c_str());
  if (address == INADDR_NONE) return std::nullopt;
  return in_addr{address};
}

std::optional<in_addr> ResolveHostAddress(std::string_view host) {
  // The system would read the name only up to the zero byte, and so find another host.
  if (host.find('\0') != std::string_view::npos) return std::nullopt;
  // What is not a dotted address, "255.255.255.255" among them, goes to the resolver.
  if (const std::optional<in_addr> dotted = ParseDottedAddress(host)) return dotted;
  const std::string name(host);
  const addrinfo hints = {.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  const std::unique_ptr<addrinfo, AddressListDeleter> list(found);
  return reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr;
}

}  // namespace vell
