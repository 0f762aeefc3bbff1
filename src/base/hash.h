#pragma once

#include <cstddef>
#include <cstdint>

namespace vell {

// The 32-bit MurmurHash3 (its x86_32 variant) of `byteLength` bytes.
uint32_t MurmurHash3(const void* data, size_t byteLength, uint32_t seed);

// A place in a table of 2^bits, where bits is 1 to 63. Values that differ in only a few bits, high
// or low, land far apart.
constexpr size_t ScatterBits(uint64_t value, int bits) {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  return (value * kGoldenRatio) >> (64 - bits);
}

}  // namespace vell
