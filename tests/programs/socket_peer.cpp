// The other end of the IPC socket tests: it works an IPCSocket at the path of its argument as its
// input tells it, and prints what happens. Lines in: "connect", "listen", "write TEXT", "close",
// "quit". Lines out: "connected", "got TEXT", "error CODE", "closed".
//
// With "--as-nobody PORT" it drops to another user, listens on the TCP port and prints the error
// that follows, if any.

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "standin/class_builder.h"
#include "vell/exception.h"
#include "vell/ipc_socket.h"
#include "vell/socket.h"

namespace {

using standin::Object;

constexpr uid_t kNobody = 65534;

void Say(const std::string& line) { std::cout << line << std::endl; }

int ListenAsNobody(const char* port) {
  if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
    return 1;
  }
  const Object listener = standin::New("TCPSocket");
  SocketPortSetter(listener, 0, std::stoll(port));
  SocketListen(listener);
  Say("error " + std::to_string(socketLastErrorCode(listener)));
  socketClose(listener);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  StandinBindClasses();
  if (argc == 3 && std::string(argv[1]) == "--as-nobody") return ListenAsNobody(argv[2]);

  const Object socket = standin::New("IPCSocket");
  IPCSocketPathSetter(socket, standin::Str(argv[1]));
  standin::AddHandler(socket, "Connected", [](RuntimeObject*) { Say("connected"); });
  standin::AddHandler(socket, "DataAvailable", [](RuntimeObject* self) {
    Say("got " + standin::Take(IPCSocketReadAll(self, nullptr)));
  });
  standin::AddHandler(socket, "Error", [](RuntimeObject*, RuntimeObject* error) {
    Say("error " + std::to_string(RuntimeExceptionErrorNumberGetter(error)));
  });

  for (;;) {
    pollfd waiting[2] = {{STDIN_FILENO, POLLIN, 0},
                         {static_cast<int>(IPCSocketGetHandle(socket)), POLLIN, 0}};
    poll(waiting, waiting[1].fd >= 0 ? 2 : 1, -1);
    if (waiting[1].revents) IPCSocketPoll(socket);
    if (!waiting[0].revents) continue;
    std::string command;
    if (!std::getline(std::cin, command) || command == "quit") break;
    if (command == "connect") IPCSocketConnect(socket);
    if (command == "listen") IPCSocketListen(socket);
    if (command.starts_with("write ")) {
      IPCSocketWrite(socket, standin::Str(command.substr(6)));
      IPCSocketFlush(socket);
    }
    if (command == "close") {
      IPCSocketClose(socket);
      Say("closed");
    }
  }
  IPCSocketClose(socket);
}
