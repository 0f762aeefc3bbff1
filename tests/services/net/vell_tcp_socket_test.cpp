#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "standin/memory_blocks.h"
#include "tests/support/application.h"
#include "tests/support/http_peer.h"
#include "tests/support/network_peers.h"
#include "vell/exception.h"
#include "vell/http.h"
#include "vell/memory_block.h"
#include "vell/net_tcp_socket.h"
#include "vell/object.h"
#include "vell/timer.h"

namespace test {
namespace {

// Echoes every connection, over TLS with the certificate and key given; else it prints, as hex,
// the first bytes that a client sends.
constexpr char kTLSPeer[] = R"PY(
import socket, ssl, sys, threading
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
if len(sys.argv) < 3:
    connection, _ = listener.accept()
    print(connection.recv(5).hex(), flush=True)
    sys.exit()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
def echo(connection):
    try:
        with context.wrap_socket(connection, server_side=True) as secure:
            while True:
                piece = secure.recv(1 << 20)
                if not piece:
                    return
                secure.sendall(piece)
    except (ssl.SSLError, OSError):
        pass
while True:
    connection, _ = listener.accept()
    threading.Thread(target=echo, args=(connection,), daemon=True).start()
)PY";

Command TLSPeer(const CertificateFiles& files = {}) {
  Command command = {"python3", "-c", kTLSPeer};
  if (!files.certificate.empty()) {
    command.push_back(files.certificate);
    command.push_back(files.key);
  }
  return command;
}

class NetTCPSocketTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    mSocket = New("Vell.Net.TCPSocket");
    AddHandler(mSocket, "Connected", [this](RuntimeObject*) { mLog.push_back("connected"); });
    AddHandler(mSocket, "Disconnected", [this](RuntimeObject*) { mLog.push_back("disconnected"); });
    AddHandler(mSocket, "DataAvailable", [this](RuntimeObject* self) {
      if (mTakesData) mReceived += BlockBytes(Own(TCPSocket_AvailableData(self)));
    });
    AddHandler(mSocket, "Error", [this](RuntimeObject*, RuntimeObject* error) {
      mLog.push_back("error");
      mReason = Take(RuntimeExceptionReasonGetter(error));
      if (mRaisesInError) RuntimeRaiseException(New("OutOfBoundsException"));
    });
  }

  void TearDown() override {
    mSocket = {};
    ApplicationTest::TearDown();
  }

  void ConnectTo(const std::string& address, int64_t port, bool tls, bool validate = true) {
    TCPSocket_SetAddress(mSocket, Txt(address));
    TCPSocket_SetPort(mSocket, static_cast<int32_t>(port));
    const Object settings = tls ? New("Vell.Net.SSLSettings") : Object();
    if (tls) SSLSettings_SetValidateCertificates(settings, validate);
    TCPSocket_SetSSLSettings(mSocket, settings);
    TCPSocket_Connect(mSocket);
    EXPECT_TRUE(mLog.empty());
    ASSERT_TRUE(RunUntil([&] { return !mLog.empty(); }));
  }

  void Echoes(size_t size) {
    ASSERT_THAT(mLog, ElementsAre("connected"));
    const std::string sent = PeerPattern(size);
    TCPSocket_WriteData(mSocket, NewBlock(sent));
    ASSERT_TRUE(RunUntil([&] { return mReceived.size() >= size; }));
    EXPECT_EQ(mReceived, sent);
  }

  Object mSocket;
  std::vector<std::string> mLog;
  std::string mReceived;
  std::string mReason;
  bool mTakesData = true;
  bool mRaisesInError = false;
};

TEST_F(NetTCPSocketTest, EchoesThroughAPlainServerAndHearsItClose) {
  ChildProcess server(Peer({"echo-server"}));
  ConnectTo("127.0.0.1", std::stoll(server.ReadLine()), false);
  Echoes(3 << 20);
  EXPECT_TRUE(TCPSocket_IsConnected(mSocket));
  EXPECT_GE(TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle), 0);
  server.Kill(SIGTERM);
  ASSERT_TRUE(RunUntil([&] { return mLog.size() == 2; }));
  EXPECT_THAT(mLog, ElementsAre("connected", "disconnected"));
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));
}

