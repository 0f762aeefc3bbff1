/*
 * Exercises TCP and server sockets through the runtime's functions, against child processes, raw
 * descriptors and threads as peers. Handlers append to local records while RunUntil turns the
 * loop, and the tests compare the order of events, the error codes and the bytes received. Where
 * several things must meet in one pass, a test waits with poll on the descriptor, which lets bytes
 * arrive without the loop seeing them. The later tests let handlers close, drop or reconnect
 * sockets in the middle of an event, and the last one runs such acts through a table of cases.
 */
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>

#include "standin/arrays.h"
#include "tests/core/thread/threads.h"
#include "tests/support/application.h"
#include "tests/support/network_peers.h"
#include "vell/exception.h"
#include "vell/object.h"
#include "vell/socket.h"
#include "vell/timer.h"

namespace test {
namespace {

using Sockets = ApplicationTest;

// 3145728 bytes, enough that the transfers take many sends and receives rather than one.
constexpr size_t kThreeMebibytes = 3 << 20;

struct Failure {
  int64_t code;
  std::string message;
  bool operator==(const Failure&) const = default;
};

// The list is held by reference and may be shared by several sockets, in which case it shows the
// order of their errors. It has to live as long as the handler can still run.
void RecordErrors(RuntimeObject* socket, std::vector<Failure>& failures) {
  AddHandler(socket, "Error", [&failures](RuntimeObject*, RuntimeObject* error) {
    failures.push_back(
        {RuntimeExceptionErrorNumberGetter(error), Take(RuntimeExceptionMessageGetter(error))});
  });
}

// A port that was free a moment ago, and is closed now.
int64_t ClosedPort() {
  // Port 0 lets the system choose, getsockname reads the choice, and closing frees it. As nothing
  // ever listened there, a connect to it is refused.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

Object NewClient(int64_t port) {
  Object client = New("TCPSocket");
  // The mixed case also shows that host names are looked up without regard to case.
  TCPSocketAddressSetter(client, Str("LocalHost"));
  SocketPortSetter(client, 0, port);
  return client;
}

// A TCPSocket for a server's pool that sends back whatever it receives.
RuntimeObject* NewEchoingSocket(RuntimeObject*) {
  Object socket = New("TCPSocket");
  AddHandler(socket, "DataAvailable",
             [](RuntimeObject* self) { SocketWrite(self, Own(SocketReadAll(self, nullptr))); });
  return socket.Release();
}

// The port stays unset, so the system picks a free one and callers read it back. A maximum of 0
// means that the server keeps its own default.
Object ListeningServer(int64_t maximumConnected = 0) {
  Object server = New("ServerSocket");
  AddHandler(server, "AddSocket", NewEchoingSocket);
  if (maximumConnected > 0) ServerSocketSetMaxSockets(server, 0, maximumConnected);
  ServerSocketListen(server);
  return server;
}

bool PrintedLine(ChildProcess& peer, const std::string& line) {
  // Output is looked for first, so that a wait does not block the loop in ReadLine. Each call that
  // finds a line uses it up, and one that differs is lost to later calls.
  return peer.HasOutput() && peer.ReadLine() == line;
}

int64_t ActiveSocketCount(RuntimeObject* server) {
  // An empty array has the upper bound -1, which makes 0 sockets.
  return RuntimeUBound(Own(ServerSocketGetActiveSockets(server))) + 1;
}

TEST_F(Sockets, AServerEchoesToEveryClientWhileOneStopsReadingAndTimersFire) {
  const Object server = ListeningServer();
  const int64_t port = ServerSocketPortGetter(server);
  ASSERT_TRUE(serverSocketIsListening(server));
  ASSERT_GT(port, 0);

  int64_t ticks = 0;
  const Object timer = New("Timer");
  AddHandler(timer, "Action", [&](RuntimeObject*) { ++ticks; });
  timerPeriodSetter(timer, 0, 1);
  timerModeSetter(timer, 0, kVellTimerMultiple);

  // This client connects and then does not read until it gets a newline. Its echo therefore backs
  // up in the server, which has to go on serving the others.
  ChildProcess stalled(
      Peer({"stalled-client", std::to_string(port), std::to_string(kThreeMebibytes)}));
  ASSERT_TRUE(RunUntil([&] { return PrintedLine(stalled, "connected"); }));
  std::list<ChildProcess> clients;
  for (int index = 0; index < 3; ++index) {
    clients.emplace_back(
        Peer({"echo-client", std::to_string(port), std::to_string(kThreeMebibytes)}));
  }
  // Taken before the waits for the three echoes, so that the comparison below counts only ticks
  // that fired while data was flowing.
  const int64_t ticksBefore = ticks;
  for (ChildProcess& client : clients) {
    ASSERT_TRUE(RunUntil([&] { return PrintedLine(client, "connected"); }));
    ASSERT_TRUE(RunUntil([&] { return client.HasOutput(); }));
    EXPECT_EQ(client.ReadLine(), "ok");
  }
  EXPECT_GT(ticks, ticksBefore + 2);
  // The stalled client's connection is still there, which shows that the others finished beside it
  // and not after it.
  EXPECT_GE(ActiveSocketCount(server), 1);

  stalled.Write("\n");
  ASSERT_TRUE(RunUntil([&] { return stalled.HasOutput(); }));
  EXPECT_EQ(stalled.ReadLine(), "ok");
  EXPECT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 0; }));
  ServerSocketClose(server);
}

TEST_F(Sockets, AServerLeftWithoutLimitsTakesTenConnectionsAndKeepsTwoSpare) {
  const Object server = New("ServerSocket");
  // Other tests build on these defaults: the pool of 2 + 10 sockets, and the limit that stays in
  // force when ListeningServer is given none.
  EXPECT_EQ(ServerSocketMaximumSocketsConnectedGetter(server), 10);
  EXPECT_EQ(ServerSocketMinimumSocketsAvailableGetter(server), 2);
}

TEST_F(Sockets, AServerThatListensAgainGivesBackItsPoolAndFillsAFreshOne) {
  std::vector<Object> added;
  const Object server = New("ServerSocket");
  AddHandler(server, "AddSocket", [&](RuntimeObject* self) -> RuntimeObject* {
    RuntimeObject* socket = NewEchoingSocket(self);
    // Weak references do not keep the sockets alive, so the test can see when the server lets go
    // of them.
    added.push_back(Own(WeakRef_Create(socket)));
    return socket;
  });
  ServerSocketListen(server);
  // A fill asks for the minimum of 2 and ten more, so 12 sockets.
  ASSERT_TRUE(RunUntil([&] { return added.size() == 2 + 10; }));

  ServerSocketListen(server);
  EXPECT_TRUE(serverSocketIsListening(server));
  // The old pool is gone as soon as the second Listen returns, without a pass of the loop. The
  // fresh one is filled by later passes, which brings the total to 24.
  for (const Object& weak : added) EXPECT_FALSE(Own(WeakRef_Value(weak)));
  ASSERT_TRUE(RunUntil([&] { return added.size() == 2 * (2 + 10); }));
  EXPECT_TRUE(Own(WeakRef_Value(added.back())));

  ChildProcess client(
      Peer({"echo-client", std::to_string(ServerSocketPortGetter(server)), "1000"}));
  ASSERT_TRUE(RunUntil([&] { return PrintedLine(client, "connected"); }));
  ASSERT_TRUE(RunUntil([&] { return client.HasOutput(); }));
  EXPECT_EQ(client.ReadLine(), "ok");
  ServerSocketClose(server);
  // The socket that served the client goes once it hears that the client has hung up.
  EXPECT_TRUE(RunUntil([&] {
    return std::ranges::none_of(
        added, [](const Object& weak) { return static_cast<bool>(Own(WeakRef_Value(weak))); });
  }));
}

