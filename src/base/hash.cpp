#include "base/hash.h"

#include <bit>

namespace vell {
namespace {

constexpr size_t kBlockSize = 4;

// Up to four bytes as a little-endian number.
uint32_t ReadBlock(const uint8_t* bytes, size_t count) {
  uint32_t block = 0;
  for (size_t i = 0; i < count; ++i) block |= uint32_t{bytes[i]} << (8 * i);
  return block;
}

uint32_t Scramble(uint32_t block) { return std::rotl(block * 0xCC9E2D51u, 15) * 0x1B873593u; }

uint32_t Avalanche(uint32_t hash) {
  hash = (hash ^ (hash >> 16)) * 0x85EBCA6Bu;
  hash = (hash ^ (hash >> 13)) * 0xC2B2AE35u;
  return hash ^ (hash >> 16);
}

}  // namespace

uint32_t MurmurHash3(const void* data, size_t byteLength, uint32_t seed) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t hash = seed;
  size_t left = byteLength;
  for (; left >= kBlockSize; left -= kBlockSize, bytes += kBlockSize) {
    hash = std::rotl(hash ^ Scramble(ReadBlock(bytes, kBlockSize)), 13) * 5 + 0xE6546B64u;
  }
  hash ^= Scramble(ReadBlock(bytes, left));
  return Avalanche(hash ^ static_cast<uint32_t>(byteLength));
}

}  // namespace vell