// The connection holds a socket that the application let go of, so a handler that ends the
// connection may end the socket with it.
TEST_F(NetTCPSocketTest, ADroppedSocketGoesWhenItsDataAvailableHandlerDisconnects) {
  ChildProcess server(Peer({"echo-server"}));
  const int64_t port = std::stoll(server.ReadLine());
  bool isHeard = false;
  Object weak;
  {
    const Object socket = New("Vell.Net.TCPSocket");
    AddHandler(socket, "Connected",
               [](RuntimeObject* self) { TCPSocket_WriteData(self, NewBlock("ping")); });
    AddHandler(socket, "DataAvailable", [&](RuntimeObject* self) {
      isHeard = true;
      TCPSocket_Disconnect(self);
    });
    TCPSocket_SetAddress(socket, Txt("127.0.0.1"));
    TCPSocket_SetPort(socket, static_cast<int32_t>(port));
    TCPSocket_Connect(socket);
    weak = Own(WeakRef_Create(socket));
  }
  ASSERT_TRUE(RunUntil([&] { return isHeard; }));
  EXPECT_FALSE(Own(WeakRef_Value(weak)));
}

// A turn of the loop may run a timer's handler before the socket's. What the timer raised is
// offered before the socket's handler starts, which would otherwise take it for its own, and is
// not lost when that handler raises too.
TEST_F(NetTCPSocketTest, StartsItsEventsWithNothingPendingFromAnEarlierHandlerOfTheTurn) {
  const ReachingMessages reached;
  int timerRaised = 0;
  const Object timer = NewRaisingTimer(timerRaised);
  const LoopbackListener listener;
  const Object socket = New("Vell.Net.TCPSocket");
  // Started here, the timer is due on every turn, and comes before the connection's own work.
  AddHandler(socket, "ConfigureSocket",
             [&](RuntimeObject*) { DrovCoreTimerSetMode(timer, kVellTimerMultiple); });
  AddHandler(socket, "Connected", [&](RuntimeObject*) {
    mLog.push_back(RuntimeGetCurrentException() ? "connected late" : "connected");
    DrovCoreTimerSetMode(timer, kVellTimerOff);
    RaiseIOException("connected");
  });
  TCPSocket_SetAddress(socket, Txt("127.0.0.1"));
  TCPSocket_SetPort(socket, listener.Port());
  TCPSocket_Connect(socket);
  ASSERT_TRUE(RunUntil([&] { return !mLog.empty(); }));
  RunPendingEvents();
  const std::vector<std::string> offered = reached.All();
  EXPECT_THAT(mLog, ElementsAre("connected"));
  EXPECT_GT(timerRaised, 0);
  EXPECT_EQ(std::ranges::count(offered, "timer"), timerRaised);
  EXPECT_EQ(std::ranges::count(offered, "connected"), 1);
  TCPSocket_Disconnect(socket);
}

// A write that meets a connection that the peer has reset reports it from the loop, as every
// other event, not from inside the call.
TEST_F(NetTCPSocketTest, ReportsAResetThatAWriteMeetsFromTheLoop) {
  const LoopbackListener listener;
  ConnectTo("127.0.0.1", listener.Port(), false);
  ASSERT_THAT(mLog, ElementsAre("connected"));
  const int connection = listener.Accept();
  ASSERT_GE(connection, 0);
  const linger abort = {.l_onoff = 1, .l_linger = 0};
  ASSERT_EQ(setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort), 0);
  close(connection);
  pollfd reset = {.fd = static_cast<int>(TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle)),
                  .events = POLLIN};
  ASSERT_EQ(poll(&reset, 1, -1), 1);
  TCPSocket_WriteData(mSocket, NewBlock("late"));
  EXPECT_THAT(mLog, ElementsAre("connected"));
  ASSERT_TRUE(RunUntil([&] { return mLog.size() == 2; }));
  EXPECT_THAT(mLog, ElementsAre("connected", "error"));
  EXPECT_THAT(mReason, testing::HasSubstr("reset"));
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));
}