TEST_F(Sockets, AServerHandsOutNoMoreConnectionsThanItsMaximum) {
  const Object server = ListeningServer(2);
  const std::string port = std::to_string(ServerSocketPortGetter(server));
  ChildProcess first(Peer({"connect", port}));
  ChildProcess second(Peer({"connect", port}));
  ASSERT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 2; }));

  // The system completes the connection before the server looks at it, so the third client first
  // prints "connected" and then finds itself closed.
  ChildProcess refused(Peer({"connect", port}));
  ASSERT_TRUE(RunUntil([&] { return PrintedLine(refused, "connected"); }));
  ASSERT_TRUE(RunUntil([&] { return refused.HasOutput(); }));
  EXPECT_EQ(refused.ReadLine(), "closed");

  first.Kill(SIGTERM);
  // The test waits until the server has noticed the lost client. A connection made sooner would
  // still meet a full server.
  ASSERT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 1; }));
  ChildProcess admitted(Peer({"connect", port}));
  EXPECT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 2; }));

  // Closing the server leaves its connections be.
  const Array<Object> active(Own(ServerSocketGetActiveSockets(server)));
  ServerSocketClose(server);
  for (int32_t index = 0; index < active.Count(); ++index) {
    EXPECT_TRUE(SocketIsConnected(active.At(index)));
    socketClose(active.At(index));
  }
}

// A client that connects before the loop has had a pass, while the pool is still to be filled,
// is given a socket rather than turned away.
TEST_F(Sockets, AServerTakesAConnectionThatCameBeforeItsPoolWasFilled) {
  const Object server = ListeningServer();
  const int client = ConnectToLoopback(static_cast<uint16_t>(ServerSocketPortGetter(server)));
  ASSERT_GE(client, 0);
  const auto isTurnedAway = [&] {
    char byte;
    // Peeking leaves the stream as it was. A count of 0 means that the server closed the
    // connection, and EAGAIN that it is open with nothing to read.
    const ssize_t count = recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return count == 0 || (count < 0 && errno != EAGAIN);
  };
  // The wait ends on either outcome, so being turned away fails the checks below at once instead
  // of running out of time.
  ASSERT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 1 || isTurnedAway(); }));
  EXPECT_EQ(ActiveSocketCount(server), 1);
  EXPECT_FALSE(isTurnedAway());
  close(client);
  EXPECT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 0; }));
  ServerSocketClose(server);
}

// The loop's wait ends when the first bytes reach a connection that a server handed out, as it
// does for any other connection, and not only when the polling task comes round.
TEST_F(Sockets, AServersConnectionWakesTheLoopForItsFirstBytes) {
  const Object server = ListeningServer();
  // Fills the pool first, so that the pass that hands out the connection has nothing else to do.
  RunPendingEvents();
  const int client = ConnectToLoopback(static_cast<uint16_t>(ServerSocketPortGetter(server)));
  ASSERT_GE(client, 0);
  // No pass after the one that hands the connection out, which would serve the socket anyway.
  ASSERT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 1; }));
  const Array<Object> active(Own(ServerSocketGetActiveSockets(server)));
  ASSERT_EQ(send(client, "x", 1, 0), 1);
  pollfd arrival = {static_cast<int>(SocketGetHandle(active.At(0))), POLLIN, 0};
  // Makes sure that the byte has reached the server's side, still without a pass of the loop.
  ASSERT_EQ(poll(&arrival, 1, -1), 1);
  // This only asks whether the default context has a source ready and dispatches nothing, so it
  // shows that the socket itself would end the loop's wait.
  EXPECT_TRUE(g_main_context_pending(nullptr));
  close(client);
  EXPECT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 0; }));
  ServerSocketClose(server);
}

TEST_F(Sockets, AServerFillsItsPoolWithTenMoreThanItsMinimumOnceAddSocketGivesSockets) {
  std::vector<Object> exceptions;
  CollectUnhandledExceptions(exceptions);
  int asked = 0;
  bool refuses = true;
  const Object server = New("ServerSocket");
  ServerSocketSetMinSockets(server, 0, 3);
  AddHandler(server, "AddSocket", [&](RuntimeObject* self) -> RuntimeObject* {
    ++asked;
    // A null answer raises NilObjectException and ends the fill, which is why a single request is
    // seen although the pool is empty.
    return refuses ? nullptr : NewEchoingSocket(self);
  });
  ServerSocketListen(server);
  ASSERT_TRUE(RunUntil([&] { return asked > 0; }));
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(exceptions.size(), 1);
  EXPECT_TRUE(IsA(exceptions[0], "NilObjectException"));

  refuses = false;
  ASSERT_TRUE(RunUntil([&] { return asked > 1; }));
  // Gives a fill that asks for too many the chance to show it before the count is compared.
  RunPendingEvents();
  // One refused request, then a full fill of the minimum of 3 and ten more: 14.
  EXPECT_EQ(asked, 1 + 3 + 10);
  ServerSocketClose(server);
}

// An AddSocket that raises ends the fill, with what it gave, and the application gets its
// exception; a later pass asks again.
TEST_F(Sockets, AServerAsksForNoMoreSocketsAfterAnAddSocketThatRaises) {
  std::vector<Object> exceptions;
  CollectUnhandledExceptions(exceptions);
  for (const bool givesOne : {false, true}) {
    SCOPED_TRACE(givesOne ? "giving a socket" : "giving none");
    exceptions.clear();
    int asked = 0;
    bool raises = true;
    const Object server = New("ServerSocket");
    AddHandler(server, "AddSocket", [&](RuntimeObject* self) -> RuntimeObject* {
      ++asked;
      if (!raises) return NewEchoingSocket(self);
      RaiseIOException("No socket");
      // The handler can raise and still return a socket, and that socket is kept. In both cases
      // the fill stops after this one request.
      return givesOne ? NewEchoingSocket(self) : nullptr;
    });
    ServerSocketListen(server);
    ASSERT_TRUE(RunUntil([&] { return asked > 0; }));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(exceptions.size(), 1);
    EXPECT_TRUE(IsA(exceptions[0], "IOException"));

    raises = false;
    ASSERT_TRUE(RunUntil([&] { return asked > 1; }));
    RunPendingEvents();
    // The later fill asks for its full 2 + 10 in both cases, even where the first request already
    // gave a socket: 1 + 12 = 13.
    EXPECT_EQ(asked, 1 + 2 + 10);
    EXPECT_EQ(exceptions.size(), 1);
    ServerSocketClose(server);
  }
}

