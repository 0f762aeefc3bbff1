// The classic datagram socket over IPv4. It sends each datagram when it is written, receives one
// datagram a step into a queue, and fires one event a step: data, else an error, else the end of a
// send. An error leaves the descriptor open but the socket unbound.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/string/string.h"
#include "services/net/socket_core.h"

namespace vell {

class UDPSocket;

// For a socket that has no language object.
class UDPSocketDelegate {
 public:
  virtual ~UDPSocketDelegate() = default;
  virtual void SendComplete(UDPSocket&) {}
  virtual void Error(UDPSocket&, int64_t /*code*/) {}
  virtual void DataAvailable(UDPSocket&) {}
};

struct OutgoingDatagram {
  std::string_view host;  // A dotted address or a name.
  uint64_t port;          // One beyond 65535 is refused.
  std::string_view data;
};

struct ReceivedDatagram {
  std::string sender;  // Dotted.
  uint16_t port = 0;
  std::string data;
};

class UDPSocket final : public SocketCore {
 public:
  static SocketHandle<UDPSocket> Create(RuntimeObject* owner,
                                        UDPSocketDelegate* delegate = nullptr);

  // Port 0 lets the system choose. Broadcasting is allowed.
  void Bind(uint64_t port);
  // Sends at once. Unbound, it is error 106; a host that does not resolve, error 103.
  void WriteDatagram(const OutgoingDatagram& datagram);
  std::optional<ReceivedDatagram> ReadDatagram();

  bool JoinMulticastGroup(const string& group);
  void LeaveMulticastGroup(const string& group);
  void SetSendToSelf(bool sendToSelf);
  void SetRouterHops(int64_t hops);
  string BroadcastAddress() const;
  int64_t PacketsAvailable() const { return static_cast<int64_t>(mReceived.size()); }
  // Every datagram leaves as it is written.
  int64_t PacketsLeftToSend() const { return 0; }

  void PollSocket() override;
  void HandleEvents() override;
  void PurgeReceive() override { mReceived.clear(); }
  int64_t LocalPort() const override;
  int64_t GetHandle() const override { return mDescriptor; }
  void Close(Closing closing) override;
  void Reset(Resetting resetting) override;

 private:
  UDPSocket(RuntimeObject* owner, UDPSocketDelegate* delegate);
  ~UDPSocket() override;

  WaitFor NextWait() const override;
  bool HasEventsToFire() const override { return mEventBits != 0; }
  void CloseDescriptor();
  bool IsReadable();
  void Receive();
  bool ChangeMembership(int option, const string& group);
  // The owner sees the system's number until the event fires with the code.
  void ReportSystemError(int error);
  void ReportError(int64_t code);
  void Fail(int64_t ownerCode, int64_t code);

  UDPSocketDelegate* mDelegate;
  int mDescriptor = -1;
  int64_t mRouterHops = 0;
  bool mSendsToSelf = true;
  bool mErrorKeepsBinding = false;
  std::deque<ReceivedDatagram> mReceived;
};

}  // namespace vell