// A peer that has sent its request and shut down its side of the connection still reads the whole
// answer, more than the system buffers, and the end of the connection is reported once it has gone.
TEST_F(NetTCPSocketTest, AnswersAPeerThatHasFinishedSendingBeforeItHearsTheEnd) {
  const LoopbackListener listener;
  const std::string answer = PeerPattern(16 << 20);
  const Object socket = New("Vell.Net.TCPSocket");
  std::string request;
  AddHandler(socket, "DataAvailable", [&](RuntimeObject* self) {
    request += BlockBytes(Own(TCPSocket_AvailableData(self)));
    if (request == "request") TCPSocket_WriteData(self, NewBlock(answer));
  });
  AddHandler(socket, "Disconnected", [&](RuntimeObject*) { mLog.push_back("disconnected"); });
  AddHandler(socket, "Error", [&](RuntimeObject*, RuntimeObject*) { mLog.push_back("error"); });
  std::string heard;
  std::thread peer([&] {
    const int connection = listener.Accept();
    send(connection, "request", 7, MSG_NOSIGNAL);
    shutdown(connection, SHUT_WR);
    char piece[1 << 16];
    for (ssize_t count; (count = recv(connection, piece, sizeof piece, 0)) > 0;) {
      heard.append(piece, static_cast<size_t>(count));
    }
    close(connection);
  });
  TCPSocket_SetAddress(socket, Txt("127.0.0.1"));
  TCPSocket_SetPort(socket, listener.Port());
  TCPSocket_Connect(socket);
  ASSERT_TRUE(RunUntil([&] { return !mLog.empty(); }));
  peer.join();
  EXPECT_THAT(mLog, ElementsAre("disconnected"));
  EXPECT_TRUE(heard == answer) << heard.size() << " of " << answer.size() << " bytes";
}

TEST_F(NetTCPSocketTest, GivesItsDescriptorWhileItConnectsForThatKindOfHandleOnly) {
  // A listener whose queue is full leaves the next connection waiting for its answer.
  const LoopbackListener listener;
  const int queued[] = {ConnectToLoopback(listener.Port()), ConnectToLoopback(listener.Port())};
  TCPSocket_SetAddress(mSocket, Txt("127.0.0.1"));
  TCPSocket_SetPort(mSocket, listener.Port());
  TCPSocket_Connect(mSocket);
  ASSERT_TRUE(
      RunUntil([&] { return TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle) >= 0; }));
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));
  EXPECT_EQ(TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle + 1), -1);
  EXPECT_EQ(TCPSocket_Handle(mSocket, 0), -1);
  TCPSocket_Disconnect(mSocket);
  EXPECT_EQ(TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle), -1);
  for (const int connection : queued) close(connection);
}

// Each wake-up reads a part of what waits, so that the application gets its turns while a peer
// sends faster than it reads.
TEST_F(NetTCPSocketTest, LeavesTheLoopItsTurnsWhileAPeerThreadFloodsIt) {
  const LoopbackListener listener;
  constexpr size_t kMost = 64 << 20;
  std::atomic<bool> isHeard = false;
  std::atomic<size_t> sent = 0;
  std::thread flood([&] {
    const int connection = listener.Accept();
    const std::string block(1 << 20, 'x');
    while (!isHeard && sent < kMost) {
      const ssize_t count = send(connection, block.data(), block.size(), MSG_NOSIGNAL);
      if (count <= 0) break;
      sent += static_cast<size_t>(count);
    }
    close(connection);
  });
  ConnectTo("127.0.0.1", listener.Port(), false);
  int passesWithData = 0;
  RunUntil([&] {
    if (!mReceived.empty()) ++passesWithData;
    mReceived.clear();
    return passesWithData == 2 || mLog.size() > 1;
  });
  isHeard = true;
  // Which ends a send that waits for room.
  TCPSocket_Disconnect(mSocket);
  flood.join();
  EXPECT_EQ(passesWithData, 2);
  EXPECT_LT(sent, kMost);
}

// GLib's TLS backend does the handshake on a worker thread of its own, which gets the connection
// and gives back the outcome through GLib's own locks. The race checker cannot see those, and
// reports each handshake that fails as races inside GLib's TLS libraries. Of the library's code,
// only a handler that touches nothing runs on that thread, so these tests stay out of its run.
TEST_F(NetTCPSocketTest, EchoesOverTLSWithAServerThatTheSystemTrusts) {
  const TestAuthority authority = MakeTestAuthority();
  TrustOnly(authority.authority);
  ChildProcess server(TLSPeer(authority.server));
  ConnectTo("localhost", std::stoll(server.ReadLine()), true);
  Echoes(3 << 20);
  TCPSocket_Disconnect(mSocket);
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));
}

