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

// Remainders of a division by one 32-bit divisor, which two multiplications find many times faster
// than a division instruction. Each is exactly `value % divisor`.
class FixedDivisor {
 public:
  constexpr FixedDivisor() = default;
  // Not 0.
  explicit constexpr FixedDivisor(uint32_t divisor)
      : mDivisor(divisor), mReciprocal(UINT64_MAX / divisor + 1) {}

  constexpr uint32_t Remainder(uint32_t value) const {
    __extension__ using Wide = unsigned __int128;
    const uint64_t fraction = mReciprocal * value;  // Of value / divisor, in 64 bits.
    return static_cast<uint32_t>(static_cast<Wide>(fraction) * mDivisor >> 64);
  }

 private:
  uint32_t mDivisor = 1;
  uint64_t mReciprocal = 0;
};

}  // namespace vell