// Limits at the ends of their range: a minimum that no pool reaches is asked for until AddSocket
// gives no more, and a maximum below zero sets no limit.
TEST_F(Sockets, AServerAsksForSocketsAndHandsOutConnectionsAtTheExtremesOfItsLimits) {
  std::vector<Object> exceptions;
  CollectUnhandledExceptions(exceptions);
  // Each refill that finds no socket raises again, and where two come in one pass the second
  // offers the first's exception to the application before it asks.
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  int asked = 0;
  const Object server = New("ServerSocket");
  // The largest 64-bit number leaves no room for the ten sockets that a fill adds to the minimum,
  // so a plain sum of the two would overflow.
  ServerSocketSetMinSockets(server, 0, std::numeric_limits<int64_t>::max());
  ServerSocketSetMaxSockets(server, 0, std::numeric_limits<int64_t>::min());
  AddHandler(server, "AddSocket", [&](RuntimeObject* self) -> RuntimeObject* {
    // Three requests are met and the fourth gets null, which ends the fill: hence the count of 4
    // below.
    return ++asked <= 3 ? NewEchoingSocket(self) : nullptr;
  });
  ServerSocketListen(server);
  ASSERT_TRUE(RunUntil([&] { return asked > 3; }));
  EXPECT_EQ(asked, 4);
  ASSERT_EQ(exceptions.size(), 1);

  const uint16_t port = static_cast<uint16_t>(ServerSocketPortGetter(server));
  const int first = ConnectToLoopback(port);
  const int second = ConnectToLoopback(port);
  // Both connections are handed out although the maximum is far below zero.
  ASSERT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 2; }));
  close(first);
  close(second);
  EXPECT_TRUE(RunUntil([&] { return ActiveSocketCount(server) == 0; }));
  ServerSocketClose(server);
}

TEST_F(Sockets, ReportsALeavingPeerAClosedPortAndATakenPort) {
  // All three sockets report into this one list, so the final comparison covers the order as well
  // as the codes.
  std::vector<Failure> failures;

  const Object listener = New("TCPSocket");
  RecordErrors(listener, failures);
  SocketListen(listener);
  ChildProcess leaving(Peer({"send-and-close", std::to_string(SocketPortGetter(listener)), "bye"}));
  ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
  // What arrived before the end can still be read after the error has been reported.
  EXPECT_EQ(Take(SocketReadAll(listener, nullptr)), "bye");

  const Object refused = NewClient(ClosedPort());
  RecordErrors(refused, failures);
  SocketConnect(refused);
  ASSERT_TRUE(RunUntil([&] { return failures.size() == 2; }));

  const Object server = ListeningServer();
  const Object taken = New("TCPSocket");
  RecordErrors(taken, failures);
  SocketPortSetter(taken, 0, ServerSocketPortGetter(server));
  // A taken port is reported within the call, so no wait stands between this line and the
  // comparison.
  SocketListen(taken);

  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"},
                                    Failure{103, "Unable to resolve address"},
                                    Failure{105, "Address is in use"}));
  EXPECT_EQ(socketLastErrorCode(taken), 105);
  EXPECT_EQ(SocketGetHandle(taken), -1);
  ServerSocketClose(server);
}

// A port takes 16 bits: the system would be given the low ones alone, and so another port.
TEST_F(Sockets, RefusesAPortBeyondSixteenBits) {
  const LoopbackListener server;
  struct Attempt {
    bool listens;
    int64_t port;
  };
  // In the first case the low 16 bits are the listening port: 40000 + 65536 = 105536, for example,
  // would be cut back to 40000 and connect. The low bits of 65536 are 0, with which a Listen would
  // succeed on a port of the system's choice.
  for (const auto [listens, port] :
       {Attempt{false, server.Port() + int64_t{65536}}, {false, -1}, {true, 65536}, {true, -1}}) {
    SCOPED_TRACE(std::string(listens ? "Listen on " : "Connect to ") + std::to_string(port));
    const Object socket = NewClient(port);
    std::vector<Failure> failures;
    RecordErrors(socket, failures);
    bool isConnected = false;
    AddHandler(socket, "Connected", [&](RuntimeObject*) { isConnected = true; });
    listens ? SocketListen(socket) : SocketConnect(socket);
    EXPECT_THAT(failures, ElementsAre(Failure{107, "Invalid port"}));
    EXPECT_EQ(socketLastErrorCode(socket), 107);
    EXPECT_EQ(SocketGetHandle(socket), -1);
    // The property keeps the number as it was set, so the refusal does not cut it down either.
    EXPECT_EQ(SocketPortGetter(socket), port);
    RunPendingEvents();
    EXPECT_FALSE(isConnected);
  }

  const Object listener = New("ServerSocket");
  std::vector<Failure> failures;
  // A server's Error handler gets the code as a parameter of its own beside the exception, unlike
  // that of a TCPSocket.
  AddHandler(listener, "Error", [&](RuntimeObject*, int64_t code, RuntimeObject* error) {
    failures.push_back({code, Take(RuntimeExceptionMessageGetter(error))});
  });
  AddHandler(listener, "AddSocket", NewEchoingSocket);
  // Makes 65616, whose low 16 bits are 80.
  ServerSocketPortSetter(listener, 0, 65536 + 80);
  ServerSocketListen(listener);
  EXPECT_THAT(failures, ElementsAre(Failure{107, "Invalid port"}));
  EXPECT_FALSE(serverSocketIsListening(listener));
  EXPECT_EQ(ServerSocketGetHandle(listener), -1);
  EXPECT_EQ(ServerSocketPortGetter(listener), 65536 + 80);
}

TEST_F(Sockets, AServerReportsATakenPortAndWhatItIsToldToReport) {
  const Object first = ListeningServer();
  const Object second = New("ServerSocket");
  std::vector<Failure> failures;
  AddHandler(second, "Error", [&](RuntimeObject*, int64_t code, RuntimeObject* error) {
    EXPECT_EQ(RuntimeExceptionErrorNumberGetter(error), code);
    failures.push_back({code, Take(RuntimeExceptionMessageGetter(error))});
  });
  AddHandler(second, "AddSocket", NewEchoingSocket);
  ServerSocketPortSetter(second, 0, ServerSocketPortGetter(first));
  ServerSocketListen(second);
  EXPECT_FALSE(serverSocketIsListening(second));
  // Raises the event by hand with a code that no failure here caused. It has to come with the
  // message that belongs to the code.
  ServerSocketFireErrorEvent(second, 108);
  EXPECT_THAT(failures,
              ElementsAre(Failure{105, "Address is in use"}, Failure{108, "Out of memory"}));
  ServerSocketClose(first);
}

