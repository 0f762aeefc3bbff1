// Peers for the socket tests, in other processes, and a network of a test's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/process.h"

namespace test {

// A Python peer. Each kind prints a line when it is ready and one when it is done:
//   "echo-client PORT SIZE"    connects, sends SIZE bytes of a pattern while it reads, and prints
//                              "ok" once the same bytes came back, else "wrong";
//   "stalled-client PORT SIZE" the same, but reads nothing before a line on its input;
//   "send-and-close PORT TEXT" connects, sends the text and closes;
//   "connect PORT"             connects, prints "connected", and then "closed" when the other
//                              side ends the connection;
//   "echo-server"              prints its port, and echoes every connection;
//   "sink-server SIZE"         prints its port, reads SIZE bytes from one connection, and prints
//                              their count;
//   "source-server SIZE"       prints its port, and sends SIZE bytes to one connection;
//   "datagram-echo"            prints its port, and echoes every datagram;
//   "datagram-listen PORT COUNT [GROUP]"
//                              binds the port (joining the multicast group), prints "ready", and
//                              prints each of COUNT datagrams that arrive as "PORT HEX".
// Started as ChildProcess(Peer({...})), it ends with the test at the latest.
Command Peer(const Command& arguments);

// The pattern that the clients send: byte i is i % 251.
std::string PeerPattern(size_t size);

// A stream socket of the test's own that listens on a port of loopback that the system chose, for
// a peer that a thread of the test plays.
class LoopbackListener {
 public:
  LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener();

  uint16_t Port() const { return mPort; }
  // The next connection, and the port of its other end; -1 when there is none.
  int Accept(uint16_t* peerPort = nullptr) const;

 private:
  int mDescriptor;
  uint16_t mPort = 0;
};

// A blocking connection to the port of loopback; -1 when it fails.
int ConnectToLoopback(uint16_t port);

// Moves this process into a network and a mount namespace of its own, for good: loopback only,
// up and with multicast on, with a route for every multicast group; the given hosts file, and a
// resolver that asks a name server on loopback, where none listens, so a name that is not in the
// file fails at once; and a folder of its own for the X server's compiled keyboard maps. Call it
// before the display starts, so that everything runs inside.
void EnterPrivateNetwork(std::string_view hosts);

// Runs ip(8) with the arguments, in this process's network; the test fails if it does.
void RunIp(const Command& arguments);

}  // namespace test
