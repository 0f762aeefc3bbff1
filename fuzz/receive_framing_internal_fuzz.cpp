// Input: a script of what arrives at a serial port or a socket and of what the application reads:
// pieces received, some shorter than the room made for them, reads of counts, lookaheads and
// clears. Both received-byte buffers must always hold exactly the bytes that arrived and were not
// yet read, in order, whatever the pieces and counts, across the socket queue's chunks too.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "services/serial/serial_buffer.h"
#include "values/memory/byte_queue.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

enum class Step {
  kReceive,
  kReceiveShort,
  kReceiveMany,
  kRead,
  kLookahead,
  kClear,
  kMaxValue = kClear
};

// Received bytes as a plain string, against which both buffers are held.
struct Expected {
  std::string bytes;
  size_t front = 0;

  std::string_view View() const { return std::string_view(bytes).substr(front); }
};

void Compare(const Expected& expected, const SerialBuffer& serial, const MemoryManager& socket) {
  const std::string_view unread = expected.View();
  Require(serial.View() == unread);
  Require(socket.Count() == static_cast<int64_t>(unread.size()));
  const std::span<const uint8_t> front = socket.FrontData();
  Require(front.size() <= unread.size());
  Require(std::string_view(reinterpret_cast<const char*>(front.data()), front.size()) ==
          unread.substr(0, front.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  Expected expected;
  SerialBuffer serial;
  MemoryManager socket;

  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeEnum<Step>()) {
      case Step::kReceive: {
        const std::string piece = input.ConsumeRandomLengthString(512);
        serial.Append(piece);
        Require(socket.Append(piece.data(), static_cast<int64_t>(piece.size())));
        expected.bytes += piece;
        break;
      }
      case Step::kReceiveShort: {
        // As a port reads: room for what is said to wait, of which less may come.
        const size_t room = input.ConsumeIntegralInRange<size_t>(0, 512);
        const std::string piece = input.ConsumeRandomLengthString(room);
        char* at = serial.Extend(room);
        piece.copy(at, piece.size());
        serial.DropBack(room - piece.size());
        Require(socket.Append(piece.data(), static_cast<int64_t>(piece.size())));
        expected.bytes += piece;
        break;
      }
      case Step::kReceiveMany: {
        // Enough to fill the socket queue's chunks and cross from one to the next.
        const auto count = input.ConsumeIntegralInRange<size_t>(0, 3 * MemoryManager::kChunkSize);
        const auto fill = input.ConsumeIntegral<char>();
        std::string piece(count, fill);
        for (size_t at = 0; at < count; at += 4093) piece[at] = static_cast<char>(at >> 12);
        serial.Append(piece);
        Require(socket.Append(piece.data(), static_cast<int64_t>(piece.size())));
        expected.bytes += piece;
        break;
      }
      case Step::kRead: {
        const auto count = input.ConsumeIntegralInRange<int64_t>(-2, 4 * MemoryManager::kChunkSize);
        const std::string_view unread = expected.View();
        const size_t taken = count < 0 ? 0 : std::min(static_cast<size_t>(count), unread.size());
        std::string read(taken, '\0');
        Require(socket.Read(read.data(), count) == static_cast<int64_t>(taken));
        Require(read == unread.substr(0, taken));
        Require(serial.View().substr(0, taken) == read);
        serial.Consume(taken);
        expected.front += taken;
        break;
      }
      case Step::kLookahead: {
        const std::string_view unread = expected.View();
        std::string peeked(unread.size(), '\0');
        Require(socket.Peek(peeked.data(), -1) == 0);
        Require(socket.Peek(peeked.data(), static_cast<int64_t>(peeked.size()) + 1) ==
                static_cast<int64_t>(unread.size()));
        Require(peeked == unread);
        break;
      }
      case Step::kClear:
        serial.Clear();
        socket.Clear();
        expected.front = expected.bytes.size();
        break;
    }
    Compare(expected, serial, socket);
    if (expected.front == expected.bytes.size()) expected = {};
  }
  return 0;
}
