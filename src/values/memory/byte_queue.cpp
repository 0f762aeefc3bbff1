#include "values/memory/byte_queue.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vell {

bool MemoryManager::Append(const void* source, int64_t count) {
  if (count <= 0) return true;
  std::lock_guard lock(mMutex);
  if (!Reserve(static_cast<size_t>(count))) return false;
  std::span rest(static_cast<const uint8_t*>(source), static_cast<size_t>(count));
  while (!rest.empty()) {
    Chunk& chunk = ChunkWithRoom();
    const size_t length = std::min(rest.size(), kChunkSize - chunk.end);
    std::memcpy(chunk.buffer.get() + chunk.end, rest.data(), length);
    chunk.end += length;
    rest = rest.subspan(length);
  }
  mCount += count;
  return true;
}

int64_t MemoryManager::Read(void* destination, int64_t count) {
  std::lock_guard lock(mMutex);
  const int64_t copied = CopyFront(destination, count);
  RemoveFront(copied);
  return copied;
}

int64_t MemoryManager::Peek(void* destination, int64_t count) const {
  std::lock_guard lock(mMutex);
  return CopyFront(destination, count);
}

std::span<const uint8_t> MemoryManager::FrontData() const {
  std::lock_guard lock(mMutex);
  if (mChunks.empty()) return {};
  return mChunks.front().Unread();
}

void MemoryManager::Consume(int64_t count) {
  std::lock_guard lock(mMutex);
  RemoveFront(count);
}

void MemoryManager::Clear() {
  std::lock_guard lock(mMutex);
  RemoveFront(mCount);
}

bool MemoryManager::Reserve(size_t count) try {
  const size_t room = mChunks.empty() ? 0 : kChunkSize - mChunks.back().end;
  while (room + mSpareChunks.size() * kChunkSize < count) {
    mSpareChunks.push_back({.buffer = std::make_unique_for_overwrite<uint8_t[]>(kChunkSize)});
  }
  return true;
} catch (const std::bad_alloc&) {
  mSpareChunks.clear();
  return false;
}

MemoryManager::Chunk& MemoryManager::ChunkWithRoom() {
  if (mChunks.empty() || mChunks.back().end == kChunkSize) {
    mChunks.splice(mChunks.end(), mSpareChunks, mSpareChunks.begin());
  }
  return mChunks.back();
}

int64_t MemoryManager::CopyFront(void* destination, int64_t count) const {
  const int64_t total = std::clamp<int64_t>(count, 0, mCount);
  std::span room(static_cast<uint8_t*>(destination), static_cast<size_t>(total));
  for (auto chunk = mChunks.begin(); !room.empty(); ++chunk) {
    const size_t length = std::min(room.size(), chunk->Unread().size());
    std::memcpy(room.data(), chunk->Unread().data(), length);
    room = room.subspan(length);
  }
  return total;
}

void MemoryManager::RemoveFront(int64_t count) {
  const int64_t total = std::clamp<int64_t>(count, 0, mCount);
  for (auto rest = static_cast<size_t>(total); rest > 0;) {
    Chunk& chunk = mChunks.front();
    const size_t length = std::min(rest, chunk.Unread().size());
    chunk.begin += length;
    rest -= length;
    if (chunk.begin < chunk.end) break;
    chunk.begin = chunk.end = 0;
    mSpareChunks.splice(mSpareChunks.begin(), mChunks, mChunks.begin());
  }
  mCount -= total;
}

}  // namespace vell
