// A socket address of any family, and the look-up of a host's IPv4 address.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/string/string.h"

namespace vell {

class SocketAddress {
 public:
  // The empty address: family 0, every byte zero.
  SocketAddress() = default;
  // Copies as many bytes as the family needs.
  explicit SocketAddress(const sockaddr* address);
  static SocketAddress IPv4(in_addr address, uint16_t port = 0);
  // Null for a path of 108 bytes or more, which no local address holds.
  static std::optional<SocketAddress> Local(std::string_view path);

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&mStorage); }
  socklen_t Length() const { return AddressLength(Get()); }
  int Family() const { return mStorage.ss_family; }
  bool IsEmpty() const { return Family() == 0; }

  // Only for the two internet families.
  void SetPort(uint16_t port);
  // The address of an IPv4 one; any other is reported and reads as the wildcard address.
  in_addr AsIPv4() const;

  // Numeric text labelled UTF-8: "0.0.0.0" for the empty address, Nil when the system has none.
  string ToString() const;

  // The length of an address of the family: 0 for the empty address; any other family that is
  // not IPv4, IPv6 or local is reported and counts as 0.
  static socklen_t AddressLength(const sockaddr* address);

 private:
  sockaddr_storage mStorage = {};
};

bool IsIPv4Loopback(const sockaddr* address);

// An internet port takes 16 bits: of a larger one the system would be given the low bits alone,
// and so another port.
constexpr bool IsPortInRange(uint64_t port) { return port <= 65535; }

// An IPv4 address in one of the dotted forms, "127.1" among them; "255.255.255.255" is refused.
// White space may follow it, but nothing else.
std::optional<in_addr> ParseDottedAddress(std::string_view text);

// The IPv4 address of a host: its dotted form, or else the first address that the resolver gives.
// A name with a zero byte in it names no host.
std::optional<in_addr> ResolveHostAddress(std::string_view host);

}  // namespace vell
