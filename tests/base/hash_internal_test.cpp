#include "base/hash.h"

#include <string_view>

#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(MurmurHash3, GivesThePublishedValues) {
  const struct {
    std::string_view bytes;
    uint32_t seed;
    uint32_t hash;
  } kCases[] = {
      {"", 0, 0},
      {"", 1, 0x514E28B7},
      {"\xFF\xFF\xFF\xFF", 0, 0x76293B50},
      {"\x21\x43\x65\x87", 0x5082EDEE, 0x2362F9DE},
      {"\x21\x43\x65", 0, 0x7E4A8634},
      {"\x21\x43", 0, 0xA0F7B07A},
      {"\x21", 0, 0x72661CF4},
      {"The quick brown fox jumps over the lazy dog", 0x9747B28C, 0x2FA826CD},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(vell::MurmurHash3(row.bytes.data(), row.bytes.size(), row.seed), row.hash);
  }
}

TEST(FixedDivisor, GivesTheRemainderOfEveryValue) {
  const uint32_t kDivisors[] = {1, 2, 3, 19, 61, 65521, 611557, 0x7FFFFFFF, 0xFFFFFFFB, UINT32_MAX};
  const uint32_t kValues[] = {0,         1,     2,          18,         19,         20,
                              65520,     65521, 0x7FFFFFFE, 0x80000000, 0xDEADBEEF, UINT32_MAX - 1,
                              UINT32_MAX};
  for (const uint32_t divisor : kDivisors) {
    const vell::FixedDivisor fixed(divisor);
    for (const uint32_t value : kValues) {
      EXPECT_EQ(fixed.Remainder(value), value % divisor) << value << " % " << divisor;
    }
    // Values just below and at each multiple, where a rounding error would show first.
    for (uint64_t multiple = divisor; multiple <= UINT32_MAX; multiple += multiple / 3 + divisor) {
      for (const uint64_t value : {multiple - 1, multiple}) {
        const auto value32 = static_cast<uint32_t>(value);
        EXPECT_EQ(fixed.Remainder(value32), value32 % divisor) << value32 << " % " << divisor;
      }
    }
  }
}

}  // namespace
}  // namespace test
