/*
 * Sends UDP datagrams between sockets on the local machine, and to helper processes, and checks
 * what arrives, from which sender, and which error numbers a refused call leaves behind. A test
 * binds its sockets first, since the destination is built from the port that the receiver reports
 * after binding. Arrivals need the event loop: a handler collects them while RunUntil turns it.
 * Errors are checked straight after the failing call, with no turn of the loop between. Tests that
 * need multicast, broadcast or name lookup use a second fixture, which enters a private network
 * before the application starts.
 */
#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/network_peers.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"
#include "vell/exception.h"
#include "vell/network.h"
#include "vell/socket.h"

namespace test {
namespace {

// The defaulted comparison covers data, address and port together, so one ElementsAre checks the
// content, the sender and the order of arrival at once.
struct Received {
  std::string data;
  std::string sender;
  int64_t port;
  bool operator==(const Received&) const = default;
};

// Both handlers capture this, so a Listener must stay where it was constructed: a copy's socket
// would still report into the first object's vectors.
struct Listener {
  Object socket = New("UDPSocket");
  std::vector<Received> received;
  std::vector<int64_t> errors;

  Listener() {
    AddHandler(socket, "DataAvailable", [this](RuntimeObject* self) {
      // Takes one datagram for each event. The tests that count received entries rely on this
      // emptying the queue as fast as events come.
      const Object datagram = Own(UDPReadDatagram(self, nullptr));
      received.push_back({Take(DatagramDataGetter(datagram)), Take(DatagramAddressGetter(datagram)),
                          DatagramPortGetter(datagram)});
    });
    AddHandler(socket, "Error", [this](RuntimeObject*, RuntimeObject* error) {
      errors.push_back(RuntimeExceptionErrorNumberGetter(error));
    });
  }

