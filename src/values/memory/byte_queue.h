#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <span>

namespace vell {

// A thread-safe first-in-first-out queue of bytes, as behind a socket. Bytes are copied once in and
// once out, and emptied chunks are kept for reuse. A negative count does nothing.
class MemoryManager {
 public:
  static constexpr size_t kChunkSize = 1 << 20;

  // False, with nothing appended, when memory runs out.
  bool Append(const void* source, int64_t count);

  // Both copy up to `count` bytes from the front and return how many; Read also removes them.
  int64_t Read(void* destination, int64_t count);
  int64_t Peek(void* destination, int64_t count) const;

  // The bytes at the front that lie in one piece, valid until they are consumed or cleared.
  std::span<const uint8_t> FrontData() const;

  void Consume(int64_t count);
  void Clear();

  int64_t Count() const { return mCount; }

 private:
  // The unread bytes are those from `begin` to `end`.
  struct Chunk {
    std::unique_ptr<uint8_t[]> buffer;
    size_t begin = 0;
    size_t end = 0;

    std::span<const uint8_t> Unread() const { return {buffer.get() + begin, end - begin}; }
  };

  // The caller of these holds the mutex.
  bool Reserve(size_t count);
  Chunk& ChunkWithRoom();
  int64_t CopyFront(void* destination, int64_t count) const;
  void RemoveFront(int64_t count);

  mutable std::mutex mMutex;
  std::list<Chunk> mChunks;
  std::list<Chunk> mSpareChunks;  // The last to be emptied comes first.
  std::atomic<int64_t> mCount = 0;
};

}  // namespace vell
