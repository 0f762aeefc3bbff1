/*
 * Checks the listing of network interfaces, name look-ups and the way TCP, UDP and server sockets
 * use the interface they were given. The fixture first enters a private network with its own hosts
 * file and then adds addresses to it, so exact addresses, list positions and fixed port numbers
 * can be expected. Connections are driven by turning the loop with RunUntil, while look-ups and
 * failed connects answer within the call and are checked at once.
 */
#include "vell/network.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/network_peers.h"
#include "vell/exception.h"
#include "vell/socket.h"

namespace test {
namespace {

constexpr char kHosts[] =
    "127.0.0.1 localhost\n"
    "127.0.0.5 canonical.test alias.test\n"
    "::1 six.test\n"
    "::1 both.test\n"
    "127.0.0.6 both.test\n";

// Look-ups and interfaces of a network of the test's own: loopback with a second address, and a
// pair of virtual Ethernet interfaces, one with two addresses of its own.
class Network : public ApplicationTest {
 protected:
  void SetUp() override {
    // The private network has to come first, as the commands below would otherwise change the
    // machine's own interfaces. The base set-up follows only if none of these steps failed
    // fatally.
    EnterPrivateNetwork(kHosts);
    RunIp({"address", "add", "127.0.0.2/8", "dev", "lo"});
    RunIp({"link", "add", "v0", "address", "02:00:00:00:00:01", "type", "veth", "peer", "name",
           "v1"});
    RunIp({"address", "add", "127.1.0.1/16", "broadcast", "+", "dev", "v0"});
    RunIp({"address", "add", "127.1.0.2/16", "broadcast", "+", "dev", "v0"});
    if (!HasFatalFailure()) ApplicationTest::SetUp();
  }

