// Times the debugger stub attached to a peer on a thread of its own, and prints the seconds. The
// peer takes the fixed TCP port in a network of this process's own, so that nothing else on the
// machine meets it. WORK is one of:
//   hook COUNT       COUNT calls of DebuggerHook, attached, with no step and no breakpoint
//   empty COUNT      COUNT calls of an empty exported function, in the same state
//   commands COUNT   COUNT commands sent in one burst to the stopped program, until it answers the
//                    last

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "standin/application.h"
#include "vell/application.h"
#include "vell/debugger.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kPort = 13897;

int Listen() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = {
      .sin_family = AF_INET, .sin_port = htons(kPort), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0) {
    std::perror("listen");
    std::exit(1);
  }
  return listener;
}

// Reads until a line that starts with `prefix` arrives, after the resume count.
void AwaitLine(int connection, const std::string& prefix) {
  std::string received;
  for (;;) {
    size_t start = 0;
    for (size_t end; (end = received.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = received.substr(start, end - start);
      if (line.substr(line.find(' ') + 1).starts_with(prefix)) return;
    }
    received.erase(0, start);
    char piece[4096];
    const ssize_t count = read(connection, piece, sizeof piece);
    if (count <= 0) std::exit(1);
    received.append(piece, static_cast<size_t>(count));
  }
}

void SendAll(int connection, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t count = write(connection, bytes.data() + sent, bytes.size() - sent);
    if (count <= 0) std::exit(1);
    sent += static_cast<size_t>(count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string work = argv[1];
  const long count = std::atol(argv[2]);
  if (unshare(CLONE_NEWNET) != 0 || std::system("ip link set lo up") != 0) return 1;
  setenv("VELL_DEBUG_ADDRESS", "localhost", true);
  const int listener = Listen();

  double seconds = 0;
  std::thread peer([&] {
    const int connection = accept(listener, nullptr, nullptr);
    AwaitLine(connection, "BREAK");
    if (work == "commands") {
      // Stale or harmless commands that get no answer, then one that does.
      std::string burst;
      for (long index = 0; index < count; ++index) burst += "0 OWLR 0000000000000000\n";
      burst += "0 PID\n";
      const Clock::time_point start = Clock::now();
      SendAll(connection, burst);
      AwaitLine(connection, "PID");
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    SendAll(connection, "0 RUN\n");
    AwaitLine(connection, "never");
  });

  standin::StartUp({.debugging = true});
  RuntimeDebuggerBreak();
  if (work != "commands") {
    const Clock::time_point start = Clock::now();
    if (work == "hook") {
      for (long index = 0; index < count; ++index) DebuggerHook();
    } else {
      for (long index = 0; index < count; ++index) RuntimePerformFinalizers();
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::printf("%.9f\n", seconds);
  std::fflush(stdout);
  peer.detach();
  _exit(0);
}
