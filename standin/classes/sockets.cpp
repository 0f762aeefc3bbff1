#include "standin/class_builder.h"
#include "vell/ipc_socket.h"
#include "vell/network.h"
#include "vell/socket.h"

namespace standin {
namespace {

const BuiltInClasses kSockets = {
    {.name = "SocketCore", .events = {"DataAvailable", "Error", "SendComplete"}},
    {.name = "TCPSocket",
     .base = "SocketCore",
     .construct = RuntimeSocketConstructor,
     .destructor = RuntimeSocketDestructor,
     .events = {"Connected", "SendProgress"}},
    {.name = "UDPSocket",
     .base = "SocketCore",
     .construct = RuntimeUDPSocketConstructor,
     .destructor = RuntimeUDPSocketDestructor},
    {.name = "ServerSocket",
     .construct = RuntimeServerSocketConstructor,
     .destructor = RuntimeServerSocketDestructor,
     .events = {"AddSocket", "Error"}},
    {.name = "Datagram", .release = RuntimeDatagramFinalizer},
    {.name = "IPCSocket",
     .construct = IPCSocketInitializer,
     .release = IPCSocketFinalizer,
     .events = {"Connected", "DataAvailable", "Error"}},
    {.name = "NetworkInterface", .construct = NetworkInterfaceCtor},
    {.name = "Network"},
};

}  // namespace
}  // namespace standin
