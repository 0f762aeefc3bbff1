/*
 * Random bytes go through the queue in pieces and must come out unchanged and in order, even with
 * look-ahead, partial reads and a second thread. Smaller tests fix how the front chunk is exposed
 * and reused, and how negative or too large counts are treated. The bytes received so far also
 * give the position in the sent string against which a look-ahead is compared.
 */
#include "values/memory/byte_queue.h"

#include <algorithm>
#include <random>
#include <thread>

#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::MemoryManager;

// The generator starts from its default seed, so repeated calls give the same bytes and a failure
// can be reproduced.
std::string RandomBytes(size_t count) {
  std::minstd_rand random;
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

std::string Read(MemoryManager& queue, size_t count) {
  std::string bytes(count, '?');
  bytes.resize(static_cast<size_t>(queue.Read(bytes.data(), std::ssize(bytes))));
  return bytes;
}

TEST(ByteQueue, PassesFiveMebibytesWithLookAheadAndPartialReads) {
  const std::string sent = RandomBytes(5 << 20);
  MemoryManager queue;
  std::string received;
  for (size_t offset = 0; received.size() < sent.size(); offset += 1'300'001) {
    // After five pieces the offset lies past the end. std::min then keeps substr from throwing and
    // yields empty pieces while the remaining reads drain the queue.
    const std::string piece = sent.substr(std::min(offset, sent.size()), 1'300'001);
    queue.Append(piece.data(), std::ssize(piece));

    std::string ahead(700'000, '?');
    ahead.resize(static_cast<size_t>(queue.Peek(ahead.data(), std::ssize(ahead))));
    ASSERT_FALSE(ahead.empty());
    ASSERT_TRUE(sent.compare(received.size(), ahead.size(), ahead) == 0);
    received += Read(queue, 600'007);
  }
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(queue.Count(), 0);
}

TEST(ByteQueue, ShowsItsFrontChunkAndReusesIt) {
  // The one extra byte lands in a second chunk and is what remains once the front chunk is
  // consumed.
  const std::string bytes = RandomBytes(MemoryManager::kChunkSize + 1);
  MemoryManager queue;
  EXPECT_EQ(queue.FrontData().data(), nullptr);
  queue.Append(bytes.data(), std::ssize(bytes));
  queue.Consume(3);
  EXPECT_EQ(queue.FrontData().size(), MemoryManager::kChunkSize - 3);
  queue.Consume(std::ssize(queue.FrontData()));
  ASSERT_EQ(queue.FrontData().size(), 1u);

  const uint8_t* lastChunk = queue.FrontData().data();
  queue.Clear();
  queue.Append("x", 1);
  EXPECT_EQ(queue.FrontData().data(), lastChunk);
}

TEST(ByteQueue, IgnoresNegativeCountsAndClipsLargeOnes) {
  MemoryManager queue;
  queue.Append("abcde", 5);
  queue.Consume(1);
  queue.Consume(-1);
  queue.Append("x", -1);
  EXPECT_EQ(queue.Read(nullptr, -1), 0);
  EXPECT_EQ(queue.Count(), 4);
  EXPECT_EQ(Read(queue, 2), "bc");
  queue.Consume(100);
  EXPECT_EQ(queue.Count(), 0);
}

TEST(ByteQueue, KeepsTheOrderBetweenThreads) {
  constexpr size_t kPiece = 4096;
  const std::string sent = RandomBytes(600 * kPiece);
  MemoryManager queue;
  std::string received;
  std::thread writer([&] {
    for (size_t offset = 0; offset < sent.size(); offset += kPiece)
      queue.Append(&sent[offset], kPiece);
  });
  // At most half of the counted bytes are requested, so reads keep cutting across pieces while the
  // writer appends. The rest is read after the join.
  for (int i = 0; i < 1000; ++i) received += Read(queue, static_cast<size_t>(queue.Count() / 2));
  writer.join();
  EXPECT_TRUE(received + Read(queue, sent.size()) == sent);
}

}  // namespace
}  // namespace test