TEST_F(NetTCPSocketTest, TalksToAnUntrustedServerOnlyWithValidationOff) {
  const CertificateFiles certificate = SelfSignedCertificate();
  ChildProcess refusing(TLSPeer(certificate));
  const int64_t port = std::stoll(refusing.ReadLine());
  ConnectTo("localhost", port, true);
  EXPECT_THAT(mLog, ElementsAre("error"));

  mLog.clear();
  ChildProcess server({"openssl", "s_server", "-cert", certificate.certificate, "-key",
                       certificate.key, "-accept", "0", "-naccept", "1"});
  std::string accepting;
  do {
    accepting = server.ReadLine();
  } while (!accepting.empty() && !accepting.starts_with("ACCEPT"));
  ASSERT_THAT(accepting, testing::StartsWith("ACCEPT"));
  ConnectTo("localhost", std::stoll(accepting.substr(accepting.rfind(':') + 1)), true, false);
  ASSERT_THAT(mLog, ElementsAre("connected"));
  TCPSocket_WriteData(mSocket, NewBlock("ping\n"));
  // The server reports on the connection too, before and among what it receives.
  ASSERT_TRUE(RunUntil([&] {
    while (server.HasOutput()) {
      if (server.ReadLine() == "ping") return true;
    }
    return false;
  }));
  server.Write("pong\n");
  ASSERT_TRUE(RunUntil([&] { return mReceived == "pong\n"; }));
  TCPSocket_Disconnect(mSocket);
}

// Takes one connection over TLS 1.2, which sends nothing after its handshake, and reads nothing
// until a line on its input; then it reads to the end and says how the client ended.
constexpr char kTLSLatePeer[] = R"PY(
import socket, ssl, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(1)
print(listener.getsockname()[1], flush=True)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.maximum_version = ssl.TLSVersion.TLSv1_2
context.load_cert_chain(sys.argv[1], sys.argv[2])
connection, _ = listener.accept()
secure = context.wrap_socket(connection, server_side=True, suppress_ragged_eofs=False)
print("ready", flush=True)
sys.stdin.readline()
try:
    while secure.recv(1 << 20):
        pass
    print("goodbye", flush=True)
except (ssl.SSLError, OSError):
    print("cut", flush=True)
)PY";

TEST_F(NetTCPSocketTest, DisconnectsAtOnceFromATLSPeerThatReadsNothing) {
  const CertificateFiles certificate = SelfSignedCertificate();
  const Command peer = {"python3", "-c", kTLSLatePeer, certificate.certificate, certificate.key};
  ChildProcess deaf(peer);
  ConnectTo("localhost", std::stoll(deaf.ReadLine()), true, false);
  ASSERT_THAT(mLog, ElementsAre("connected"));
  ASSERT_EQ(deaf.ReadLine(), "ready");
  // More than the system buffers, so that the rest waits.
  TCPSocket_WriteData(mSocket, NewBlock(std::string(32 << 20, 'x')));
  TCPSocket_Disconnect(mSocket);
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));

  // With room to write it, the goodbye goes.
  mLog.clear();
  ChildProcess listening(peer);
  ConnectTo("localhost", std::stoll(listening.ReadLine()), true, false);
  ASSERT_EQ(listening.ReadLine(), "ready");
  TCPSocket_WriteData(mSocket, NewBlock("ping"));
  TCPSocket_Disconnect(mSocket);
  listening.Write("\n");
  EXPECT_EQ(listening.ReadLine(), "goodbye");
  EXPECT_THAT(mLog, ElementsAre("connected"));
}

TEST_F(NetTCPSocketTest, RefusesAServerOfAnotherNameAndAClosedPortButTriesEachAddress) {
  EnterPrivateNetwork(
      "127.0.0.1 localhost\n127.0.0.1 other.test\n::1 both.test\n"
      "127.0.0.1 both.test\n");
  const TestAuthority authority = MakeTestAuthority();
  TrustOnly(authority.authority);
  ChildProcess server(TLSPeer(authority.server));
  const int64_t port = std::stoll(server.ReadLine());
  ConnectTo("other.test", port, true);
  EXPECT_THAT(mLog, ElementsAre("error"));

  mLog.clear();
  ConnectTo("nowhere.test", port, false);
  EXPECT_THAT(mLog, ElementsAre("error"));

  // The server listens on one of the name's two addresses.
  mLog.clear();
  ConnectTo("both.test", port, false);
  EXPECT_THAT(mLog, ElementsAre("connected")) << mReason;
  TCPSocket_Disconnect(mSocket);

  // What the handler raises goes to the application.
  std::vector<std::string> unhandled;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    unhandled.push_back(exception->classPtr->name);
    return true;
  });
  mRaisesInError = true;
  mLog.clear();
  server.Kill(SIGTERM);
  server.Wait();
  ConnectTo("127.0.0.1", port, false);
  EXPECT_THAT(mLog, ElementsAre("error"));
  EXPECT_EQ(mReason, "Connection refused");
  EXPECT_THAT(unhandled, ElementsAre("OutOfBoundsException"));
}

