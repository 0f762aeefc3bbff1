// Input: bytes that the debugging environment sends, in pieces as they arrive, of which the
// commands that only read are served: the reads of values, bytes and strings at addresses, and
// the questions about the program. Lines must reach the dispatch whole and in order, no command
// may resume the program, an address that cannot be read gets no reply, and one that can gets
// the bytes that are there. Commands that write memory or call functions are never sent.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "host/debugger/wire.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Each reads at the address in its first parameter; the second is a length where there is one.
constexpr std::string_view kReadingCommands[] = {"DB",  "DH",   "DW",  "DL",  "DPTR",
                                                 "DCS", "DWS",  "DPS", "DOC", "DSS",
                                                 "GAD", "DCFS", "TOC", "PID", "LTI"};

constexpr int32_t kLongestRead = 1 << 16;

// Memory that the commands find readable, ending in a zero for the string commands.
alignas(8) uint8_t gMemory[64];

class Connection final : public DebuggerConnection, DebuggerConnectionDelegate {
 public:
  Connection() : DebuggerConnection(static_cast<DebuggerConnectionDelegate&>(*this)) {}

  void Open() { Opened(); }
  void Arrive(std::string_view bytes) { BytesArrived(bytes); }

  std::vector<std::string> lines;
  std::string sent;

 private:
  void ConnectSocket() override {}
  void CloseSocket() override {}
  void PollSocket() override {}
  void WriteToSocket(std::string_view bytes) override { sent += bytes; }
  int Descriptor() const override { return -1; }

  void PacketReceived(std::string_view line) override {
    lines.emplace_back(line);
    const std::string_view name = PacketParser(line).Command();
    if (std::ranges::find(kReadingCommands, name) == std::end(kReadingCommands)) return;
    // The sanitizer's shadow memory reads as gigabytes of zeros, which would be sent as asked.
    const auto length = static_cast<int32_t>(PacketParser(line).UInt32(1));
    if ((name == "GAD" || name == "DSS") && length > kLongestRead) return;
    Require(!DispatchDebuggerCommand(line));
  }
  void ConnectionOpened() override {}
  void ConnectionLost() override { std::abort(); }
};

// The debugger keeps both to the end of the process, never deleting them, so they are static.
Connection& TheConnection() {
  static DebuggerPlatformLinux sPlatform;
  static Connection sConnection;
  static const bool sAttached = [] {
    DebuggerState& debugger = Debugger();
    debugger.platform.reset(&sPlatform);
    debugger.connection.reset(&sConnection);
    debugger.isAttached = true;
    sConnection.Open();
    return true;
  }();
  (void)sAttached;
  return sConnection;
}

std::string Hex(uint64_t value, size_t bytes) {
  return PacketBuilder("").UInt64(value).Packet().substr(1 + 16 - 2 * bytes);
}

// A read of one value or of bytes in the memory, whose reply is then known.
std::string KnownRead(FuzzedDataProvider& input, std::string& reply) {
  struct Read {
    std::string_view name, answer;
    size_t bytes;
  };
  static constexpr Read kReads[] = {
      {"DB", "VAL8", 1}, {"DH", "VAL16", 2}, {"DW", "VAL32", 4}, {"DL", "VAL64", 8}};
  const bool ofBytes = input.ConsumeBool();
  const Read& read = kReads[input.ConsumeIntegralInRange<size_t>(0, std::size(kReads) - 1)];
  const size_t size =
      ofBytes ? input.ConsumeIntegralInRange<size_t>(0, sizeof gMemory) : read.bytes;
  const size_t offset = input.ConsumeIntegralInRange<size_t>(0, sizeof gMemory - size);
  const auto address = reinterpret_cast<uintptr_t>(gMemory + offset);
  if (ofBytes) {
    const std::string_view bytes(reinterpret_cast<const char*>(gMemory + offset), size);
    const bool guarded = input.ConsumeBool();
    if (size > 0) {
      reply = PacketBuilder(guarded ? "VALSS" : "VALAD")
                  .UInt64(address)
                  .UInt32(static_cast<uint32_t>(size))
                  .Encoded(kWireBytes, bytes)
                  .Packet();
    }
    return std::string(guarded ? "DSS " : "GAD ") + Hex(address, 8) + ' ' + Hex(size, 4);
  }
  uint64_t value = 0;
  std::memcpy(&value, gMemory + offset, read.bytes);
  reply = std::string(read.answer) + ' ' + Hex(address, 8) + ' ' + Hex(value, read.bytes);
  return std::string(read.name) + ' ' + Hex(address, 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  Connection& connection = TheConnection();
  connection.lines.clear();
  connection.sent.clear();
  for (size_t at = 0; at + 1 < sizeof gMemory; ++at) gMemory[at] = input.ConsumeIntegral<uint8_t>();

  // What arrives: lines of the fuzzer's own, or reads whose replies are known.
  std::string bytes;
  std::vector<std::string> expected;
  std::vector<std::string> replies;
  const std::string count = std::to_string(connection.ResumeCount()) + ' ';
  while (input.remaining_bytes() > 0) {
    std::string line;
    std::string reply;
    if (input.ConsumeBool()) {
      line = count + KnownRead(input, reply);
    } else {
      line = input.ConsumeRandomLengthString(256);
      line = line.substr(0, line.find('\n'));
    }
    bytes += line + '\n';
    expected.push_back(line);
    replies.push_back(reply.empty() ? reply : count + reply + '\n');
  }
  // The last line may lack its line feed, which a later piece would bring.
  if (!bytes.empty() && data[0] % 2 == 0) {
    bytes.pop_back();
    expected.pop_back();
    replies.pop_back();
  }

  for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 % 17 + 1) {
    connection.Arrive(std::string_view(bytes).substr(at, piece));
  }
  connection.Poll();
  Require(connection.lines == expected);
  for (const std::string& reply : replies) {
    Require(reply.empty() || connection.sent.find(reply) != std::string::npos);
  }
  // The rest of an unfinished line goes with this input.
  connection.Arrive("\n");
  connection.Poll();
  ReleaseKeptValues();
  return 0;
}