TEST_F(Sockets, AListeningSocketBecomesItsOnlyConnection) {
  std::vector<std::string> events;
  const Object listener = New("TCPSocket");
  AddHandler(listener, "Connected", [&](RuntimeObject*) { events.push_back("Connected"); });
  SocketListen(listener);
  const std::string port = std::to_string(SocketPortGetter(listener));
  ChildProcess first(Peer({"connect", port}));
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
  EXPECT_TRUE(SocketIsConnected(listener));
  EXPECT_EQ(Take(socketRemoteAddressGetter(listener)), "127.0.0.1");

  // Nothing listens any more, so the system refuses the second, whose Python then fails.
  ChildProcess second(Peer({"connect", port}));
  // Wait may block without the loop running, because the refusal comes from the kernel and needs
  // nothing from this process.
  EXPECT_NE(second.Wait(), 0);
  EXPECT_THAT(events, ElementsAre("Connected"));
  socketClose(listener);
}

// Port reads the port of the socket's own end while it has one, and else the port that was set.
TEST_F(Sockets, APortReadsTheLocalEndOfAConnectionAndThenTheOneSet) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
  uint16_t clientPort = 0;
  // Accept stores the port at the client's end, which is what the client's own Port has to answer
  // while it is connected.
  const int accepted = server.Accept(&clientPort);
  ASSERT_GE(accepted, 0);
  EXPECT_EQ(SocketPortGetter(client), clientPort);
  EXPECT_NE(SocketPortGetter(client), server.Port());
  EXPECT_FALSE(TCPSocketEof(client));

  socketClose(client);
  EXPECT_EQ(SocketPortGetter(client), server.Port());
  EXPECT_TRUE(TCPSocketEof(client));
  close(accepted);
}

TEST_F(Sockets, KeepsWhatArrivedBeforeThePeerClosed) {
  // The peer prints its port, sends 1000 bytes to whoever connects and closes. Nothing here reads
  // them before the error has come.
  ChildProcess source(Peer({"source-server", "1000"}));
  const Object client = NewClient(std::stoll(source.ReadLine()));
  std::vector<Failure> failures;
  RecordErrors(client, failures);
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));

  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
  EXPECT_EQ(SocketBytesAvailable(client), 1000);
  const std::string expected = PeerPattern(1000);
  // Looking ahead takes nothing from the buffer, so the second call has to give the same 1000
  // bytes as the first.
  EXPECT_EQ(Take(socketLookahead(client, nullptr)), expected);
  EXPECT_EQ(Take(socketLookahead(client, nullptr)), expected);
  EXPECT_EQ(Take(socketRead(client, 10, nullptr)), expected.substr(0, 10));
  // The connection has ended but 990 bytes are still unread, so this is not the end yet. Reading
  // -1 bytes takes all the rest, and then it is.
  EXPECT_FALSE(TCPSocketEof(client));
  EXPECT_EQ(Take(socketRead(client, -1, nullptr)), expected.substr(10));
  EXPECT_TRUE(TCPSocketEof(client));
  EXPECT_EQ(SocketGetHandle(client), -1);
}

// A peer that resets the connection after sending more than one step receives: what reached this
// machine before the reset is kept whole, also when a send of the socket's own meets the reset.
TEST_F(Sockets, KeepsEverythingThatArrivedBeforeThePeerResetTheConnection) {
  for (const bool isSending : {false, true}) {
    SCOPED_TRACE(isSending ? "sending" : "only receiving");
    const LoopbackListener server;
    const Object client = NewClient(server.Port());
    std::vector<Failure> failures;
    RecordErrors(client, failures);
    SocketConnect(client);
    ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
    const int peer = server.Accept();
    ASSERT_GE(peer, 0);

    // The loop does not run meanwhile, so the bytes wait in the socket's descriptor.
    const std::string pattern = PeerPattern(kThreeMebibytes);
    size_t sent = 0;
    for (ssize_t count = 0; count >= 0 && sent < pattern.size(); sent += size_t(count)) {
      // Nothing is read meanwhile, so once the buffers on both sides are full this send fails
      // instead of waiting, and that ends the loop.
      count = send(peer, pattern.data() + sent, pattern.size() - sent, MSG_DONTWAIT);
    }
    // Lingering for zero seconds turns the close into a reset and discards what the peer had not
    // yet sent.
    const linger abortive = {.l_onoff = 1, .l_linger = 0};
    ASSERT_EQ(setsockopt(peer, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive), 0);
    close(peer);
    const int descriptor = static_cast<int>(SocketGetHandle(client));
    // No events are asked for, so the bytes that are waiting do not end this poll. Errors and
    // hang-ups are reported unasked, so it returns when the reset has come.
    pollfd reset = {descriptor, 0, 0};
    ASSERT_EQ(poll(&reset, 1, -1), 1);
    int arrived = 0;
    // How much got across before the reset depends on the buffer sizes, so the kernel is asked.
    // The socket has to deliver exactly that many bytes.
    ASSERT_EQ(ioctl(descriptor, FIONREAD, &arrived), 0);
    // More than one step takes in arrives where the system lets a socket keep that much
    // (net.core.rmem_max above 1 MiB, as here); elsewhere one step takes in everything.
    ASSERT_GT(arrived, 0);

    // Gives the socket something to send, so that its send can fail on the reset while received
    // bytes are still unread.
    if (isSending) SocketWrite(client, Str("too late"));
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
    EXPECT_EQ(SocketBytesAvailable(client), arrived);
    EXPECT_TRUE(Take(SocketReadAll(client, nullptr)) == pattern.substr(0, size_t(arrived)));
  }
}

// A peer that has sent its request and shut down its side of the connection still reads the answer,
// and the end of the connection is reported once the answer has gone.
TEST_F(Sockets, AnswersAPeerThatHasFinishedSendingBeforeTheConnectionEnds) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  std::vector<std::string> events;
  AddHandler(client, "DataAvailable", [&](RuntimeObject* self) {
    events.push_back("DataAvailable");
    SocketWrite(self, Str("answer to " + Take(SocketReadAll(self, nullptr))));
  });
  AddHandler(client, "SendComplete",
             [&](RuntimeObject*, bool) { events.push_back("SendComplete"); });
  AddHandler(client, "Error", [&](RuntimeObject*, RuntimeObject* error) {
    events.push_back("Error " + std::to_string(RuntimeExceptionErrorNumberGetter(error)));
  });
  SocketConnect(client);
  const int peer = server.Accept();
  ASSERT_GE(peer, 0);
  ASSERT_EQ(send(peer, "request", 7, 0), 7);
  // Closes the peer's sending side only. The client reads the end of the stream after "request"
  // while its answer can still be delivered.
  ASSERT_EQ(shutdown(peer, SHUT_WR), 0);
  ASSERT_TRUE(RunUntil([&] { return SocketGetHandle(client) == -1; }));

  EXPECT_THAT(events, ElementsAre("DataAvailable", "SendComplete", "Error 102"));
  std::string answer(64, '\0');
  // The answer should have arrived by now. If it had not, this would return -1 and fail the test
  // rather than hang.
  const ssize_t count = recv(peer, answer.data(), answer.size(), MSG_DONTWAIT);
  ASSERT_GE(count, 0);
  answer.resize(static_cast<size_t>(count));
  EXPECT_EQ(answer, "answer to request");
  close(peer);
}

