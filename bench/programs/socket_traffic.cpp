// Moves bytes between a socket and a peer on a thread of its own, and prints the seconds that the
// work took. "vell WORK" does it with the library's sockets in a running main loop, "bare WORK"
// with a loop of poll(2) and the system's calls alone. WORK is one of:
//   round-trips COUNT         a small message to an echo peer and back, COUNT times
//   receive BYTES             BYTES from a peer that sends as fast as it can
//   datagram-trips COUNT      a datagram of 100 bytes to an echo peer and back, COUNT times
//   passes CONNECTIONS COUNT  COUNT passes of the main loop with that many idle connections
//                             (vell only)

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "standin/application.h"
#include "vell/application.h"
#include "vell/socket.h"

using namespace standin;

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMessageSize = 32;
constexpr size_t kDatagramSize = 100;
constexpr size_t kChunk = 1 << 20;

sockaddr_in Loopback(uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Asks the system which port it gave, since BoundSocket binds to port 0, and turns it from network
// to host order.
uint16_t PortOf(int descriptor) {
  sockaddr_in address = {};
  socklen_t length = sizeof address;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

int BoundSocket(int type) {
  const int descriptor = socket(AF_INET, type, 0);
  // Port 0 lets the system choose a free one, so runs do not collide on a fixed number.
  const sockaddr_in address = Loopback(0);
  if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::abort();
  }
  return descriptor;
}

// A stream peer: each connection that it accepts goes to `serve` on a thread of its own.
template <typename Serve>
uint16_t StartStreamPeer(Serve serve) {
  const int listener = BoundSocket(SOCK_STREAM);
  // Listening starts before the port is returned, so a client may connect even before the thread
  // reaches accept; the connection waits in the backlog.
  listen(listener, SOMAXCONN);
  std::thread([listener, serve] {
    for (;;) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) return;
      // Nothing joins these threads; each ends when its connection does, or with the process.
      std::thread(serve, connection).detach();
    }
  }).detach();
  return PortOf(listener);
}

void Echo(int connection) {
  char buffer[kChunk];
  for (ssize_t count; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
    for (ssize_t sent = 0; sent < count;) sent += send(connection, buffer + sent, count - sent, 0);
  }
  close(connection);
}

void SendBytes(int connection, uint64_t bytes) {
  static const std::vector<char> sChunk(kChunk, 'x');
  for (uint64_t sent = 0; sent < bytes;) {
    // The last piece is cut to fit: for 1,500,000 bytes, if the first send takes its full
    // 1,048,576, the second offers 451,424.
    const ssize_t count =
        send(connection, sChunk.data(), std::min<uint64_t>(kChunk, bytes - sent), 0);
    if (count <= 0) break;
    sent += static_cast<uint64_t>(count);
  }
  close(connection);
}

// Never sends, so the client's connection stays idle; recv gives 0 when the client closes, and the
// loop ends.
void HoldOpen(int connection) {
  char byte;
  while (recv(connection, &byte, 1, 0) > 0) {
  }
  close(connection);
}

uint16_t StartDatagramEcho() {
  const int peer = BoundSocket(SOCK_DGRAM);
  std::thread([peer] {
    // Large enough for any UDP datagram over IPv4, so recvfrom does not cut one short.
    char buffer[1 << 16];
    for (;;) {
      sockaddr_in sender = {};
      socklen_t length = sizeof sender;
      // Notes who sent the datagram, so that one unconnected socket can answer any client.
      const ssize_t count =
          recvfrom(peer, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
      if (count < 0) return;
      sendto(peer, buffer, count, 0, reinterpret_cast<sockaddr*>(&sender), length);
    }
  }).detach();
  return PortOf(peer);
}

int Connected(uint16_t port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::abort();
  }
  return descriptor;
}

void WaitFor(int descriptor, short events) {
  // A timeout of -1 waits without limit. The events that came are not passed on; callers go
  // straight to recv.
  pollfd entry = {descriptor, events, 0};
  poll(&entry, 1, -1);
}

// The baselines: one poll before each receive, as the library's steps do.

void BareRoundTrips(uint16_t port, int count) {
  const int connection = Connected(port);
  const std::string message(kMessageSize, 'm');
  char buffer[kMessageSize];
  for (int trip = 0; trip < count; ++trip) {
    send(connection, message.data(), message.size(), 0);
    // A stream may deliver the echo in pieces, say 20 bytes and then 12, so the trip ends when
    // they add up to 32.
    for (size_t received = 0; received < kMessageSize;) {
      WaitFor(connection, POLLIN);
      received += static_cast<size_t>(recv(connection, buffer, sizeof buffer, 0));
    }
  }
  close(connection);
}

void BareReceive(uint16_t port, uint64_t bytes) {
  const int connection = Connected(port);
  // Each recv overwrites the data before it, as only the count matters here.
  static char sBuffer[kChunk];
  for (uint64_t received = 0; received < bytes;) {
    WaitFor(connection, POLLIN);
    const ssize_t count = recv(connection, sBuffer, sizeof sBuffer, 0);
    if (count <= 0) break;
    received += static_cast<uint64_t>(count);
  }
  close(connection);
}

void BareDatagramTrips(uint16_t port, int count) {
  const int socket = BoundSocket(SOCK_DGRAM);
  const sockaddr_in peer = Loopback(port);
  const std::string datagram(kDatagramSize, 'd');
  char buffer[kDatagramSize];
  // One datagram is under way at a time, so a single recv completes the trip.
  for (int trip = 0; trip < count; ++trip) {
    sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&peer),
           sizeof peer);
    WaitFor(socket, POLLIN);
    recv(socket, buffer, sizeof buffer, 0);
  }
  close(socket);
}

