/*
 * Finds out whether the listener behind a connected socket runs as this user or root. For a local
 * socket the kernel's peer credentials answer directly. For TCP, the connection's two end points
 * are matched against the kernel's socket tables, read afresh on each call. Addresses from the
 * socket calls and from the tables are first brought into one 16-byte form, so plain comparison
 * works across both families.
 */
#include "host/debugger/listener_owner.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vell {
namespace {

bool IsOwnUserOrRoot(uid_t user) { return user == getuid() || user == 0; }

// A TCP end point with its address in IPv6's form, an IPv4 one mapped into it.
struct EndPoint {
  std::array<uint8_t, 16> address = {};
  uint16_t port = 0;

  bool operator==(const EndPoint&) const = default;
  bool IsIPv4() const {
    constexpr uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(address.data(), kMapped, sizeof kMapped) == 0;
  }
  bool IsAnyAddress() const {
    return std::all_of(address.begin() + (IsIPv4() ? 12 : 0), address.end(),
                       [](uint8_t byte) { return byte == 0; });
  }
  bool IsLoopback() const {
    constexpr std::array<uint8_t, 16> kIPv6Loopback = {0, 0, 0, 0, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0, 0, 0, 1};
    return IsIPv4() ? address[12] == 127 : address == kIPv6Loopback;
  }
};

std::optional<EndPoint> EndPointOf(const sockaddr_storage& socketAddress) {
  EndPoint point;
  if (socketAddress.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(socketAddress);
    point.address[10] = point.address[11] = 0xFF;
    // The address stays in network order, as ParseEndPoint also leaves it; only the port becomes a
    // host number.
    std::memcpy(point.address.data() + 12, &v4.sin_addr, 4);
    point.port = ntohs(v4.sin_port);
    return point;
  }
  if (socketAddress.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(socketAddress);
    std::memcpy(point.address.data(), &v6.sin6_addr, 16);
    point.port = ntohs(v6.sin6_port);
    return point;
  }
  return std::nullopt;
}

// One row of the kernel's table of TCP sockets of this network.
struct TCPSocketRow {
  EndPoint local;
  EndPoint remote;
  unsigned state = 0;
  uid_t user = 0;
};

constexpr unsigned kListening = 0x0A;

// "ADDRESS:PORT" in hexadecimal, the address as the kernel's words of it in this processor's order.
std::optional<EndPoint> ParseEndPoint(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view digits = text.substr(0, colon);
  if (colon == std::string_view::npos || (digits.size() != 8 && digits.size() != 32)) return {};
  EndPoint point;
  uint8_t* to = point.address.data();
  if (digits.size() == 8) {
    point.address[10] = point.address[11] = 0xFF;
    to += 12;
  }
  for (size_t word = 0; word < digits.size() / 8; ++word, to += 4) {
    uint32_t value = 0;
    const std::string_view piece = digits.substr(word * 8, 8);
    if (std::from_chars(piece.data(), piece.data() + 8, value, 16).ptr != piece.data() + 8) {
      return {};
    }
    std::memcpy(to, &value, 4);
  }
  const std::string_view port = text.substr(colon + 1);
  // The port is printed as a plain number, so "1F90" gives 8080 with no byte swap.
  if (std::from_chars(port.data(), port.data() + port.size(), point.port, 16).ptr !=
      port.data() + port.size()) {
    return {};
  }
  return point;
}

std::vector<TCPSocketRow> ReadTCPSocketTables() {
  std::vector<TCPSocketRow> rows;
  for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    // A table that cannot be opened yields no lines and so adds no rows.
    std::ifstream table(path);
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
      std::istringstream fields(line);
      std::string number, local, remote, state, queues, timer, retransmits;
      uid_t user = 0;
      // The user is the eighth field; those before it are read to reach it, and a row too short to
      // have it is skipped.
      if (!(fields >> number >> local >> remote >> state >> queues >> timer >> retransmits >>
            user)) {
        continue;
      }
      TCPSocketRow row;
      const auto localPoint = ParseEndPoint(local);
      const auto remotePoint = ParseEndPoint(remote);
      if (!localPoint || !remotePoint) continue;
      row.local = *localPoint;
      row.remote = *remotePoint;
      row.state = static_cast<unsigned>(std::strtoul(state.c_str(), nullptr, 16));
      row.user = user;
      rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace

bool IsOwnUserListening(int descriptor) {
  ucred peer = {};
  socklen_t size = sizeof peer;
  // On the connecting side these are the credentials from when the other side called listen.
  if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return IsOwnUserOrRoot(peer.uid);
}

// The connection stays here when it goes to a loopback address or to the machine's own, or when
// its other end is among the sockets here. Then every listener that may have taken it counts.
bool IsOwnUserListeningHere(int descriptor) {
  sockaddr_storage peerAddress = {};
  sockaddr_storage localAddress = {};
  socklen_t peerSize = sizeof peerAddress;
  socklen_t localSize = sizeof localAddress;
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peerAddress), &peerSize) != 0 ||
      getsockname(descriptor, reinterpret_cast<sockaddr*>(&localAddress), &localSize) != 0) {
    return false;
  }
  const std::optional<EndPoint> peer = EndPointOf(peerAddress);
  const std::optional<EndPoint> local = EndPointOf(localAddress);
  if (!peer || !local) return false;
  const std::vector<TCPSocketRow> rows = ReadTCPSocketTables();
  const bool isHere = peer->IsLoopback() || peer->address == local->address ||
                      std::ranges::any_of(rows, [&](const TCPSocketRow& row) {
                        return row.local == *peer && row.remote == *local;
                      });
  if (!isHere) return true;
  bool found = false;
  for (const TCPSocketRow& row : rows) {
    if (row.state != kListening || row.local.port != peer->port) continue;
    // A listener on the any address of either family counts, since one on :: may take IPv4
    // connections too.
    if (row.local.address != peer->address && !row.local.IsAnyAddress()) continue;
    // One foreign candidate refuses the connection, even after an own one has matched: the rows
    // don't tell which of them took it.
    if (!IsOwnUserOrRoot(row.user)) return false;
    found = true;
  }
  // Still false when no listener matched, as when it has closed since.
  return found;
}

}  // namespace vell