// A byte of urgent data says nothing of the connection, which goes on.
TEST_F(Sockets, KeepsAConnectionThatUrgentDataArrivesOn) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  std::vector<Failure> failures;
  RecordErrors(client, failures);
  std::string received;
  AddHandler(client, "DataAvailable",
             [&](RuntimeObject* self) { received += Take(SocketReadAll(self, nullptr)); });
  SocketConnect(client);
  const int peer = server.Accept();
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
  ASSERT_EQ(send(peer, "ab", 2, 0), 2);
  ASSERT_EQ(send(peer, "!", 1, MSG_OOB), 1);
  // Left where it is, the urgent byte would wake every wait of the loop.
  const auto isUrgentDataTaken = [&] {
    pollfd entry = {static_cast<int>(SocketGetHandle(client)), POLLPRI, 0};
    // With a time limit of 0 this only looks, and an answer of 0 means that no urgent byte is
    // waiting.
    return poll(&entry, 1, 0) == 0;
  };
  ASSERT_TRUE(
      RunUntil([&] { return (received == "ab" && isUrgentDataTaken()) || !failures.empty(); }));
  ASSERT_EQ(send(peer, "cd", 2, 0), 2);
  ASSERT_TRUE(RunUntil([&] { return received.size() >= 4 || !failures.empty(); }));
  // The urgent "!" does not appear among the ordinary bytes.
  EXPECT_EQ(received, "abcd");
  EXPECT_THAT(failures, IsEmpty());
  EXPECT_TRUE(SocketIsConnected(client));

  // The connection still has to carry data the other way, so the peer reads two bytes before it
  // closes and brings the one expected error.
  SocketWrite(client, Str("on"));
  ASSERT_TRUE(RunUntil([&] { return TCPSocketBytesLeftToSend(client) == 0; }));
  char reply[2];
  ASSERT_EQ(recv(peer, reply, sizeof reply, MSG_WAITALL), 2);
  close(peer);
  ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
}

TEST_F(Sockets, DisconnectReportsALostConnectionOnlyWhenThereWasOne) {
  ChildProcess echo(Peer({"echo-server"}));
  const Object client = NewClient(std::stoll(echo.ReadLine()));
  std::vector<Failure> failures;
  RecordErrors(client, failures);
  // The client has never been connected, so there is no loss to report. The same holds for the
  // last Disconnect below, after the connection has gone.
  SocketDisconnect(client);
  EXPECT_THAT(failures, IsEmpty());

  bool isConnected = false;
  AddHandler(client, "Connected", [&](RuntimeObject*) { isConnected = true; });
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return isConnected; }));
  SocketDisconnect(client);
  // The loss is reported inside Disconnect itself, and by then the descriptor is closed.
  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
  EXPECT_EQ(socketLastErrorCode(client), 102);
  EXPECT_FALSE(SocketIsConnected(client));
  EXPECT_EQ(SocketGetHandle(client), -1);
  SocketDisconnect(client);
  EXPECT_EQ(failures.size(), 1);
}

// The system would read the address only up to the zero byte, and so reach another host.
TEST_F(Sockets, AnAddressWithAZeroByteInItDoesNotResolve) {
  const LoopbackListener server;
  const Object client = New("TCPSocket");
  // The length keeps the zero byte: 9 characters, the zero and 5 more make 15. The part before the
  // zero names the listener above, so cutting the address there would connect.
  TCPSocketAddressSetter(client, Str(std::string("127.0.0.1\0.test", 15)));
  SocketPortSetter(client, 0, server.Port());
  bool isConnected = false;
  AddHandler(client, "Connected", [&](RuntimeObject*) { isConnected = true; });
  std::vector<Failure> failures;
  RecordErrors(client, failures);
  SocketConnect(client);
  EXPECT_THAT(failures, ElementsAre(Failure{103, "Unable to resolve address"}));
  RunPendingEvents();
  EXPECT_FALSE(isConnected);
  EXPECT_EQ(SocketGetHandle(client), -1);
}

// Its connection holds a client that the application let go of, until the connection ends.
TEST_F(Sockets, ADroppedClientHearsItsPeerAndGoesWhenTheConnectionEnds) {
  ChildProcess source(Peer({"source-server", "1000"}));
  std::string received;
  std::vector<Failure> failures;
  Object weak;
  {
    const Object client = NewClient(std::stoll(source.ReadLine()));
    AddHandler(client, "DataAvailable",
               [&](RuntimeObject* self) { received += Take(SocketReadAll(self, nullptr)); });
    RecordErrors(client, failures);
    SocketConnect(client);
    weak = Own(WeakRef_Create(client));
  }
  // The test's own reference went with the block above, so whatever keeps the client alive here is
  // not the test.
  ASSERT_TRUE(Own(WeakRef_Value(weak)));
  ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(received, PeerPattern(1000));
  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
  // Reporting the end of the connection was the last thing the client had to do, and it is
  // released by the time the wait returns.
  EXPECT_FALSE(Own(WeakRef_Value(weak)));
}

// Connect and Listen first step the socket for what it still has to report: here the end of its
// last connection, whose handler lets go of it.
TEST_F(Sockets, AConnectOrListenGoesOnWhenTheErrorItReportsFirstDropsTheSocket) {
  for (const bool listens : {false, true}) {
    SCOPED_TRACE(listens ? "Listen" : "Connect");
    const LoopbackListener listener;
    Object client = NewClient(listener.Port());
    int connections = 0;
    AddHandler(client, "Connected", [&](RuntimeObject*) { ++connections; });
    std::vector<Failure> failures;
    AddHandler(client, "Error", [&](RuntimeObject*, RuntimeObject* error) {
      failures.push_back({RuntimeExceptionErrorNumberGetter(error), ""});
      // Lets go of the test's reference from within the call to Connect or Listen that reports the
      // error, so that call has to keep the socket alive itself.
      client = nullptr;
    });
    SocketConnect(client);
    ASSERT_TRUE(RunUntil([&] { return connections == 1; }));
    close(listener.Accept());
    // Waits until the end of the connection has reached the descriptor. As the loop does not run,
    // it is still unreported when Connect or Listen begins.
    pollfd ended = {static_cast<int>(SocketGetHandle(client)), POLLIN, 0};
    ASSERT_EQ(poll(&ended, 1, -1), 1);

    const Object weak = Own(WeakRef_Create(client));
    // The handler empties client during the next call, so the test needs a plain pointer. It may
    // be used only while the socket is known to live, which the check of the weak reference
    // confirms.
    RuntimeObject* const socket = client.Get();
    if (listens) {
      // The port set so far is the one that the listener holds, so listening on it would fail. 0
      // asks for a free one.
      SocketPortSetter(socket, 0, 0);
      SocketListen(socket);
    } else {
      SocketConnect(socket);
    }
    EXPECT_THAT(failures, ElementsAre(Failure{102, ""}));
    ASSERT_TRUE(Own(WeakRef_Value(weak)));
    if (listens) {
      ASSERT_GT(SocketPortGetter(socket), 0);
      close(ConnectToLoopback(static_cast<uint16_t>(SocketPortGetter(socket))));
    } else {
      close(listener.Accept());
    }
    // Once the second connection ends too, nothing holds the socket any longer.
    ASSERT_TRUE(RunUntil([&] { return !Own(WeakRef_Value(weak)); }));
    EXPECT_EQ(connections, 2);
    EXPECT_THAT(failures, ElementsAre(Failure{102, ""}, Failure{102, ""}));
  }
}

