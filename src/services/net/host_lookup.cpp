#include "services/net/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/saturate.h"
#include "core/encoding/conversion.h"
#include "core/string/string_functions.h"
#include "services/net/udp_socket.h"
#include "vell/number.h"

namespace vell {
namespace {

constexpr char kReachabilityHostVariable[] = "VELL_REACHABILITY_HOST";
constexpr char kDefaultReachabilityHost[] = "example.com";
constexpr uint16_t kWakeOnLANPort = 9;
constexpr int kHardwareAddressBytes = 6;
constexpr int kHardwareAddressRepeats = 16;

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// Nil for a host that is empty, which the resolver need not be asked about, and for one with a zero
// byte, which would end the name there and stand for another host.
AddressList Resolve(StringRef host, int flags) {
  if (host.IsEmpty() || host.View().find('\0') != std::string_view::npos) return nullptr;
  const addrinfo hints = {.ai_flags = flags, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(host.CString(), nullptr, &hints, &found) != 0) return nullptr;
  return AddressList(found);
}

std::string NumericText(const addrinfo& answer) {
  char text[INET6_ADDRSTRLEN] = "";
  if (answer.ai_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(answer.ai_addr)->sin_addr, text,
              sizeof text);
  } else {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(answer.ai_addr)->sin6_addr, text,
              sizeof text);
  }
  return text;
}

// The hexadecimal digits of the address, two for each byte.
string HardwareDigits(StringRef hardwareAddress) {
  const string dot(".", kEncodingASCII);
  string text = replaceAll(replaceAll(hardwareAddress, string("-", kEncodingASCII), dot),
                           string(":", kEncodingASCII), dot);
  if (!stringContains(text, dot)) return text;
  string joined;
  for (const string& piece : splitToVector(text, dot)) {
    joined.Append((string("00", kEncodingASCII) + piece).Right(2));
  }
  return joined;
}

std::string MagicPacket(StringRef hardwareAddress) {
  const string digits = HardwareDigits(hardwareAddress);
  uint8_t address[kHardwareAddressBytes];
  for (int index = 0; index < kHardwareAddressBytes; ++index) {
    const string hex = string("&h", kEncodingASCII) + digits.Mid(2 * index, 2);
    address[index] = static_cast<uint8_t>(Saturate<uint64_t>(StringVal(hex.Get())) & 0xFF);
  }
  std::string packet(kHardwareAddressBytes, '\xFF');
  for (int repeat = 0; repeat < kHardwareAddressRepeats; ++repeat) {
    packet.append(reinterpret_cast<const char*>(address), sizeof address);
  }
  return packet;
}

}  // namespace

string LookupIPAddress(StringRef host) {
  const AddressList answers = Resolve(host, 0);
  std::string text;
  for (const addrinfo* answer = answers.get(); answer; answer = answer->ai_next) {
    text = NumericText(*answer);
    if (answer->ai_family == AF_INET) break;
  }
  return string(text, kEncodingUTF8);
}

string LookupDNSAddress(StringRef host) {
  const AddressList answers = Resolve(host, AI_PASSIVE | AI_CANONNAME);
  if (!answers) return {};
  for (const addrinfo* answer = answers.get(); answer; answer = answer->ai_next) {
    if (answer->ai_canonname) return string(answer->ai_canonname, GetSystemTextEncoding());
  }
  return string(host);
}

bool SafeToConnect() {
  const char* host = std::getenv(kReachabilityHostVariable);
  if (!host || !*host) host = kDefaultReachabilityHost;
  return !LookupIPAddress(string(host, kEncodingUTF8)).IsEmpty();
}

void SendWakeOnLAN(StringRef broadcastAddress, StringRef hardwareAddress) {
  const std::string packet = MagicPacket(hardwareAddress);
  const SocketHandle<UDPSocket> socket = UDPSocket::Create(nullptr);
  socket->Bind(0);
  socket->WriteDatagram({broadcastAddress.View(), kWakeOnLANPort, packet});
}

}  // namespace vell
