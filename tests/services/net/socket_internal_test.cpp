#include <arpa/inet.h>
#include <sys/un.h>

#include <cerrno>

#include "services/net/socket_address.h"
#include "services/net/socket_errors.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::SocketAddress;

TEST(SocketErrors, HaveTheirMessagesAndTheSystemsNumbersTheirCodes) {
  const std::pair<int64_t, std::string_view> messages[] = {
      {100, "Error initializing socket"},
      {101, ""},
      {102, "Connection lost"},
      {103, "Unable to resolve address"},
      {104, ""},
      {105, "Address is in use"},
      {106, "Invalid state"},
      {107, "Invalid port"},
      {108, "Out of memory"},
      {EHOSTUNREACH, ""},
  };
  for (const auto& [code, message] : messages) {
    EXPECT_EQ(vell::SocketErrorMessage(code), message) << code;
  }

  // By the system's number: the code of a stream socket, and that of a datagram socket.
  const struct {
    int error;
    int64_t stream;
    int64_t datagram;
  } codes[] = {
      {EPERM, 107, 107},
      {EACCES, 107, 107},
      {EADDRNOTAVAIL, EADDRNOTAVAIL, 107},
      {ENOMEM, 108, 108},
      {ENFILE, 108, 108},
      {ENOBUFS, 108, 108},
      {EPIPE, 102, 102},
      {ECONNABORTED, 102, 102},
      {ECONNRESET, 102, ECONNRESET},
      {EADDRINUSE, 105, 105},
      {ENETUNREACH, 103, 103},
      {ENOTCONN, 103, 103},
      {ETIMEDOUT, 103, 103},
      {ECONNREFUSED, 103, 103},
      {EHOSTUNREACH, EHOSTUNREACH, EHOSTUNREACH},
      {EMSGSIZE, EMSGSIZE, EMSGSIZE},
  };
  for (const auto& [error, stream, datagram] : codes) {
    EXPECT_EQ(vell::TranslateStreamError(error), stream) << error;
    EXPECT_EQ(vell::TranslateDatagramError(error), datagram) << error;
  }
}

TEST(SocketAddresses, KnowTheirLengthsAndNumericText) {
  EXPECT_EQ(SocketAddress().ToString(), "0.0.0.0");
  EXPECT_EQ(SocketAddress::IPv4({htonl(INADDR_LOOPBACK)}, 80).ToString(), "127.0.0.1");
  EXPECT_EQ(SocketAddress().Length(), sizeof(sockaddr_in));

  const std::optional<SocketAddress> local = SocketAddress::Local("/tmp/x");
  ASSERT_TRUE(local);
  EXPECT_EQ(local->Length(), 8);
  EXPECT_FALSE(SocketAddress::Local(std::string(sizeof(sockaddr_un::sun_path), 'x')));

  sockaddr_in6 internet6 = {.sin6_family = AF_INET6};
  SocketAddress address6(reinterpret_cast<const sockaddr*>(&internet6));
  address6.SetPort(443);
  EXPECT_EQ(address6.Length(), sizeof(sockaddr_in6));
  EXPECT_EQ(reinterpret_cast<const sockaddr_in6*>(address6.Get())->sin6_port, htons(443));
  EXPECT_EQ(address6.ToString(), "::");

  sockaddr other = {.sa_family = AF_APPLETALK};
  EXPECT_EQ(SocketAddress::AddressLength(&other), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
  EXPECT_THAT(TakeStandardError(), HasSubstr("Unknown family: 5"));
}

}  // namespace
}  // namespace test