// The system would read the address only up to the zero byte, and so reach another host, whose
// name the TLS check would then be given too.
TEST_F(NetTCPSocketTest, AnAddressWithAZeroByteInItDoesNotResolve) {
  const LoopbackListener listener;
  ConnectTo(std::string("127.0.0.1\0.test", 15), listener.Port(), false);
  EXPECT_THAT(mLog, ElementsAre("error"));
  EXPECT_EQ(mReason, "Name or service not known");
  EXPECT_FALSE(TCPSocket_IsConnected(mSocket));
}

TEST_F(NetTCPSocketTest, SendsNothingInTheClearWhenTLSWasAskedFor) {
  ChildProcess plain(TLSPeer());
  ConnectTo("127.0.0.1", std::stoll(plain.ReadLine()), true, false);
  ASSERT_TRUE(RunUntil([&] { return plain.HasOutput(); }));
  // A TLS handshake record, then its protocol version.
  EXPECT_THAT(plain.ReadLine(), testing::StartsWith("1603"));
  ASSERT_TRUE(RunUntil([&] { return mLog.size() == 1; }));
  EXPECT_THAT(mLog, ElementsAre("error"));
}

TEST_F(NetTCPSocketTest, ChecksItsStateAndArgumentsBeforeItActs) {
  TCPSocket_Connect(mSocket);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException", "Socket port must be within 1-65535");
  TCPSocket_SetPort(mSocket, 70000);
  EXPECT_EQ(TCPSocket_Port(mSocket), 70000);
  TCPSocket_Connect(mSocket);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException", "Socket port must be within 1-65535");
  TCPSocket_SetPort(mSocket, 80);
  TCPSocket_Connect(mSocket);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException", "Socket address cannot be empty");

  TCPSocket_ReadData(mSocket, 4);
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "Sockets must be connected before calling ReadData");
  TCPSocket_WriteData(mSocket, NewBlock("x"));
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "Sockets must be connected before calling WriteData");
  TCPSocket_WriteData(mSocket, nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(TCPSocket_AvailableData(mSocket), nullptr);
  EXPECT_EQ(TCPSocket_BytesAvailable(mSocket), 0);
  EXPECT_EQ(TCPSocket_Handle(mSocket, kVellTCPSocketDescriptorHandle), -1);
  TCPSocket_Disconnect(mSocket);

  ChildProcess server(Peer({"echo-server"}));
  ConnectTo("LocalHost", std::stoll(server.ReadLine()), false);
  TCPSocket_SetPort(mSocket, 81);
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "A socket's port cannot be changed while it is connected");
  TCPSocket_SetAddress(mSocket, Txt("elsewhere"));
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "A socket's address cannot be changed while it is connected");
  TCPSocket_SetSSLSettings(mSocket, nullptr);
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "A socket's SSLSettings cannot be changed while it is connected");
  TCPSocket_Connect(mSocket);
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException",
                "Sockets must be disconnected before calling Connect");
  EXPECT_EQ(Take(TCPSocket_Address(mSocket)), "LocalHost");
  char bytes[4] = "abc";
  const Object unsized = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtr(unsized, bytes);
  TCPSocket_WriteData(mSocket, unsized);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException",
                "Can only send in MemoryBlocks with a known size.");
  mTakesData = false;
  TCPSocket_WriteData(mSocket, NewBlock("abcdef"));
  ASSERT_TRUE(RunUntil([&] { return TCPSocket_BytesAvailable(mSocket) == 6; }));
  EXPECT_EQ(BlockBytes(Own(TCPSocket_ReadData(mSocket, 4))), "abcd");
  EXPECT_EQ(BlockBytes(Own(TCPSocket_ReadData(mSocket, 4))), "ef");
  TCPSocket_Disconnect(mSocket);
}

}  // namespace
}  // namespace test
