/*
 * Drives local stream sockets through the runtime's plain functions and checks the events they
 * raise, the state they answer and what becomes of the socket file at their path. Handlers write
 * into an Events record, so a test acts, turns the loop with RunUntil until the record shows an
 * outcome, and then compares the whole record. A record that is used again has to be emptied
 * first, or the next wait ends on old entries. Several tests finish with ExpectReachable, which
 * proves by a real connection that the file still leads to the listening server.
 */
#include "vell/ipc_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/exception.h"

namespace test {
namespace {

using IPCSockets = ApplicationTest;

// Connections and errors go into one list, so their order can be compared. Bytes are kept apart,
// because a stream may deliver them in any number of pieces.
struct Events {
  std::vector<std::string> seen;
  std::string received;
};

// The handlers keep a reference to the record, not a copy, so it has to stay alive as long as they
// can still run. An empty path leaves the Path property unset rather than setting it to an empty
// string.
Object NewIPCSocket(const std::string& path, Events& events) {
  Object socket = New("IPCSocket");
  if (!path.empty()) IPCSocketPathSetter(socket, Str(path));
  AddHandler(socket, "Connected",
             [&events](RuntimeObject*) { events.seen.push_back("Connected"); });
  AddHandler(socket, "DataAvailable", [&events](RuntimeObject* self) {
    events.received += Take(IPCSocketReadAll(self, nullptr));
  });
  AddHandler(socket, "Error", [&events](RuntimeObject*, RuntimeObject* error) {
    // The message follows the number without a space. An entry that equals "Error 102" therefore
    // also states that the exception's message was empty.
    events.seen.push_back("Error " + std::to_string(RuntimeExceptionErrorNumberGetter(error)) +
                          Take(RuntimeExceptionMessageGetter(error)));
  });
  return socket;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A client that connects to the path is taken by the server whose events these are.
void ExpectReachable(const std::string& path, Events& server) {
  // The server's record has to be empty on entry, since it is compared with exactly one
  // "Connected" below. A failed ASSERT here returns from this helper only, and the calling test
  // goes on.
  Events visiting;
  const Object visitor = NewIPCSocket(path, visiting);
  IPCSocketConnect(visitor);
  // A failed connect adds an entry too, so the wait ends either way and the next line tells the
  // two outcomes apart.
  ASSERT_TRUE(RunUntil([&] { return !visiting.seen.empty(); }));
  ASSERT_THAT(visiting.seen, ElementsAre("Connected"));
  ASSERT_TRUE(RunUntil([&] { return !server.seen.empty(); }));
  EXPECT_THAT(server.seen, ElementsAre("Connected"));
}

// One socket and one peer process go through two whole rounds in lockstep, which shows that a
// socket whose connection was lost can listen at the same path again.
TEST_F(IPCSockets, TwoProcessesTalkCloseAndConnectAgain) {
  const std::string path = TemporaryPath("talk");
  Events events;
  const Object socket = NewIPCSocket(path, events);
  ChildProcess peer(OurProgram("socket_peer", {path}));

  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    // Without this the second round would find "Connected" and "hello" from the first, and its
    // waits would end before anything had happened.
    events = {};
    IPCSocketListen(socket);
    EXPECT_TRUE(Exists(path));
    peer.Write("connect\n");
    // The peer can report success before the loop has run: the kernel completes a connect to a
    // listening local socket by itself and keeps it queued until it is accepted.
    EXPECT_EQ(peer.ReadLine(), "connected");
    ASSERT_TRUE(RunUntil([&] { return !events.seen.empty(); }));
    EXPECT_TRUE(IPCSocketIsConnected(socket));

    peer.Write("write hello\n");
    ASSERT_TRUE(RunUntil([&] { return events.received == "hello"; }));
    IPCSocketWrite(socket, Str(round));
    // The loop runs here until nothing is left to send, so that the peer's reply, read on the next
    // line, does not depend on bytes still queued in this process.
    ASSERT_TRUE(RunUntil([&] { return IPCSocketBytesLeftToSend(socket) == 0; }));
    EXPECT_EQ(peer.ReadLine(), std::string("got ") + round);

    peer.Write("close\n");
    EXPECT_EQ(peer.ReadLine(), "closed");
    ASSERT_TRUE(RunUntil([&] { return events.seen.size() == 2; }));
    EXPECT_THAT(events.seen, ElementsAre("Connected", "Error 102"));
    EXPECT_TRUE(IPCSocketEOF(socket));
    // The file has gone before the Close below, so its removal does not depend on the application
    // closing the socket.
    EXPECT_FALSE(Exists(path));
    IPCSocketClose(socket);
  }
  peer.Write("quit\n");
  EXPECT_EQ(peer.Wait(), 0);
}

// Binding to a name that exists fails whatever kind of file it is, hence 105. The Close after the
// failure must not remove a file that this socket did not create.
TEST_F(IPCSockets, ListenOnADocumentFailsAndLeavesItBe) {
  const std::string path = TemporaryPath("document.txt");
  WriteFile(path, "precious");
  Events events;
  const Object socket = NewIPCSocket(path, events);
  IPCSocketListen(socket);
  IPCSocketClose(socket);
  EXPECT_THAT(events.seen, ElementsAre("Error 105"));
  EXPECT_EQ(ReadFile(path), "precious");

  // On Linux a connect to an ordinary file is refused just as one to a dead server's socket file
  // is. The latter file gets removed, as a test below checks, so the removal has to tell the two
  // apart.
  IPCSocketConnect(socket);
  IPCSocketClose(socket);
  EXPECT_EQ(ReadFile(path), "precious");
}

// A program that finds the path taken, as a second instance that looks for the first one does,
// leaves the socket file of the server that took it.
TEST_F(IPCSockets, AListenThatFindsThePathTakenLeavesItsServerReachable) {
  const std::string path = TemporaryPath("taken");
  Events first;
  Events second;
  const Object server = NewIPCSocket(path, first);
  const Object latecomer = NewIPCSocket(path, second);
  IPCSocketListen(server);
  // The failure is reported inside the call, since the record is read without a pass of the loop.
  // The first server's record stays empty, as ExpectReachable needs.
  IPCSocketListen(latecomer);
  EXPECT_THAT(second.seen, ElementsAre("Error 105"));
  EXPECT_TRUE(Exists(path));
  ExpectReachable(path, first);
}

// The close that a Listen or Connect makes first removes the socket's own file, not the new one.
TEST_F(IPCSockets, ListenAgainWhileListeningStaysReachableAtThePath) {
  const std::string path = TemporaryPath("again");
  Events server;
  const Object listener = NewIPCSocket(path, server);
  IPCSocketListen(listener);
  IPCSocketListen(listener);
  // An empty record shows two things: the second Listen did not find its own old file in the way,
  // which would give 105, and closing the first listener was not reported as an error.
  EXPECT_THAT(server.seen, IsEmpty());
  EXPECT_TRUE(Exists(path));
  ExpectReachable(path, server);
  IPCSocketClose(listener);
}

// A server that serves one client at a time listens again as soon as it is done with the last.
TEST_F(IPCSockets, AServerThatListensAgainStaysReachableOnceItsLastClientNotices) {
  const std::string path = TemporaryPath("next");
  Events server;
  const Object listener = NewIPCSocket(path, server);
  IPCSocketListen(listener);
  Events client;
  const Object last = NewIPCSocket(path, client);
  IPCSocketConnect(last);
  ASSERT_TRUE(RunUntil([&] { return !server.seen.empty(); }));
  IPCSocketClose(listener);
  IPCSocketListen(listener);
  // Emptied only after the old connection was recorded, so that ExpectReachable sees the new one
  // alone. The client has yet to notice that its connection ended, and when it closes, the file at
  // the path already belongs to the new listener.
  server = {};
  ASSERT_TRUE(RunUntil([&] { return client.seen.size() == 2; }));
  EXPECT_THAT(client.seen, ElementsAre("Connected", "Error 102"));
  ExpectReachable(path, server);
}

TEST_F(IPCSockets, ConnectToAnotherPathWhileConnectedLeavesThatServerReachable) {
  const std::string first = TemporaryPath("first");
  const std::string second = TemporaryPath("second");
  Events firstServer;
  Events secondServer;
  Events client;
  const Object one = NewIPCSocket(first, firstServer);
  const Object two = NewIPCSocket(second, secondServer);
  IPCSocketListen(one);
  IPCSocketListen(two);
  const Object socket = NewIPCSocket(first, client);
  IPCSocketConnect(socket);
  ASSERT_TRUE(RunUntil([&] { return !client.seen.empty(); }));

  // The path changes while the connection to the first server is open. If the close inside Connect
  // removed the file named by the current path, it would take the second server's.
  IPCSocketPathSetter(socket, Str(second));
  IPCSocketConnect(socket);
  ASSERT_TRUE(RunUntil([&] { return client.seen.size() == 2; }));
  EXPECT_THAT(client.seen, ElementsAre("Connected", "Connected"));
  ASSERT_TRUE(RunUntil([&] { return !secondServer.seen.empty(); }));
  EXPECT_THAT(secondServer.seen, ElementsAre("Connected"));
  IPCSocketClose(socket);
}

// On Linux the address has 108 bytes for the path, one of them for the closing zero, so 107
// characters are the most that fit.
TEST_F(IPCSockets, WantsAPathOfLessThan108BytesWithoutAZeroByte) {
  Events events;
  const Object unnamed = NewIPCSocket("", events);
  IPCSocketConnect(unnamed);
  EXPECT_THAT(events.seen, ElementsAre("Error 106"));
  // The order of these lines matters: HadError is true until LastError is read and false
  // afterwards, although the number read is 0 and not the 106 of the event.
  EXPECT_TRUE(IPCSocketHadError(unnamed));
  EXPECT_EQ(IPCSocketLastErrorGetter(unnamed), 0);
  EXPECT_FALSE(IPCSocketHadError(unnamed));
  EXPECT_TRUE(IPCSocketEOF(unnamed));

  events = {};
  // With 120 characters in the name alone, the path is long enough to be cut at 108 wherever the
  // temporary directory is: exactly one too many.
  const Object lengthy = NewIPCSocket(TemporaryPath(std::string(120, 'x')).substr(0, 108), events);
  IPCSocketListen(lengthy);
  EXPECT_THAT(events.seen, ElementsAre("Error 106"));
  EXPECT_EQ(IPCSocketGetHandle(lengthy), -1);

  // The system would take the path only up to the zero byte.
  events = {};
  const std::string named = TemporaryPath("named");
  // The zero byte is added as a string of length one, because a plain literal would end at it and
  // "rest" would be lost.
  const Object zeroed = NewIPCSocket(named + std::string(1, '\0') + "rest", events);
  IPCSocketListen(zeroed);
  EXPECT_THAT(events.seen, ElementsAre("Error 106"));
  EXPECT_FALSE(Exists(named));
}

// The server still listens, and takes whoever comes once it has room.
TEST_F(IPCSockets, ReportsAConnectionThatAFullServerCouldNotTakeAndLeavesItsFile) {
  const std::string path = TemporaryPath("busy");
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {.sun_family = AF_UNIX, .sun_path = {}};
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 0), 0);
  // The server never accepts, so its backlog fills.
  std::vector<int> waiting;
  // The sockets do not block, so the connect that finds the queue full fails at once instead of
  // hanging. Trying until then avoids relying on how many connections a backlog of 0 admits.
  for (bool isFull = false; !isFull;) {
    waiting.push_back(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    isFull = connect(waiting.back(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
  }

  Events events;
  const Object socket = NewIPCSocket(path, events);
  IPCSocketConnect(socket);
  ASSERT_TRUE(RunUntil([&] { return !events.seen.empty(); }));
  EXPECT_THAT(events.seen, ElementsAre("Error 103"));
  EXPECT_FALSE(IPCSocketIsConnected(socket));
  IPCSocketClose(socket);
  // The error is the same 103 that a dead server's file gives, but here the file has to stay.
  EXPECT_TRUE(Exists(path));
  for (const int descriptor : waiting) close(descriptor);
  close(server);
}

// The file of a server that has gone goes too, so that the next server can listen there.
TEST_F(IPCSockets, AConnectThatNobodyListensForRemovesTheFileLeftThere) {
  const std::string path = TemporaryPath("left");
  const int gone = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {.sun_family = AF_UNIX, .sun_path = {}};
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(gone, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a bound descriptor does not remove its name, so the file stays behind with nobody
  // listening.
  close(gone);

  Events events;
  const Object socket = NewIPCSocket(path, events);
  IPCSocketConnect(socket);
  EXPECT_THAT(events.seen, ElementsAre("Error 103"));
  EXPECT_FALSE(Exists(path));
  events = {};
  IPCSocketListen(socket);
  EXPECT_THAT(events.seen, IsEmpty());
  // The same record serves as the server's, as this socket is now the one listening. It is still
  // empty, as the line above checked.
  ExpectReachable(path, events);
}

TEST_F(IPCSockets, HandlersMayCloseOrDropTheirOwnSocket) {
  for (const std::string event : {"Connected", "DataAvailable", "Error"}) {
    for (const bool drops : {false, true}) {
      SCOPED_TRACE(event + (drops ? " dropping" : " closing"));
      const std::string path = TemporaryPath("meddling");
      Events events;
      Object server = NewIPCSocket(path, events);
      Object client = New("IPCSocket");
      IPCSocketPathSetter(client, Str(path));
      int fired = 0;
      // Dropping releases the test's reference while the handler is still running, so whoever
      // called the handler has to keep the socket alive until it returns.
      const auto meddle = [&](RuntimeObject* self) {
        ++fired;
        IPCSocketClose(self);
        if (drops) client = nullptr;
      };
      if (event == "Error") {
        AddHandler(client, "Error", [&](RuntimeObject* self, RuntimeObject*) { meddle(self); });
      } else {
        AddHandler(client, event, meddle);
      }
      IPCSocketListen(server);
      IPCSocketConnect(client);
      ASSERT_TRUE(RunUntil([&] { return !events.seen.empty(); }));
      IPCSocketWrite(server, Str("data"));
      if (event == "Error") {
        // The data is let go before the server closes, so that the client's Error comes from a
        // connection that did its work.
        RunUntil([&] { return IPCSocketBytesLeftToSend(server) == 0; });
        IPCSocketClose(server);
      }
      EXPECT_TRUE(RunUntil([&] { return fired > 0; }));
      RunPendingEvents();
      // The events still pending have run by now, so a handler called again after its own Close
      // would show as 2.
      EXPECT_EQ(fired, 1);
      EXPECT_EQ(client == nullptr, drops);
      IPCSocketClose(server);
    }
  }
}

// Each handler of a pass hears of its event with nothing pending: what the socket stepped before
// raised is offered to the application first.
TEST_F(IPCSockets, StartEachHandlerOfAPassWithNothingPending) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<Object> leftPending;
  CollectUnhandledExceptions(leftPending);
  const std::string path = TemporaryPath("busy");
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {.sun_family = AF_UNIX};
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 2), 0);

  std::vector<std::string> heard;
  std::vector<Object> clients;
  std::vector<int> peers;
  for (const std::string name : {"first", "second"}) {
    Object client = New("IPCSocket");
    IPCSocketPathSetter(client, Str(path));
    AddHandler(client, "DataAvailable", [&heard, name](RuntimeObject*) {
      // Each handler notes whether an exception was pending as it began and then raises its own,
      // which puts the next handler to the same test.
      heard.push_back(name + (RuntimeGetCurrentException() ? " with one pending" : ""));
      RaiseIOException(name);
    });
    IPCSocketConnect(client);
    ASSERT_TRUE(IPCSocketIsConnected(client));
    peers.push_back(accept(listener, nullptr, nullptr));
    ASSERT_GE(peers.back(), 0);
    clients.push_back(std::move(client));
  }
  // Bytes for both wait before the pass, which steps the socket that connected last first.
  for (const int peer : peers) ASSERT_EQ(write(peer, "x", 1), 1);
  // Polling the descriptors waits for the bytes without turning the loop, so both sockets are
  // ready when the one pass begins.
  for (const Object& client : clients) {
    pollfd arrived = {static_cast<int>(IPCSocketGetHandle(client)), POLLIN, 0};
    ASSERT_EQ(poll(&arrived, 1, -1), 1);
  }
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 2; }));
  EXPECT_THAT(heard, ElementsAre("second", "first"));
  EXPECT_THAT(offered, ElementsAre("second"));
  // The second client's exception was offered between the handlers. The first client's had no
  // handler after it, so it is the one left at the end.
  ASSERT_EQ(leftPending.size(), 1);
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(leftPending[0])), "first");
  for (const Object& client : clients) IPCSocketClose(client);
  for (const int peer : peers) close(peer);
  close(listener);
  unlink(path.c_str());
}

TEST_F(IPCSockets, ReportWhatTheyWereNotGivenAndAnswerNeutrally) {
  EXPECT_EQ(IPCSocketGetHandle(nullptr), -1);
  EXPECT_EQ(IPCSocketBytesAvailable(nullptr), 0);
  EXPECT_EQ(IPCSocketBytesLeftToSend(nullptr), 0);
  EXPECT_FALSE(IPCSocketIsConnected(nullptr));
  EXPECT_EQ(IPCSocketLastErrorGetter(nullptr), 0);
  // One failed check for each call above, in the order of the calls, so a call added or moved
  // changes this list.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("obj", "obj", "obj", "ctl", "ctl"));
}

}  // namespace
}  // namespace test