TEST_F(Sockets, ReportsProgressAndThenTheCompletionOfASend) {
  for (const bool stops : {false, true}) {
    ChildProcess sink(Peer({"sink-server", std::to_string(kThreeMebibytes)}));
    const Object client = NewClient(std::stoll(sink.ReadLine()));
    uint64_t reported = 0;
    int64_t lastLeft = -1;
    std::vector<std::string> events;
    AddHandler(client, "SendProgress", [&](RuntimeObject*, int64_t sent, int64_t left) {
      reported += static_cast<uint64_t>(sent);
      lastLeft = left;
      // A run of SendProgress events becomes one entry, since their number depends on how the
      // system splits the send.
      if (events.empty() || events.back() != "SendProgress") events.push_back("SendProgress");
      return stops;
    });
    AddHandler(client, "SendComplete", [&](RuntimeObject*, bool userAborted) {
      events.push_back(userAborted ? "SendComplete aborted" : "SendComplete");
    });
    AddHandler(client, "Connected", [&](RuntimeObject* self) {
      // The pattern is raw bytes, so the string carries no encoding.
      SocketWrite(self, Str(PeerPattern(kThreeMebibytes), kNoEncoding));
    });
    SocketConnect(client);
    ASSERT_TRUE(RunUntil([&] { return sink.HasOutput(); }));
    // The sink prints how many bytes it received. It is the full number in both cases, so a
    // handler that answers true does not keep any byte from being sent.
    EXPECT_EQ(sink.ReadLine(), std::to_string(kThreeMebibytes));
    // The parts reported by SendProgress have to add up to the whole, and at least one event of
    // the other kind has to follow.
    ASSERT_TRUE(RunUntil([&] { return reported == kThreeMebibytes && events.size() >= 2; }));
    EXPECT_EQ(lastLeft, 0);
    EXPECT_EQ(TCPSocketBytesLeftToSend(client), 0);
    // A handler that answers true brings an aborted SendComplete straight after the first
    // progress. The sending goes on, so more events may follow, and only the first two are fixed.
    if (stops) {
      EXPECT_EQ(events.at(0), "SendProgress");
      EXPECT_EQ(events.at(1), "SendComplete aborted");
    } else {
      EXPECT_THAT(events, ElementsAre("SendProgress", "SendComplete"));
    }
    socketClose(client);
  }
}

// What was sent before a SendProgress handler closed the connection and made another is not the
// new connection's to complete.
TEST_F(Sockets, AConnectionThatSendProgressMadeAfreshHearsNothingOfTheOldSend) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  std::vector<std::string> events;
  AddHandler(client, "Connected", [&](RuntimeObject* self) {
    events.push_back("Connected");
    // Only the first connection sends, so a SendProgress or SendComplete after the second
    // "Connected" could only come from the old send.
    if (events.size() == 1) SocketWrite(self, Str("ping"));
  });
  AddHandler(client, "SendProgress", [&](RuntimeObject* self, int64_t, int64_t) {
    events.push_back("SendProgress");
    socketClose(self);
    SocketConnect(self);
    return false;
  });
  AddHandler(client, "SendComplete", [&](RuntimeObject*, bool userAborted) {
    events.push_back(userAborted ? "SendComplete aborted" : "SendComplete");
  });
  AddHandler(client, "DataAvailable", [&](RuntimeObject*) { events.push_back("DataAvailable"); });
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return std::ranges::count(events, "Connected") == 2; }));

  const int first = server.Accept();
  const int second = server.Accept();
  ASSERT_GE(second, 0);
  ASSERT_EQ(send(second, "x", 1, 0), 1);
  // Data that arrives on the second connection shows that the new descriptor is the one being
  // served, and gives a late SendComplete time to show.
  ASSERT_TRUE(RunUntil([&] { return SocketBytesAvailable(client) > 0; }));
  EXPECT_THAT(events, ElementsAre("Connected", "SendProgress", "Connected", "DataAvailable"));
  socketClose(client);
  close(first);
  close(second);
}

// The common way to keep a connection: make it again from the Error handler. The bytes that the
// reset connection still had to send are not tried on it again, which would fail once more.
TEST_F(Sockets, AnErrorHandlerThatConnectsAgainHearsOfTheResetOnce) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  std::vector<Failure> failures;
  int connections = 0;
  AddHandler(client, "Connected", [&](RuntimeObject* self) {
    if (++connections == 1) SocketWrite(self, Str(PeerPattern(8 << 20), kNoEncoding));
  });
  AddHandler(client, "Error", [&](RuntimeObject* self, RuntimeObject* error) {
    failures.push_back(
        {RuntimeExceptionErrorNumberGetter(error), Take(RuntimeExceptionMessageGetter(error))});
    // Only the first error connects again, so a second report of the same reset ends the wait
    // below instead of starting another round.
    if (failures.size() == 1) SocketConnect(self);
  });
  SocketConnect(client);
  const int peer = server.Accept();
  ASSERT_GE(peer, 0);
  // Waits until the 8388608 bytes are partly sent, so that the reset meets a connection with a
  // queue still to send.
  ASSERT_TRUE(RunUntil([&] {
    const int64_t left = TCPSocketBytesLeftToSend(client);
    return connections == 1 && left > 0 && left < (8 << 20);
  }));
  // Reset, with bytes unread on this side and unsent on the other.
  const linger abort = {.l_onoff = 1, .l_linger = 0};
  ASSERT_EQ(setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort), 0);
  close(peer);

  ASSERT_TRUE(RunUntil([&] { return connections == 2 || failures.size() > 1; }));
  EXPECT_THAT(failures, ElementsAre(Failure{102, "Connection lost"}));
  // The new connection starts with nothing to send, as the rest of the old queue went with the old
  // connection.
  EXPECT_EQ(TCPSocketBytesLeftToSend(client), 0);
  socketClose(client);
}