  // With no port set beforehand the system picks a free one, and the getter then gives that
  // number. A failed bind is not visible in the result, only in errors and UDPSocketIsBound.
  int64_t Bind() {
    UDPSocketBind(socket);
    return SocketPortGetter(socket);
  }
};

Object NewDatagram(std::string_view address, std::string_view data, int64_t port = 0) {
  Object datagram = New("Datagram");
  DatagramAddressSetter(datagram, Str(address));
  DatagramDataSetter(datagram, Str(data));
  DatagramPortSetter(datagram, port);
  return datagram;
}

using Datagrams = ApplicationTest;

TEST_F(Datagrams, TwoSocketsExchangeThemAnEmptyOneAmongThem) {
  Listener first;
  Listener second;
  const int64_t firstPort = first.Bind();
  const int64_t secondPort = second.Bind();
  ASSERT_TRUE(UDPSocketIsBound(first.socket));
  ASSERT_GT(secondPort, 0);

  // The port can be named in three ways, each used once here: in the address text, in the
  // datagram, and by the socket's own port property when the text has none.
  UDPSocketWrite(first.socket, Str("127.0.0.1:" + std::to_string(secondPort)), Str("one"));
  UDPSocketWriteDatagram(first.socket, NewDatagram("127.0.0.1", "", secondPort));
  // On a bound socket this changes only where later writes go. The third datagram still arrives
  // from firstPort.
  SocketPortSetter(first.socket, 0, secondPort);
  UDPSocketWrite(first.socket, Str("127.0.0.1"), Str("three"));
  EXPECT_EQ(UDPSocketPacketsLeftToSend(first.socket), 0);
  ASSERT_TRUE(RunUntil([&] { return second.received.size() == 3; }));
  EXPECT_THAT(second.received, ElementsAre(Received{"one", "127.0.0.1", firstPort},
                                           Received{"", "127.0.0.1", firstPort},
                                           Received{"three", "127.0.0.1", firstPort}));

  UDPSocketWriteDatagram(second.socket, NewDatagram("127.0.0.1", "back", firstPort));
  ASSERT_TRUE(RunUntil([&] { return first.received.size() == 1; }));
  EXPECT_EQ(first.received[0].data, "back");
  // The handler has already taken the only datagram, and reading an empty queue gives null.
  EXPECT_EQ(UDPReadDatagram(first.socket, nullptr), nullptr);
  EXPECT_EQ(Take(UDPSocketGetBroadcast(first.socket)), "255.255.255.255");
  EXPECT_THAT(first.errors, IsEmpty());
}

TEST_F(Datagrams, ArriveOneAPollStepAndWhole) {
  const Object receiver = New("UDPSocket");
  std::vector<int64_t> waitingAtEachEvent;
  // This handler counts and reads nothing, so the queue grows from event to event. Counts of 1 and
  // then 2 show that each event followed the arrival of a single datagram; taking both in before
  // the first event would make that first count 2.
  AddHandler(receiver, "DataAvailable", [&](RuntimeObject* self) {
    waitingAtEachEvent.push_back(PacketsAvailableGetter(self));
  });
  UDPSocketBind(receiver);
  const std::string destination = "127.0.0.1:" + std::to_string(SocketPortGetter(receiver));
  Listener sender;
  sender.Bind();
  // Near the top of what fits: a UDP payload over IPv4 ends at 65535 - 20 - 8 = 65507 bytes.
  const std::string large = PeerPattern(65000);
  UDPSocketWrite(sender.socket, Str(destination), Str(large, kNoEncoding));
  UDPSocketWrite(sender.socket, Str(destination), Str("small"));

  ASSERT_TRUE(RunUntil([&] { return waitingAtEachEvent.size() == 2; }));
  EXPECT_THAT(waitingAtEachEvent, ElementsAre(1, 2));
  const Object first = Own(UDPReadDatagram(receiver, nullptr));
  // Compared as a bool, so that a mismatch does not print 65000 bytes.
  EXPECT_TRUE(Take(DatagramDataGetter(first)) == large);
  const Object second = Own(UDPReadDatagram(receiver, nullptr));
  EXPECT_EQ(Take(DatagramDataGetter(second)), "small");
  EXPECT_EQ(UDPReadDatagram(receiver, nullptr), nullptr);
  EXPECT_THAT(sender.errors, IsEmpty());
}

// The bytes are in the encoding given, but the sender's address is text of the socket's own.
TEST_F(Datagrams, LabelTheirDataButNotTheirSendersAddressWithTheEncodingGiven) {
  const Object receiver = New("UDPSocket");
  UDPSocketBind(receiver);
  Listener sender;
  sender.Bind();
  const Labelled text = In(kUTF16LE, "hi");
  UDPSocketWrite(sender.socket, Str("127.0.0.1:" + std::to_string(SocketPortGetter(receiver))),
                 text.Make());
  // With no DataAvailable handler the datagram simply waits in the queue, which leaves the read,
  // and the encoding passed to it, to the test.
  ASSERT_TRUE(RunUntil([&] { return PacketsAvailableGetter(receiver) == 1; }));
  const Object datagram = Own(UDPReadDatagram(receiver, Own(GetEncodingObjectFromCode(kUTF16LE))));
  EXPECT_EQ(TakeLabelled(DatagramDataGetter(datagram)), text);
  EXPECT_EQ(TakeLabelled(DatagramAddressGetter(datagram)), (Labelled{"127.0.0.1", kASCII}));
}

// The error leaves the descriptor bound to its port, and the socket refuses what needs it bound.
TEST_F(Datagrams, AnErrorUnbindsTheSocketUntilItBindsAgain) {
  Listener socket;
  const int64_t port = socket.Bind();
  const std::string self = "127.0.0.1:" + std::to_string(port);
  // 70000 bytes exceed the 65507 that one datagram can carry, so the system refuses the send with
  // EMSGSIZE.
  UDPSocketWrite(socket.socket, Str(self), Str(std::string(70000, 'x')));
  EXPECT_THAT(socket.errors, ElementsAre(EMSGSIZE));
  EXPECT_EQ(socketLastErrorCode(socket.socket), EMSGSIZE);
  EXPECT_FALSE(UDPSocketIsBound(socket.socket));
  EXPECT_EQ(SocketPortGetter(socket.socket), port);

  // Here both options report an error, unlike on a socket that has never been bound, where they
  // are stored in silence. With the write after them that makes three times 106.
  UDPSocketSetLoopback(socket.socket, 0, false);
  UDPSocketRouterHops(socket.socket, 0, 3);
  UDPSocketWrite(socket.socket, Str(self), Str("lost"));
  EXPECT_THAT(socket.errors, ElementsAre(EMSGSIZE, 106, 106, 106));

  socket.Bind();
  UDPSocketWrite(socket.socket, Str("127.0.0.1:" + std::to_string(SocketPortGetter(socket.socket))),
                 Str("found"));
  ASSERT_TRUE(RunUntil([&] { return socket.received.size() == 1; }));
  EXPECT_EQ(socket.received[0].data, "found");
  EXPECT_EQ(socket.errors.size(), 4);

  Listener second;
  // Set before Bind, the port is a request for exactly that number. The first socket still holds
  // it, so the bind fails with 105.
  SocketPortSetter(second.socket, 0, SocketPortGetter(socket.socket));
  second.Bind();
  EXPECT_THAT(second.errors, ElementsAre(105));
  EXPECT_EQ(socketLastErrorCode(second.socket), 105);
  EXPECT_FALSE(UDPSocketIsBound(second.socket));
  socketClose(socket.socket);
  EXPECT_EQ(SocketPortGetter(socket.socket), 0);
}

// A port takes 16 bits: the system would be given the low ones alone, and so another port, here
// the listener's own.
TEST_F(Datagrams, RefuseAPortBeyondSixteenBits) {
  Listener listener;
  const int64_t port = listener.Bind();
  Listener sender;
  const int64_t senderPort = sender.Bind();
  // With a port of 40000 these are 105536 and -25536, and the low 16 bits of both are 40000 again.
  // A send that cut the number short would therefore reach the listener and show up in its
  // received list.
  const std::string beyond = std::to_string(port + 65536);
  const std::string below = std::to_string(port - 65536);
  UDPSocketWrite(sender.socket, Str("127.0.0.1:" + beyond), Str("by text"));
  UDPSocketWrite(sender.socket, Str("127.0.0.1:" + below), Str("by negative text"));
  UDPSocketWriteDatagram(sender.socket, NewDatagram("127.0.0.1", "by datagram", port + 65536));
  UDPSocketWriteDatagram(sender.socket, NewDatagram("127.0.0.1", "by negative", port - 65536));
  SocketPortSetter(sender.socket, 0, port + 65536);
  UDPSocketWrite(sender.socket, Str("127.0.0.1"), Str("by socket"));
  EXPECT_THAT(sender.errors, ElementsAre(107, 107, 107, 107, 107));
  EXPECT_EQ(socketLastErrorCode(sender.socket), 107);
  // Nothing was sent, and the socket, which did not fail, still sends.
  EXPECT_TRUE(UDPSocketIsBound(sender.socket));
  // The port in the text wins over the socket's own, which is still out of range from the step
  // before.
  UDPSocketWrite(sender.socket, Str("127.0.0.1:" + std::to_string(port)), Str("in range"));
  ASSERT_TRUE(RunUntil([&] { return !listener.received.empty(); }));
  // Gives any wrongly sent datagram its chance to arrive before the list is compared.
  RunPendingEvents();
  EXPECT_THAT(listener.received, ElementsAre(Received{"in range", "127.0.0.1", senderPort}));

  // The low 16 bits of both values are 0, which asks the system for any free port, so a shortened
  // number would bind without complaint.
  for (const int64_t bound : {int64_t{65536}, int64_t{-65536}}) {
    SCOPED_TRACE(bound);
    const Object socket = New("UDPSocket");
    std::vector<std::string> messages;
    AddHandler(socket, "Error", [&](RuntimeObject*, RuntimeObject* error) {
      messages.push_back(Take(RuntimeExceptionMessageGetter(error)));
    });
    SocketPortSetter(socket, 0, bound);
    UDPSocketBind(socket);
    EXPECT_THAT(messages, ElementsAre("Invalid port"));
    EXPECT_EQ(socketLastErrorCode(socket), 107);
    EXPECT_FALSE(UDPSocketIsBound(socket));
    EXPECT_EQ(SocketGetHandle(socket), -1);
    // The refused value stays in the property; it is neither reset nor replaced.
    EXPECT_EQ(SocketPortGetter(socket), bound);
  }
}

TEST_F(Datagrams, ANilDatagramOrSocketSendsNothing) {
  Listener socket;
  socket.Bind();
  UDPSocketWriteDatagram(socket.socket, nullptr);
  UDPSocketWriteDatagram(nullptr, NewDatagram("127.0.0.1", "lost", 9));
  EXPECT_THAT(socket.errors, IsEmpty());
  EXPECT_TRUE(UDPSocketIsBound(socket.socket));
}

// Writing and joining a group each report 106 at once, while the options add no error and the hop
// count can be read back.
TEST_F(Datagrams, AnUnboundSocketSendsNothing) {
  Listener unbound;
  UDPSocketWrite(unbound.socket, Str("127.0.0.1:9"), Str("lost"));
  EXPECT_THAT(unbound.errors, ElementsAre(106));
  EXPECT_FALSE(SocketJoinMulticastGroup(unbound.socket, Str("239.1.2.3")));
  EXPECT_THAT(unbound.errors, ElementsAre(106, 106));
  // Options wait for a Bind.
  UDPSocketRouterHops(unbound.socket, 0, 4);
  UDPSocketSetLoopback(unbound.socket, 0, false);
  EXPECT_THAT(unbound.errors, ElementsAre(106, 106));
  EXPECT_EQ(UDPSocketRouterHopsGetter(unbound.socket), 4);
}

TEST_F(Datagrams, EchoEachOfThemThroughAPeer) {
  ChildProcess echo(Peer({"datagram-echo"}));
  Listener socket;
  socket.Bind();
  // The peer's first line of output is the port it listens on.
  SocketPortSetter(socket.socket, 0, std::stoll(echo.ReadLine()));
  for (const char* data : {"a", "", "ccc"})
    UDPSocketWrite(socket.socket, Str("127.0.0.1"), Str(data));
  ASSERT_TRUE(RunUntil([&] { return socket.received.size() == 3; }));
  // The commas make the empty datagram visible: it is the nothing between them.
  EXPECT_EQ(socket.received[0].data + "," + socket.received[1].data + "," + socket.received[2].data,
            "a,,ccc");
}

// Runs six cases, three events each with a handler that closes and one that also drops.
TEST_F(Datagrams, HandlersMayCloseOrDropTheirOwnSocket) {
  for (const std::string event : {"DataAvailable", "Error", "SendComplete"}) {
    for (const bool drops : {false, true}) {
      SCOPED_TRACE(event + (drops ? " dropping" : " closing"));
      Object socket = New("UDPSocket");
      int fired = 0;
      const auto meddle = [&](RuntimeObject* self) {
        ++fired;
        socketClose(self);
        // Releases the test's own reference while the socket is still inside its event, so
        // whatever raises the event has to keep the socket alive until the handler returns.
        if (drops) socket = nullptr;
      };
      if (event == "DataAvailable") AddHandler(socket, "DataAvailable", meddle);
      if (event == "Error") {
        AddHandler(socket, "Error", [&](RuntimeObject* self, RuntimeObject*) { meddle(self); });
      }
      if (event == "SendComplete") {
        AddHandler(socket, "SendComplete", [&](RuntimeObject* self, bool) { meddle(self); });
      }
      // Unbound, the write fails; bound, it reaches the socket itself.
      if (event != "Error") UDPSocketBind(socket);
      const std::string self = "127.0.0.1:" + std::to_string(SocketPortGetter(socket));
      UDPSocketWrite(socket, Str(self), Str("to myself"));
      // For Error the handler has already run inside the write, so this returns without waiting
      // for anything new.
      EXPECT_TRUE(RunUntil([&] { return fired > 0; }));
      RunPendingEvents();
      // A closed socket must stay silent, even if more was due to it when the handler ran.
      EXPECT_EQ(fired, 1);
      EXPECT_EQ(socket == nullptr, drops);
    }
  }
}

// Multicast, broadcast and names that do not resolve stay inside a network of the test's own.
class PrivateDatagrams : public ApplicationTest {
 protected:
  void SetUp() override {
    EnterPrivateNetwork("127.0.0.1 localhost\n");
    // A fatal assertion in a helper returns only from that helper, so the failure has to be asked
    // for here; otherwise the application would start outside the private network.
    if (!HasFatalFailure()) ApplicationTest::SetUp();
  }
};

TEST_F(PrivateDatagrams, ReachAMulticastGroupAndTheBroadcastAddress) {
  Listener member;
  const int64_t port = member.Bind();
  ASSERT_TRUE(SocketJoinMulticastGroup(member.socket, Str("239.1.2.3")));
  Listener sender;
  sender.Bind();
  SocketPortSetter(sender.socket, 0, port);
  UDPSocketWrite(sender.socket, Str("239.1.2.3"), Str("to the group"));
  // Waiting for the first datagram before sending the second fixes the order that the checks below
  // index by.
  ASSERT_TRUE(RunUntil([&] { return member.received.size() == 1; }));
  UDPSocketWrite(sender.socket, Str("127.255.255.255"), Str("to everyone"));
  ASSERT_TRUE(RunUntil([&] { return member.received.size() == 2; }));
  EXPECT_EQ(member.received[0].data, "to the group");
  EXPECT_EQ(member.received[1].data, "to everyone");
  SocketLeaveMulticastGroup(member.socket, Str("239.1.2.3"));
  EXPECT_THAT(member.errors, IsEmpty());
  EXPECT_THAT(sender.errors, IsEmpty());
}

// The system would read the group only up to a zero byte or a space, and so join another.
TEST_F(PrivateDatagrams, AGroupThatIsNoAddressIsNotJoined) {
  // The explicit length carries the zero byte into the string; built from the literal alone, it
  // would end there and be a valid group.
  for (const std::string& group :
       {std::string("group"), std::string("239.1.2.3\0.test", 14), std::string("239.1.2.3 x")}) {
    Listener member;
    member.Bind();
    EXPECT_FALSE(SocketJoinMulticastGroup(member.socket, Str(group)));
    EXPECT_THAT(member.errors, ElementsAre(EINVAL));
  }
}

TEST_F(PrivateDatagrams, ADestinationThatDoesNotResolveIsError103) {
  Listener socket;
  socket.Bind();
  UDPSocketWrite(socket.socket, Str("nowhere.test:9"), Str("lost"));
  // The system would read the host only up to the zero byte.
  UDPSocketWrite(socket.socket, Str(std::string("127.0.0.1\0.test:9", 17)), Str("lost"));
  EXPECT_THAT(socket.errors, ElementsAre(103, 103));
  // A name that fails to resolve leaves the socket bound, unlike the oversized write that ends in
  // EMSGSIZE.
  EXPECT_TRUE(UDPSocketIsBound(socket.socket));
}

// One hardware address in three spellings, with colons, with dashes and a shortened first group,
// and with no separators, must give the same packet.
TEST_F(PrivateDatagrams, WakeOnLANDeliversItsPacketToAListener) {
  const char* const spellings[] = {"00:1A:2B:3C:4D:5E", "0-1a-2b-3c-4d-5e", "001A2B3C4D5E"};
  ChildProcess listener(Peer({"datagram-listen", "9", std::to_string(std::size(spellings))}));
  // A datagram sent before the peer has its port open would be lost, and the ReadLine below would
  // wait for it in vain.
  ASSERT_EQ(listener.ReadLine(), "ready");
  const Object network = Own(SystemGetNetwork(nullptr));
  std::string packet = "ffffffffffff";
  // The packet is six ff bytes and then the address sixteen times: 6 + 16 * 6 = 102 bytes, or 204
  // hex digits.
  for (int repeat = 0; repeat < 16; ++repeat) packet += "001a2b3c4d5e";
  for (const char* hardwareAddress : spellings) {
    NetworkWakeOnLAN(network, Str("127.255.255.255"), Str(hardwareAddress));
    const std::string line = listener.ReadLine();
    // Compares what follows the first space. Without a space, find gives npos, and adding 1 wraps
    // to 0, so the whole line is compared.
    EXPECT_EQ(line.substr(line.find(' ') + 1), packet) << hardwareAddress;
  }
  EXPECT_EQ(packet.size(), 2 * 102);
}

}  // namespace
}  // namespace test
