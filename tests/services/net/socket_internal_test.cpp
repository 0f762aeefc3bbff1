/*
 * Tests the layer beneath the runtime's socket functions directly: the tables that turn system
 * errors into codes and messages, the address type, and the TCP and UDP socket classes. The first
 * tests are plain calls with expected answers. The last two open real loopback sockets without an
 * application loop, so the test itself steps them or reads their state.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "services/net/socket_address.h"
#include "services/net/socket_errors.h"
#include "services/net/tcp_socket.h"
#include "services/net/udp_socket.h"
#include "tests/support/network_peers.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::SocketAddress;

// A code without a text of its own, be it 101, 104 or a system number such as EHOSTUNREACH,
// answers an empty message.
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
    // The two translations differ in two rows: EADDRNOTAVAIL becomes 107 only for datagrams, and
    // ECONNRESET becomes 102 only for streams. Numbers without a code of their own pass through
    // unchanged.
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
  // Two bytes for the family and six for "/tmp/x" make 8, so the closing zero is not counted.
  EXPECT_EQ(local->Length(), 8);
  // A path that fills the whole field leaves no room for the closing zero and gives no address.
  EXPECT_FALSE(SocketAddress::Local(std::string(sizeof(sockaddr_un::sun_path), 'x')));

  sockaddr_in6 internet6 = {.sin6_family = AF_INET6};
  SocketAddress address6(reinterpret_cast<const sockaddr*>(&internet6));
  address6.SetPort(443);
  EXPECT_EQ(address6.Length(), sizeof(sockaddr_in6));
  EXPECT_EQ(reinterpret_cast<const sockaddr_in6*>(address6.Get())->sin6_port, htons(443));
  EXPECT_EQ(address6.ToString(), "::");

  // A family outside the known ones answers the length 0, fails a check and writes its number to
  // standard error. All three are read here, so that none is left over to count against the test.
  sockaddr other = {.sa_family = AF_APPLETALK};
  EXPECT_EQ(SocketAddress::AddressLength(&other), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
  EXPECT_THAT(TakeStandardError(), HasSubstr("Unknown family: 5"));
}

class Receiver final : public vell::TCPSocketDelegate {
 public:
  // No error is expected on either socket, so any one fails the test, from whichever thread it is
  // reported.
  void Error(vell::TCPSocket&, int64_t code) override { ADD_FAILURE() << "error " << code; }
};

// Steps the socket whenever it has bytes, until it holds the size.
void ReceiveAll(vell::TCPSocket& socket, int64_t size) {
  // The handle test ends the loop when the connection closes early. Without it the poll, which has
  // no time limit, would be given -1 and wait for ever.
  while (socket.BytesAvailable() < size && socket.GetHandle() >= 0) {
    pollfd readable = {static_cast<int>(socket.GetHandle()), POLLIN, 0};
    poll(&readable, 1, -1);
    socket.PollSocket();
  }
}

// The debugger stub serves its connection on whichever thread stops, while the main loop goes on
// serving the program's sockets.
TEST(StreamSockets, ReceiveOnAThreadOfTheirOwnWhileTheLoopReceives) {
  constexpr ssize_t kSize = 1 << 18;
  // Nobody reads until both sends have returned, so the kernel's buffers have to take all 262144
  // bytes of each connection.
  const std::string pattern = PeerPattern(kSize);
  const LoopbackListener loopSide;
  const LoopbackListener clientSide;
  Receiver receiver;
  const auto loopSocket = vell::TCPSocket::Create(nullptr, &receiver);
  const auto clientSocket = vell::TCPSocket::Create(nullptr, &receiver, vell::Serving::kByClient);
  const vell::string loopback("127.0.0.1", vell::kEncodingASCII);
  loopSocket->Connect(loopback, loopSide.Port());
  clientSocket->Connect(loopback, clientSide.Port());
  const int loopPeer = loopSide.Accept();
  const int clientPeer = clientSide.Accept();
  ASSERT_EQ(send(loopPeer, pattern.data(), kSize, 0), kSize);
  ASSERT_EQ(send(clientPeer, pattern.data(), kSize, 0), kSize);

  std::thread client([&] { ReceiveAll(*clientSocket.Get(), kSize); });
  ReceiveAll(*loopSocket.Get(), kSize);
  // The join comes before the bytes are compared, so the client socket is never used by two
  // threads at once.
  client.join();
  EXPECT_TRUE(loopSocket->ReadAll().View() == pattern);
  EXPECT_TRUE(clientSocket->ReadAll().View() == pattern);
  loopSocket->Close(vell::Closing::kOrdinary);
  clientSocket->Close(vell::Closing::kOrdinary);
  close(loopPeer);
  close(clientPeer);
}

// A bind that failed before the socket had a descriptor leaves it registered; the next one must
// not register it a second time, or its close would leave it among the live sockets.
TEST(DatagramSockets, StayRegisteredOnceWhateverTheirBindsMet) {
  // The count is compared with its value at the start, since other sockets may be alive in the
  // process.
  const int64_t before = vell::LiveSocketCount();
  const auto socket = vell::UDPSocket::Create(nullptr);
  // 70000 does not fit into 16 bits, so this Bind fails with 107 before there is a descriptor. The
  // second lets the system choose a port.
  socket->Bind(70000);
  EXPECT_EQ(socket->LastError(), 107);
  socket->Bind(0);
  ASSERT_TRUE(socket->IsConnected());
  EXPECT_EQ(vell::LiveSocketCount(), before + 1);
  socket->Close(vell::Closing::kOrdinary);
  EXPECT_EQ(vell::LiveSocketCount(), before);
}

}  // namespace
}  // namespace test