// The library's side runs inside the main loop, from the application's opening on.

Clock::time_point gStart;

// Measures from gStart, which main sets in the Opening handler and Passes sets anew after
// connecting.
void Finish() {
  std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - gStart).count());
  std::fflush(stdout);
  Drov_ApplicationQuit(0);
}

Object NewClient(uint16_t port) {
  Object client = New("TCPSocket");
  TCPSocketAddressSetter(client, Str("127.0.0.1"));
  SocketPortSetter(client, 0, port);
  return client;
}

void RoundTrips(uint16_t port, int count) {
  // The handlers go on running after this function has returned, so what they use is static and
  // outlives the call.
  static Object sClient = NewClient(port);
  static int sTrips = 0;
  static const String sMessage = Str(std::string(kMessageSize, 'm'));
  // The first message goes out here and the DataAvailable handler sends the others: a count of 3
  // means one write here and two there.
  AddHandler(sClient, "Connected", [](RuntimeObject* self) { SocketWrite(self, sMessage); });
  AddHandler(sClient, "DataAvailable", [count](RuntimeObject* self) {
    // Leaves a partial message in the buffer until the rest comes: at 20 bytes it returns, at 32
    // it reads.
    if (SocketBytesAvailable(self) < static_cast<int64_t>(kMessageSize)) return;
    Take(socketRead(self, kMessageSize, nullptr));
    if (++sTrips < count) return SocketWrite(self, sMessage);
    socketClose(self);
    Finish();
  });
  // Comes after the handlers are added, so that they are in place for the first event.
  SocketConnect(sClient);
}

void Receive(uint16_t port, uint64_t bytes) {
  static Object sClient = NewClient(port);
  static uint64_t sReceived = 0;
  AddHandler(sClient, "DataAvailable", [bytes](RuntimeObject* self) {
    // Must be counted before the read, which empties the buffer.
    sReceived += static_cast<uint64_t>(SocketBytesAvailable(self));
    Own(SocketReadAll(self, nullptr));
    if (sReceived < bytes) return;
    socketClose(self);
    Finish();
  });
  SocketConnect(sClient);
}

void DatagramTrips(uint16_t port, int count) {
  static Object sSocket = New("UDPSocket");
  static int sTrips = 0;
  static const String sDatagram = Str(std::string(kDatagramSize, 'd'));
  static const String sPeer = Str("127.0.0.1:" + std::to_string(port));
  AddHandler(sSocket, "DataAvailable", [count](RuntimeObject* self) {
    Own(UDPReadDatagram(self, nullptr));
    if (++sTrips < count) return UDPSocketWrite(self, sPeer, sDatagram);
    socketClose(self);
    Finish();
  });
  UDPSocketBind(sSocket);
  // There is no connection to wait for, so the first datagram starts the chain here, and each
  // reply sends the next until the count is reached.
  UDPSocketWrite(sSocket, sPeer, sDatagram);
}

void Passes(uint16_t port, int connections, int count) {
  std::vector<Object> clients;
  for (int index = 0; index < connections; ++index) {
    clients.push_back(NewClient(port));
    SocketConnect(clients.back());
  }
  // The clients connect while the main loop runs. Each is waited for in turn, and those behind it
  // can make progress in the same passes.
  for (const Object& client : clients) {
    while (!SocketIsConnected(client)) RuntimeDoEvents(nullptr, -1);
  }
  // Replaces the start that main set, so that connecting is left out of the time.
  gStart = Clock::now();
  for (int pass = 0; pass < count; ++pass) RuntimeDoEvents(nullptr, -1);
  for (const Object& client : clients) socketClose(client);
  Finish();
}

// Both ends of a connection are in this process, so 1,000 idle connections need more than 2,000
// descriptors. The soft limit may go up to the hard one without privilege.
void RaiseDescriptorLimit() {
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  RaiseDescriptorLimit();
  const std::string side = argv[1];
  const std::string work = argv[2];
  const long long amount = std::atoll(argv[3]);
  uint16_t port = 0;
  if (work == "round-trips") port = StartStreamPeer(Echo);
  if (work == "receive") {
    port = StartStreamPeer([amount](int connection) { SendBytes(connection, amount); });
  }
  if (work == "datagram-trips") port = StartDatagramEcho();
  if (work == "passes") port = StartStreamPeer(HoldOpen);

  if (side == "bare") {
    // The peer is already set up, so its start is not timed; making the client's socket is.
    gStart = Clock::now();
    if (work == "round-trips") BareRoundTrips(port, static_cast<int>(amount));
    if (work == "receive") BareReceive(port, static_cast<uint64_t>(amount));
    if (work == "datagram-trips") BareDatagramTrips(port, static_cast<int>(amount));
    std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - gStart).count());
    return 0;
  }
  // Only "passes" uses this: there the third argument is the number of connections and the fourth
  // the number of passes.
  const int passes = argc > 4 ? std::atoi(argv[4]) : 0;
  // The handler refers to main's variables, which live until Run returns.
  return Run({.handlers = {{"Opening", [&](RuntimeObject* app) {
                              AppAutoCloseSetter(app, 0, false);
                              gStart = Clock::now();
                              if (work == "round-trips") RoundTrips(port, amount);
                              if (work == "receive") Receive(port, amount);
                              if (work == "datagram-trips") DatagramTrips(port, amount);
                              if (work == "passes") Passes(port, amount, passes);
                            }}}});
}