// Taking the event bits in the Error handler leaves the failed connection to close as ever, rather
// than to be met again as one that has just been made.
TEST_F(Sockets, AnErrorHandlerThatTakesTheEventsStillSeesTheConnectionClose) {
  const LoopbackListener server;
  const Object client = NewClient(server.Port());
  std::vector<std::string> events;
  AddHandler(client, "Connected", [&](RuntimeObject*) { events.push_back("Connected"); });
  AddHandler(client, "Error", [&](RuntimeObject* self, RuntimeObject* error) {
    events.push_back("Error " + std::to_string(RuntimeExceptionErrorNumberGetter(error)));
    // The connected bit is still set although the Connected handler has run, so the bits show
    // everything that happened since they were last taken.
    EXPECT_EQ(socketGetEvents(self), kVellSocketEventConnected | kVellSocketEventError);
  });
  SocketConnect(client);
  const int peer = server.Accept();
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
  close(peer);
  // Either outcome ends the wait: the descriptor closes, or a third event shows that the
  // connection was reported again.
  ASSERT_TRUE(RunUntil([&] { return SocketGetHandle(client) == -1 || events.size() > 2; }));
  EXPECT_THAT(events, ElementsAre("Connected", "Error 102"));
  EXPECT_FALSE(SocketIsConnected(client));
}

// Each handler of a pass hears of its event with nothing pending: what the one before raised, in
// the same step or in another socket's, is offered to the application first.
TEST_F(Sockets, StartEachHandlerOfAPassWithNothingPending) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<Object> leftPending;
  CollectUnhandledExceptions(leftPending);
  const LoopbackListener server;
  std::vector<std::string> heard;
  // Notes whether an exception was pending as the handler began and then raises one named after
  // the event, so the later lists tell which handler each came from.
  const auto hear = [&](const std::string& event) {
    heard.push_back(event + (RuntimeGetCurrentException() ? " with one pending" : ""));
    RaiseIOException(event);
  };
  // The walk steps the socket that connected last first.
  const Object first = NewClient(server.Port());
  const Object second = NewClient(server.Port());
  AddHandler(first, "DataAvailable", [&](RuntimeObject*) { hear("first DataAvailable"); });
  AddHandler(second, "DataAvailable", [&](RuntimeObject*) { hear("second DataAvailable"); });
  AddHandler(second, "SendProgress", [&](RuntimeObject*, int64_t, int64_t) {
    hear("second SendProgress");
    return false;
  });
  std::vector<int> peers;
  for (RuntimeObject* client : {first.Get(), second.Get()}) {
    SocketConnect(client);
    peers.push_back(server.Accept());
    ASSERT_GE(peers.back(), 0);
  }
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(first) && SocketIsConnected(second); }));

  // Bytes for both wait before the pass, and the second has some to send in the same step.
  for (const int peer : peers) ASSERT_EQ(send(peer, "x", 1, 0), 1);
  for (RuntimeObject* client : {first.Get(), second.Get()}) {
    pollfd arrived = {static_cast<int>(SocketGetHandle(client)), POLLIN, 0};
    ASSERT_EQ(poll(&arrived, 1, -1), 1);
  }
  // Queued before the pass, so that the second socket has both a receive and a send to report in
  // one step.
  SocketWrite(second, Str("ping"));
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 3; }));
  EXPECT_THAT(heard,
              ElementsAre("second DataAvailable", "second SendProgress", "first DataAvailable"));
  EXPECT_THAT(offered, ElementsAre("second DataAvailable", "second SendProgress"));
  // The first two exceptions were offered as the next handler began. The last had no handler after
  // it and stays pending until the end.
  ASSERT_EQ(leftPending.size(), 1);
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(leftPending[0])), "first DataAvailable");
  socketClose(first);
  socketClose(second);
  for (const int peer : peers) close(peer);
}

TEST_F(Sockets, FlushSendsEverythingBeforeItReturns) {
  ChildProcess sink(Peer({"sink-server", std::to_string(kThreeMebibytes)}));
  const Object client = NewClient(std::stoll(sink.ReadLine()));
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
  SocketWrite(client, Str(PeerPattern(kThreeMebibytes), kNoEncoding));
  // Sends all 3 MiB without the loop. It can finish because the sink reads in a process of its own
  // and keeps making room.
  TCPSocketFlush(client);
  EXPECT_EQ(TCPSocketBytesLeftToSend(client), 0);
  EXPECT_EQ(sink.ReadLine(), std::to_string(kThreeMebibytes));
  socketClose(client);
}

// Whether the thread sleeps in the kernel, on a poll say; true when the system does not tell.
bool IsSleeping(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  // The thread's name stands in brackets and may contain spaces or brackets itself, so the last
  // closing one is sought. The state follows a space, two characters on: in "12 (a) b) S 1" that
  // is the S.
  const size_t name = std::getline(stat, line) ? line.rfind(')') : std::string::npos;
  return name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'S';
}

TEST_F(Sockets, FlushOnAListeningSocketSendsEverythingToAPeerThreadThatConnectsMeanwhile) {
  const Object listener = New("TCPSocket");
  SocketListen(listener);
  const auto port = static_cast<uint16_t>(SocketPortGetter(listener));
  // Nobody is connected yet, so these bytes can only wait in the socket for the connection to
  // come.
  SocketWrite(listener, Str(PeerPattern(kThreeMebibytes), kNoEncoding));

  std::string received;
  // The capture is evaluated on the main thread, so waiter is the thread that will flush and not
  // the new one.
  std::thread peer([&, waiter = gettid()] {
    // Once the flush waits, so that it is the wait that must notice the connection.
    while (!IsSleeping(waiter)) std::this_thread::yield();
    const int connection = ConnectToLoopback(port);
    ASSERT_GE(connection, 0);
    char piece[1 << 16];
    ssize_t count;
    while (received.size() < kThreeMebibytes &&
           (count = recv(connection, piece, sizeof piece, 0)) > 0) {
      received.append(piece, static_cast<size_t>(count));
    }
    close(connection);
  });
  TCPSocketFlush(listener);
  EXPECT_TRUE(SocketIsConnected(listener));
  EXPECT_EQ(TCPSocketBytesLeftToSend(listener), 0);
  // The peer writes into received, so it has to finish before the main thread reads it.
  peer.join();
  EXPECT_TRUE(received == PeerPattern(kThreeMebibytes));
  socketClose(listener);
}

TEST_F(Sockets, ServeADescriptorNumberedBeyondTheLimitOfSelect) {
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  // The soft limit has to allow numbers above 1100. It is raised when it is lower and never
  // reduced.
  limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, 2048);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  // The system hands out the lowest free descriptor, so taking all of them up to 1100 pushes the
  // client's beyond the 1024 that select can hold.
  std::vector<int> filler;
  while (filler.empty() || filler.back() < 1100) filler.push_back(dup(STDIN_FILENO));

  ChildProcess echo(Peer({"echo-server"}));
  const Object client = NewClient(std::stoll(echo.ReadLine()));
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
  EXPECT_GT(SocketGetHandle(client), 1024);
  SocketWrite(client, Str("far"));
  ASSERT_TRUE(RunUntil([&] { return SocketBytesAvailable(client) == 3; }));
  EXPECT_EQ(Take(SocketReadAll(client, nullptr)), "far");
  socketClose(client);
  for (const int descriptor : filler) close(descriptor);
}

