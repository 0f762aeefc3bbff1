// The debugger's one connection to the development environment, which listens: this process is
// always the client. A local socket serves an environment on this machine, TCP any other.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "host/debugger/releasable_mutex.h"

namespace vell {

inline constexpr char kDebuggerSocketPath[] = "/tmp/DrovLocalDebug";
inline constexpr uint64_t kDebuggerPort = 13897;
// The one address that means the local socket.
inline constexpr char kLocalDebuggerAddress[] = "127.0.0.1";

// What the connection reports.
class DebuggerConnectionDelegate {
 public:
  virtual ~DebuggerConnectionDelegate() = default;
  // One line, without its line feed.
  virtual void PacketReceived(std::string_view line) = 0;
  virtual void ConnectionOpened() = 0;
  // Does not return: the process ends.
  virtual void ConnectionLost() = 0;
  // Whether the lines that have arrived are for the thread that polls.
  virtual bool MayDeliver() { return true; }
};

class DebuggerConnection {
 public:
  // The local kind for exactly kLocalDebuggerAddress, TCP to that host otherwise.
  static std::unique_ptr<DebuggerConnection> Create(std::string_view address,
                                                    DebuggerConnectionDelegate& delegate);

  DebuggerConnection(const DebuggerConnection&) = delete;
  DebuggerConnection& operator=(const DebuggerConnection&) = delete;
  virtual ~DebuggerConnection() = default;

  // The socket is polled by one thread at a time, which holds the connection meanwhile: the thread
  // that is stopped, or else the main thread. Every command is dispatched by the holder, which lets
  // go of the connection only while the program runs code for the environment.
  void Connect();
  // Sends nothing more, and hands failed checks back to the dialog.
  void Close();
  // The same, unless another thread holds the connection: false then.
  bool CloseUnlessHeld();
  // Sends what is queued, and delivers every complete line that has arrived, in order, while the
  // delegate takes them.
  void Poll();
  // Waits up to `milliseconds` for something to read, unless a line is there already, then polls.
  void WaitAndPoll(int milliseconds);
  // Polls unless another thread holds the connection; false then.
  bool PollUnlessHeld();
  // For a stop, whose thread holds the connection throughout.
  ReleasableMutex& Holder() { return mHolder; }

  // Frames the packet with the resume count and sends it. Any thread may send; while another
  // thread holds the connection, the bytes leave with the holder's next poll.
  void Send(std::string_view packet);

  // The socket's, or -1 while it has none.
  virtual int Descriptor() const = 0;

  uint64_t ResumeCount() const { return mResumeCount; }
  void IncrementResumeCount() { ++mResumeCount; }
  // While connected, failed checks go to the environment.
  bool IsAssertionSink() const { return mIsAssertionSink; }

 protected:
  explicit DebuggerConnection(DebuggerConnectionDelegate& delegate) : mDelegate(delegate) {}

  // Called by the holder alone.
  virtual void ConnectSocket() = 0;
  virtual void CloseSocket() = 0;
  virtual void PollSocket() = 0;
  virtual void WriteToSocket(std::string_view bytes) = 0;
  // What the socket has been handed and not yet sent.
  virtual int64_t BytesLeftToSend() const { return 0; }
  // Whether the socket can tell who listens, and that it is this user or root.
  virtual bool IsPeerTrusted() const { return true; }

  // For the kinds' socket events.
  void Opened();
  void BytesArrived(std::string_view bytes);
  void Failed();

 private:
  void PollHeld();
  void DeliverHeld();
  void CloseHeld();
  // Whether there was something to send.
  bool FlushQueue();

  DebuggerConnectionDelegate& mDelegate;
  // Recursive: a command that the holder dispatches may send, and call into the program.
  ReleasableMutex mHolder;
  std::atomic<uint64_t> mResumeCount = 0;
  std::atomic<bool> mIsAssertionSink = false;
  // The holder's.
  bool mIsOpen = false;
  // Received bytes, of which those from `mDelivered` on are not yet delivered.
  std::string mReceived;
  size_t mDelivered = 0;

  std::mutex mQueueLock;
  std::string mQueue;
};

}  // namespace vell