  const Object network = Own(SystemGetNetwork(nullptr));
};

struct Interface {
  std::string name;
  std::string address;
  std::string mask;
  std::string hardwareAddress;
  bool operator==(const Interface&) const = default;
};

// Returns one entry for each address and not for each device, so v0 with two addresses appears
// twice. Each entry also checks that the GUID name is the same as the plain name.
std::vector<Interface> ListInterfaces() {
  std::vector<Interface> interfaces;
  for (int64_t index = 0; index < SystemGetNetworkInterfaceCount(nullptr); ++index) {
    const Object found = Own(GetNetworkInterfaceObject(nullptr, index));
    EXPECT_EQ(Take(NetworkInterface_GetGUIDName(found)), Take(NetworkInterface_GetName(found)));
    interfaces.push_back({Take(NetworkInterface_GetName(found)), Take(SystemGetIPAddress(found)),
                          Take(SystemGetSubnetMask(found)), Take(SystemGetMACAddress(found))});
  }
  return interfaces;
}

TEST_F(Network, ListsEveryIPv4AddressButTheLoopbackOne) {
  EXPECT_THAT(ListInterfaces(),
              ElementsAre(Interface{"lo", "127.0.0.2", "255.0.0.0", ""},
                          Interface{"v0", "127.1.0.1", "255.255.0.0", "02:00:00:00:00:01"},
                          Interface{"v0", "127.1.0.2", "255.255.0.0", "02:00:00:00:00:01"}));
  // The list has three entries, so 3 is the first index beyond it. Both bad indexes answer null
  // and raise, and each exception is taken before the next call.
  EXPECT_EQ(GetNetworkInterfaceObject(nullptr, 3), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(GetNetworkInterfaceObject(nullptr, -1), nullptr);
  EXPECT_RAISED("OutOfBoundsException");

  // Loopback answers the same object each time, as the next lines check, so an interface object
  // may outlive the test.
  AllowSurvivors("NetworkInterface");
  const Object loopback = Own(NetworkInterface_Loopback());
  EXPECT_EQ(Own(NetworkInterface_Loopback()), loopback);
  EXPECT_EQ(Take(SystemGetIPAddress(loopback)), "127.0.0.1");
  EXPECT_EQ(Take(SystemGetSubnetMask(loopback)), "255.0.0.0");
  EXPECT_EQ(Take(NetworkInterface_GetName(loopback)), "");
}

TEST_F(Network, SocketsUseTheAddressesOfTheirInterface) {
  const Object second = Own(GetNetworkInterfaceObject(nullptr, 0));
  const Object virtualOne = Own(GetNetworkInterfaceObject(nullptr, 1));

  const Object listener = New("TCPSocket");
  SocketListen(listener);
  const Object client = New("TCPSocket");
  SocketCoreNetworkInterfaceSetter(client, second);
  TCPSocketAddressSetter(client, Str("127.0.0.1"));
  SocketPortSetter(client, 0, SocketPortGetter(listener));
  SocketConnect(client);
  ASSERT_TRUE(RunUntil([&] { return SocketIsConnected(listener); }));
  EXPECT_EQ(Take(socketRemoteAddressGetter(listener)), "127.0.0.2");
  EXPECT_EQ(Take(socketLocalAddressGetter(client)), "127.0.0.2");
  EXPECT_EQ(Own(SocketCoreNetworkInterfaceGetter(client)), second);
  EXPECT_EQ(Take(socketLocalAddressGetter(listener)), "127.0.0.2");
  socketClose(client);
  socketClose(listener);

  const Object datagrams = New("UDPSocket");
  SocketCoreNetworkInterfaceSetter(datagrams, virtualOne);
  EXPECT_EQ(Take(UDPSocketGetBroadcast(datagrams)), "127.1.255.255");
  SocketCoreNetworkInterfaceSetter(datagrams, second);
  // The address on lo was added without a broadcast address, and that reads as zeros.
  EXPECT_EQ(Take(UDPSocketGetBroadcast(datagrams)), "0.0.0.0");
}

// An interface that the application made itself has no address: the sockets given it bind to the
// port asked for on every interface, as they would without one, and join a group on any.
TEST_F(Network, SocketsGivenAnInterfaceWithoutAnAddressBindToThePortAskedForOnAny) {
  const Object blank = New("NetworkInterface");
  const Object server = New("ServerSocket");
  ServerSocketNetworkInterfaceSetter(server, blank);
  ServerSocketPortSetter(server, 0, 4242);
  ServerSocketListen(server);
  EXPECT_EQ(ServerSocketPortGetter(server), 4242);
  // Reaching the port through loopback shows that the server was bound to every interface, and not
  // to nothing because the address was missing.
  const int client = ConnectToLoopback(4242);
  EXPECT_GE(client, 0);
  close(client);
  ServerSocketClose(server);

  const Object listener = New("TCPSocket");
  SocketCoreNetworkInterfaceSetter(listener, blank);
  SocketPortSetter(listener, 0, 4243);
  SocketListen(listener);
  EXPECT_EQ(SocketPortGetter(listener), 4243);
  socketClose(listener);

  const Object datagrams = New("UDPSocket");
  SocketCoreNetworkInterfaceSetter(datagrams, blank);
  SocketPortSetter(datagrams, 0, 4244);
  UDPSocketBind(datagrams);
  EXPECT_EQ(SocketPortGetter(datagrams), 4244);
  EXPECT_TRUE(SocketJoinMulticastGroup(datagrams, Str("239.1.2.3")));
  EXPECT_EQ(socketLastErrorCode(datagrams), 0);
  socketClose(datagrams);
}

TEST_F(Network, LooksUpNamesInTheHostsFile) {
  const auto lookUp = [&](const char* host) {
    return Take(NetworkLookupIPAddress(network, Str(host)));
  };
  EXPECT_EQ(lookUp("alias.test"), "127.0.0.5");
  EXPECT_EQ(lookUp("127.0.0.9"), "127.0.0.9");
  EXPECT_EQ(lookUp("six.test"), "::1");
  // The IPv6 line stands first in the hosts file, yet the IPv4 address is the answer. Only a name
  // without one, such as six.test, gives an IPv6 address.
  EXPECT_EQ(lookUp("both.test"), "127.0.0.6");
  EXPECT_EQ(lookUp("nowhere.test"), "");
  EXPECT_EQ(lookUp(""), "");
  // The length is given because the literal would otherwise end at its zero byte: 10 characters,
  // the zero and 5 more make 16. A look-up that stopped at the zero would answer 127.0.0.5.
  EXPECT_EQ(Take(NetworkLookupIPAddress(network, Str(std::string_view("alias.test\0.evil", 16)))),
            "");

  const auto canonical = [&](const char* host) {
    return Take(NetworkLookupDNSAddress(network, Str(host)));
  };
  EXPECT_EQ(canonical("alias.test"), "canonical.test");
  EXPECT_EQ(canonical("canonical.test"), "canonical.test");
  EXPECT_EQ(canonical("nowhere.test"), "");
  EXPECT_EQ(Take(NetworkLookupDNSAddress(network, Str(std::string_view("alias.test\0.evil", 16)))),
            "");
}

// A dotted address may be followed by white space, but by nothing else: the system would read
// "127.0.0.1 other.test" only up to the space, and so reach the host that it starts with.
TEST_F(Network, SocketsReachOnlyAHostThatTheWholeAddressNames) {
  const LoopbackListener server;
  for (const auto& [address, reaches] : {std::pair{"127.0.0.1 other.test", false},
                                         {"127.0.0.1\tlocalhost", false},
                                         {"127.0.0.1\n", true}}) {
    SCOPED_TRACE(address);
    const Object client = New("TCPSocket");
    TCPSocketAddressSetter(client, Str(address));
    SocketPortSetter(client, 0, server.Port());
    std::vector<int64_t> errors;
    AddHandler(client, "Error", [&](RuntimeObject*, RuntimeObject* error) {
      errors.push_back(RuntimeExceptionErrorNumberGetter(error));
    });
    SocketConnect(client);
    if (reaches) {
      EXPECT_TRUE(RunUntil([&] { return SocketIsConnected(client); }));
      socketClose(client);
      // Only the case that reaches the server leaves a connection to accept. In the others the
      // error was already raised inside SocketConnect.
      close(server.Accept());
    } else {
      EXPECT_THAT(errors, ElementsAre(103));
      EXPECT_EQ(SocketGetHandle(client), -1);
    }
  }

  const Object receiver = New("UDPSocket");
  UDPSocketBind(receiver);
  const std::string port = std::to_string(SocketPortGetter(receiver));
  const Object sender = New("UDPSocket");
  std::vector<int64_t> errors;
  AddHandler(sender, "Error", [&](RuntimeObject*, RuntimeObject* error) {
    errors.push_back(RuntimeExceptionErrorNumberGetter(error));
  });
  UDPSocketBind(sender);
  // The stray datagram is sent first, so if it had gone out it would be the first one read. The
  // receiver gets "named" and then nothing.
  UDPSocketWrite(sender, Str("127.0.0.1 other.test:" + port), Str("astray"));
  UDPSocketWrite(sender, Str("127.0.0.1:" + port), Str("named"));
  EXPECT_THAT(errors, ElementsAre(103));
  ASSERT_TRUE(RunUntil([&] { return PacketsAvailableGetter(receiver) > 0; }));
  const Object datagram = Own(UDPReadDatagram(receiver, nullptr));
  EXPECT_EQ(Take(DatagramDataGetter(datagram)), "named");
  EXPECT_EQ(UDPReadDatagram(receiver, nullptr), nullptr);
}

TEST_F(Network, IsSafeToConnectWhileItsHostResolves) {
  // The host is read from the environment at each call, since the answer changes between two calls
  // on one object. The variable belongs to the whole process, so it is removed at the end.
  setenv("VELL_REACHABILITY_HOST", "localhost", true);
  EXPECT_TRUE(NetworkSafeToConnect(network));
  setenv("VELL_REACHABILITY_HOST", "nowhere.test", true);
  EXPECT_FALSE(NetworkSafeToConnect(network));
  unsetenv("VELL_REACHABILITY_HOST");
}

}  // namespace
}  // namespace test
