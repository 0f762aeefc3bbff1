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

}  // namespace
}  // namespace test