TEST_F(Sockets, ACooperativeThreadTalksThroughASocketThatTheLoopServes) {
  ChildProcess echo(Peer({"echo-server"}));
  const Object client = NewClient(std::stoll(echo.ReadLine()));
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
  std::string heard;
  const Object thread = StartThread([&] {
    for (const char* word : {"one", "two"}) {
      SocketWrite(client, Str(word));
      // Both words have three letters, so 3 bytes mean that the whole echo is back. Yielding lets
      // the loop run and receive it.
      YieldUntil([&] { return SocketBytesAvailable(client) == 3; });
      heard += Take(SocketReadAll(client, nullptr));
    }
  });
  ASSERT_TRUE(RunUntil([&] { return ThreadGetState(thread) == kVellThreadNotRunning; }));
  EXPECT_EQ(heard, "onetwo");
  socketClose(client);
}

// A handler may close or drop anything: its own socket, or the server that handed it out.
enum class Act { kCloseSelf, kDropSelf, kCloseServer, kDropServer };

// One case of the table: the event whose handler interferes, and what it does.
struct Meddling {
  const char* event;
  Act act;
};

class MeddlingHandlers : public ApplicationTest, public testing::WithParamInterface<Meddling> {};

// Runs one connection to an echo process, one to the server and one that is refused, with the same
// handlers on every socket. The chosen event carries out its act each time it happens. Beyond the
// count of calls there is little to compare: the test is that everything still runs to the end.
TEST_P(MeddlingHandlers, LeaveEverySocketConsistent) {
  const char* const event = GetParam().event;
  const Act act = GetParam().act;
  ChildProcess echo(Peer({"echo-server"}));
  const std::string echoPort = echo.ReadLine();

  Object server = New("ServerSocket");
  Object client;
  Object pooled;
  int fired = 0;
  const auto meddle = [&](RuntimeObject* self) {
    ++fired;
    switch (act) {
      case Act::kCloseSelf:
        return IsA(self, "ServerSocket") ? ServerSocketClose(self) : socketClose(self);
      // The test's reference goes first and the close comes after it, so self has to be kept alive
      // by whoever called the handler.
      case Act::kDropSelf:
        (self == client.Get() ? client : pooled) = nullptr;
        return IsA(self, "ServerSocket") ? ServerSocketClose(self) : socketClose(self);
      case Act::kCloseServer:
        if (server) ServerSocketClose(server);
        return;
      // The server is let go without being closed, possibly while it is handing out the very
      // socket whose handler is running.
      case Act::kDropServer: server = nullptr; return;
    }
  };
  const std::string name = event;
  const auto meddleOn = [&](const char* happened, RuntimeObject* self) {
    if (name == happened) meddle(self);
  };
  // Every socket handles every event; only the chosen one meddles.
  const auto install = [&](RuntimeObject* socket, bool echoes) {
    // The flag is copied, because this parameter has gone by the time the handler runs. The other
    // captures are locals of the test and outlive it.
    AddHandler(socket, "Connected", [&, echoes](RuntimeObject* self) {
      if (!echoes) SocketWrite(self, Str("ping"));
      meddleOn("Connected", self);
    });
    AddHandler(socket, "DataAvailable", [&, echoes](RuntimeObject* self) {
      // The echo goes out before the interference, so the client still has a chance of an answer
      // in cases that close this socket.
      if (echoes) SocketWrite(self, Own(SocketReadAll(self, nullptr)));
      meddleOn("DataAvailable", self);
    });
    AddHandler(socket, "SendProgress", [&](RuntimeObject* self, int64_t, int64_t) {
      meddleOn("SendProgress", self);
      return false;
    });
    AddHandler(socket, "SendComplete",
               [&](RuntimeObject* self, bool) { meddleOn("SendComplete", self); });
    AddHandler(socket, "Error",
               [&](RuntimeObject* self, RuntimeObject*) { meddleOn("Error", self); });
  };
  AddHandler(server, "AddSocket", [&](RuntimeObject* self) -> RuntimeObject* {
    // Here self is the server, so it may be closed or dropped in the middle of its own request and
    // still gets a socket back.
    meddleOn("AddSocket", self);
    Object socket = New("TCPSocket");
    install(socket, true);
    // Keeps one extra reference to the first pooled socket, so that dropping has something to let
    // go of on the server's side as well.
    if (!pooled) pooled = socket;
    return socket.Release();
  });
  ServerSocketListen(server);

  // One client of the echo peer, and one of the server.
  for (const int64_t port : {int64_t{std::stoll(echoPort)}, ServerSocketPortGetter(server)}) {
    client = NewClient(port);
    install(client, false);
    SocketConnect(client);
    // The client may be dropped, answered or closed depending on the case, so any of the three
    // ends the wait.
    RunUntil([&] {
      return !client || SocketBytesAvailable(client) > 0 || SocketGetHandle(client) == -1;
    });
    if (client) socketClose(client);
  }
  // A refused connection makes sure that the cases for Error have an event to act on.
  const Object refused = NewClient(ClosedPort());
  install(refused, false);
  SocketConnect(refused);
  RunPendingEvents();
  EXPECT_GT(fired, 0);
  if (server) ServerSocketClose(server);
  client = nullptr;
  pooled = nullptr;
  // With every reference gone, one more round of events runs whatever the sockets left behind.
  RunPendingEvents();
}

// Five events with four acts each and two more for AddSocket make 22 cases. AddSocket has no cases
// of its own for closing or dropping itself, as its socket is the server.
std::vector<Meddling> AllMeddling() {
  std::vector<Meddling> cases;
  for (const char* event :
       {"Connected", "DataAvailable", "SendProgress", "SendComplete", "Error"}) {
    for (const Act act : {Act::kCloseSelf, Act::kDropSelf, Act::kCloseServer, Act::kDropServer}) {
      cases.push_back({event, act});
    }
  }
  cases.push_back({"AddSocket", Act::kCloseServer});
  cases.push_back({"AddSocket", Act::kDropServer});
  return cases;
}

std::string NameOf(const testing::TestParamInfo<Meddling>& info) {
  // Indexed by the value of Act, so the order has to match the enumeration. The case of "Error"
  // with kDropServer becomes "ErrorDropServer", and the names have to stay distinct and free of
  // spaces.
  const char* const acts[] = {"CloseSelf", "DropSelf", "CloseServer", "DropServer"};
  return std::string(info.param.event) + acts[static_cast<int>(info.param.act)];
}

INSTANTIATE_TEST_SUITE_P(Sockets, MeddlingHandlers, testing::ValuesIn(AllMeddling()), NameOf);

}  // namespace
}  // namespace test
