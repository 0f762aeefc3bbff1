#include "services/net/udp_socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "base/saturate.h"
#include "core/loop/pollable.h"
#include "services/net/socket_address.h"
#include "services/net/socket_errors.h"
#include "services/net/socket_owners.h"

namespace vell {

SocketHandle<UDPSocket> UDPSocket::Create(RuntimeObject* owner, UDPSocketDelegate* delegate) {
  return SocketHandle<UDPSocket>::Adopt(new UDPSocket(owner, delegate));
}

UDPSocket::UDPSocket(RuntimeObject* owner, UDPSocketDelegate* delegate)
    : SocketCore(owner), mDelegate(delegate) {
  Reset(Resetting::kFull);
  RegisterPollable();
}

UDPSocket::~UDPSocket() {
  Close(Closing::kFinal);
  UnregisterPollable();
}

void UDPSocket::Bind(uint64_t port) {
  const SocketHandle<UDPSocket> keepAlive(this);
  // An error leaves the socket registered, also one met before there was a descriptor.
  Close(Closing::kOrdinary);
  Reset(Resetting::kFull);
  Register();
  mPort = port;
  if (!IsPortInRange(port)) return ReportError(kSocketInvalidPort);
  if (InitSocketSystem() != 0) return ReportError(kSocketInitFailed);
  // Blocking: a read happens only when poll says that a datagram waits, and it does not wait.
  mDescriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (mDescriptor < 0) return ReportError(kSocketInitFailed);
  SocketAddress local =
      ChosenInterfaceAddress(mOwner).value_or(SocketAddress::IPv4({htonl(INADDR_ANY)}));
  local.SetPort(static_cast<uint16_t>(port));
  if (bind(mDescriptor, local.Get(), local.Length()) != 0) return ReportSystemError(errno);
  const int yes = 1;
  if (setsockopt(mDescriptor, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes) != 0) {
    return ReportSystemError(errno);
  }
  mConnected = true;
  ArmWatch();
}

void UDPSocket::WriteDatagram(const OutgoingDatagram& datagram) {
  if (!mConnected) return ReportError(kSocketInvalidState);
  if (mDescriptor < 0) return;
  const bool isPortInRange = IsPortInRange(datagram.port);
  const std::optional<in_addr> host =
      isPortInRange ? ResolveHostAddress(datagram.host) : std::nullopt;
  if (!host) {
    // The socket did not fail, so it stays bound.
    mErrorKeepsBinding = true;
    return ReportError(isPortInRange ? kSocketUnableToResolve : kSocketInvalidPort);
  }
  const SocketAddress destination =
      SocketAddress::IPv4(*host, static_cast<uint16_t>(datagram.port));
  ssize_t sent;
  do {
    sent = sendto(mDescriptor, datagram.data.data(), datagram.data.size(), MSG_NOSIGNAL,
                  destination.Get(), destination.Length());
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return ReportSystemError(errno);
  mEventBits |= kSocketEventSendComplete;
  ArmWatch();
}

std::optional<ReceivedDatagram> UDPSocket::ReadDatagram() {
  if (mReceived.empty()) return std::nullopt;
  ReceivedDatagram oldest = std::move(mReceived.front());
  mReceived.pop_front();
  return oldest;
}

bool UDPSocket::ChangeMembership(int option, const string& group) {
  if (mDescriptor < 0 || !mConnected) {
    ReportError(kSocketInvalidState);
    return false;
  }
  ip_mreq request = {};
  // Text that is not wholly an address, "239.1.2.3 x" say, would otherwise join or leave the group
  // that it starts with; as no group, the request is refused like any other.
  request.imr_multiaddr = ParseDottedAddress(group.View()).value_or(in_addr{INADDR_NONE});
  const std::optional<SocketAddress> chosen = ChosenInterfaceAddress(mOwner);
  request.imr_interface = chosen ? chosen->AsIPv4() : in_addr{htonl(INADDR_ANY)};
  if (setsockopt(mDescriptor, IPPROTO_IP, option, &request, sizeof request) != 0) {
    ReportSystemError(errno);
    return false;
  }
  return true;
}

bool UDPSocket::JoinMulticastGroup(const string& group) {
  return ChangeMembership(IP_ADD_MEMBERSHIP, group);
}

void UDPSocket::LeaveMulticastGroup(const string& group) {
  ChangeMembership(IP_DROP_MEMBERSHIP, group);
}

// Nothing happens before the first Bind; after an error the descriptor stays, unbound.
void UDPSocket::SetSendToSelf(bool sendToSelf) {
  if (LocalPort() == -1) return;
  if (!mConnected) return ReportError(kSocketInvalidState);
  mSendsToSelf = sendToSelf;
  const int value = sendToSelf;
  if (setsockopt(mDescriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value) != 0 &&
      errno != ENOPROTOOPT) {
    ReportSystemError(errno);
  }
}

void UDPSocket::SetRouterHops(int64_t hops) {
  if (LocalPort() == -1) return;
  if (!mConnected) return ReportError(kSocketInvalidState);
  mRouterHops = hops;
  const int value = Saturate<int>(hops);
  // The time to live of unicast is set too, and its refusal goes unreported.
  setsockopt(mDescriptor, IPPROTO_IP, IP_TTL, &value, sizeof value);
  if (setsockopt(mDescriptor, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value) != 0 &&
      errno != ENOPROTOOPT) {
    ReportSystemError(errno);
  }
}

string UDPSocket::BroadcastAddress() const {
  if (const std::optional<SocketAddress> broadcast = ChosenInterfaceBroadcast(mOwner)) {
    return broadcast->ToString();
  }
  return string("255.255.255.255", kEncodingASCII);
}

bool UDPSocket::IsReadable() {
  pollfd entry = {mDescriptor, POLLIN, 0};
  if (const std::optional<short> seen = mWatch.TakeReadiness(WaitFor::kReadable)) {
    entry.revents = *seen;
  } else if (poll(&entry, 1, 0) <= 0) {
    return false;
  }
  return entry.revents & (POLLIN | POLLERR | POLLHUP);
}

void UDPSocket::PollSocket() {
  if (mDescriptor < 0) return;
  const SocketHandle<UDPSocket> keepAlive(this);
  const bool isReadable = mConnected && IsReadable();
  if (!isReadable && mEventBits == 0) return;
  if (isReadable) Receive();
  HandleEvents();
}

// One datagram, which may be empty. It is read whole into room for the largest there can be,
// which spares asking its size first.
void UDPSocket::Receive() {
  constexpr size_t kLargestDatagram = 65536;
  thread_local std::vector<char> sRoom(kLargestDatagram);
  sockaddr_in sender = {};
  socklen_t length = sizeof sender;
  const ssize_t count = recvfrom(mDescriptor, sRoom.data(), sRoom.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&sender), &length);
  if (count < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ReportSystemError(errno);
    return;
  }
  ReceivedDatagram datagram;
  datagram.data.assign(sRoom.data(), sRoom.data() + count);
  char text[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
  datagram.sender = text;
  datagram.port = ntohs(sender.sin_port);
  mReceived.push_back(std::move(datagram));
  mEventBits |= kSocketEventDataAvailable;
}

void UDPSocket::HandleEvents() {
  const SocketHandle<UDPSocket> keepAlive(this);
  {
    const ObjectHandle owner(mOwner);
    if (mEventBits & kSocketEventDataAvailable) {
      mEventBits &= ~kSocketEventDataAvailable;
      if (mDelegate) {
        mDelegate->DataAvailable(*this);
      } else if (mOwner) {
        FireDataAvailable(mOwner);
      }
    } else if (mEventBits & kSocketEventError) {
      if (!std::exchange(mErrorKeepsBinding, false)) mConnected = false;
      mEventBits &= ~kSocketEventError;
      if (mDelegate) {
        mDelegate->Error(*this, mLastError);
      } else if (mOwner) {
        FireSocketError(mOwner, mLastError);
      }
    } else if (mEventBits & kSocketEventSendComplete) {
      mEventBits &= ~kSocketEventSendComplete;
      if (mDelegate) {
        mDelegate->SendComplete(*this);
      } else if (mOwner) {
        FireSendComplete(mOwner, false);
      }
    }
  }
  SocketCore::HandleEvents();
}

int64_t UDPSocket::LocalPort() const {
  sockaddr_storage local = {};
  socklen_t length = sizeof local;
  if (mDescriptor < 0 ||
      getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
      local.ss_family != AF_INET) {
    return -1;
  }
  return ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
}

void UDPSocket::CloseDescriptor() {
  if (mDescriptor < 0) return;
  mWatch.Disarm();
  close(std::exchange(mDescriptor, -1));
}

void UDPSocket::Close(Closing closing) {
  CloseDescriptor();
  SocketCore::Close(closing);
}

void UDPSocket::Reset(Resetting resetting) {
  CloseDescriptor();
  SocketCore::Reset(resetting);
  mRouterHops = 0;
  mSendsToSelf = true;
  if (resetting == Resetting::kFull) mReceived.clear();
}

WaitFor UDPSocket::NextWait() const {
  if (mDescriptor < 0) return WaitFor::kNothing;
  // A socket without a datagram to receive steps only for the events that it has to fire.
  return mConnected ? WaitFor::kReadable : WaitFor::kNothing;
}

void UDPSocket::ReportSystemError(int error) {
  if (error != 0) Fail(error, TranslateDatagramError(error));
}

void UDPSocket::ReportError(int64_t code) { Fail(code, code); }

void UDPSocket::Fail(int64_t ownerCode, int64_t code) {
  const SocketHandle<UDPSocket> keepAlive(this);
  mLastError = code;
  if (mOwner) SetOwnerLastError(mOwner, ownerCode);
  mEventBits |= kSocketEventError;
  HandleEvents();
}

}  // namespace vell
