/*
 * Supplies the far ends of socket tests and an isolated network to run them in. Peers are modes of
 * one Python script that Peer turns into a command line, while LoopbackListener and
 * ConnectToLoopback give the test process sockets of its own. EnterPrivateNetwork first leaves the
 * shared namespaces, then mounts its own configuration files, and last brings loopback up through
 * RunIp.
 */
#include "tests/support/network_peers.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/support/runtime.h"

namespace test {
namespace {

// The first argument picks the mode. Lines are flushed at once because output to a pipe is
// otherwise held back, and a test waiting for "ready" or a port number would hang. The client
// sends from a thread while it reads: if it sent everything first, a large SIZE could fill the
// buffers both ways and leave client and echoing side waiting for each other. Servers bind port 0
// and print the port that the system chose. The pattern must stay equal to that of PeerPattern.
constexpr char kPeers[] = R"PY(
import socket, sys, threading

def pattern(size):
    return bytes(i % 251 for i in range(251)) * (size // 251) + bytes(range(size % 251))

def say(*words):
    print(*words, flush=True)

def receive(connection, size):
    data = bytearray()
    while len(data) < size:
        piece = connection.recv(1 << 20)
        if not piece:
            break
        data += piece
    return bytes(data)

def client(port, size, stalled):
    connection = socket.create_connection(("127.0.0.1", port))
    expected = pattern(size)
    say("connected")
    sender = threading.Thread(target=connection.sendall, args=(expected,))
    sender.start()
    if stalled:
        sys.stdin.readline()
    received = receive(connection, size)
    sender.join()
    say("ok" if received == expected else "wrong %d" % len(received))

def serve():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    say(listener.getsockname()[1])
    return listener

def echo(connection):
    while True:
        piece = connection.recv(1 << 20)
        if not piece:
            return
        connection.sendall(piece)

mode, arguments = sys.argv[1], sys.argv[2:]
if mode in ("echo-client", "stalled-client"):
    client(int(arguments[0]), int(arguments[1]), mode == "stalled-client")
elif mode == "send-and-close":
    connection = socket.create_connection(("127.0.0.1", int(arguments[0])))
    connection.sendall(arguments[1].encode())
    connection.close()
    say("done")
elif mode == "connect":
    connection = socket.create_connection(("127.0.0.1", int(arguments[0])))
    say("connected")
    while connection.recv(1 << 16):
        pass
    say("closed")
elif mode == "echo-server":
    listener = serve()
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=echo, args=(connection,), daemon=True).start()
elif mode == "sink-server":
    listener = serve()
    connection, _ = listener.accept()
    say(len(receive(connection, int(arguments[0]))))
elif mode == "source-server":
    listener = serve()
    connection, _ = listener.accept()
    connection.sendall(pattern(int(arguments[0])))
    connection.close()
    say("done")
elif mode == "datagram-echo":
    peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    peer.bind(("127.0.0.1", 0))
    say(peer.getsockname()[1])
    while True:
        data, sender = peer.recvfrom(1 << 16)
        peer.sendto(data, sender)
elif mode == "datagram-listen":
    peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    peer.bind(("", int(arguments[0])))
    if len(arguments) > 2:
        request = socket.inet_aton(arguments[2]) + socket.inet_aton("0.0.0.0")
        peer.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, request)
    say("ready")
    for _ in range(int(arguments[1])):
        data, sender = peer.recvfrom(1 << 16)
        say(sender[1], data.hex())
)PY";

// The replacement is a temporary file named after the last part of the target, "hosts" for
// /etc/hosts. Mounting it over the target leaves the real file unchanged, but the target must
// exist already.
void BindOver(const std::string& target, std::string_view contents) {
  const std::string source = TemporaryPath(std::string(target.substr(target.rfind('/') + 1)));
  WriteFile(source, contents);
  ASSERT_EQ(mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0)
      << target << ": " << std::strerror(errno);
}

// Where the X server writes the keyboard map that it compiles, in a file named after its display.
// Every server in a network of its own takes the first display, so two that start together would
// write and remove the same file there.
constexpr char kCompiledKeymaps[] = "/var/lib/xkb";

}  // namespace

// With -c, Python puts the words after the script into sys.argv from index 1 on, so the first of
// `arguments` is the mode.
Command Peer(const Command& arguments) {
  Command command = {"python3", "-c", kPeers};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// The period of 251 does not divide the usual buffer sizes, so a lost or repeated block shows:
// 4096 bytes further on, the value has moved by 4096 % 251 = 80.
std::string PeerPattern(size_t size) {
  std::string pattern(size, '\0');
  for (size_t index = 0; index < size; ++index) pattern[index] = static_cast<char>(index % 251);
  return pattern;
}

namespace {

sockaddr_in LoopbackAddress(uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into
// `address`. The socket listens before the constructor returns, so a peer may connect before
// Accept is called.
LoopbackListener::LoopbackListener() : mDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(listen(mDescriptor, 1), 0);
  getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&address), &length);
  mPort = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() { close(mDescriptor); }

// Blocks until a peer connects. The caller owns the descriptor and must close it. `peer` starts
// zeroed, so a failed accept reports port 0 along with -1.
int LoopbackListener::Accept(uint16_t* peerPort) const {
  sockaddr_in peer = {};
  socklen_t length = sizeof peer;
  const int connection =
      accept4(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  if (peerPort) *peerPort = ntohs(peer.sin_port);
  return connection;
}

// On success the caller owns the descriptor; on failure it is closed here.
int ConnectToLoopback(uint16_t port) {
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return connection;
  }
  close(connection);
  return -1;
}

// The order matters: the mounts below must come after the new mount namespace is private, or they
// could spread to the rest of the system. unshare moves only the calling thread, and threads and
// processes started later inherit the new namespaces, while threads that already run stay outside.
void EnterPrivateNetwork(std::string_view hosts) {
  ASSERT_EQ(unshare(CLONE_NEWNET | CLONE_NEWNS), 0) << std::strerror(errno);
  // What is mounted from here on stays in this namespace.
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  BindOver("/etc/hosts", hosts);
  BindOver("/etc/resolv.conf", "nameserver 127.0.0.1\noptions attempts:1 timeout:1\n");
  // Files come before DNS, so a name in the given hosts file never reaches the resolver.
  BindOver("/etc/nsswitch.conf", "hosts: files dns\n");
  // Where the folder is missing, the server writes to /tmp.
  if (std::filesystem::is_directory(kCompiledKeymaps)) {
    ASSERT_EQ(mount("tmpfs", kCompiledKeymaps, "tmpfs", 0, "mode=755"), 0) << std::strerror(errno);
  }
  RunIp({"link", "set", "lo", "up", "multicast", "on"});
  RunIp({"route", "add", "224.0.0.0/4", "dev", "lo"});
}

// The output is collected by RunProgram, so a failure shows what ip itself complained about.
void RunIp(const Command& arguments) {
  Command command = {"ip"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const Finished ip = RunProgram(command);
  ASSERT_EQ(ip.status, 0) << ip.errors;
}

}  // namespace test
