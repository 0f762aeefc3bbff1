/*
 * Times SHA-256 through Crypto_SHA256 against a direct Crypto++ call on the same 64 MB of data,
 * which both sides build before their timed loops.
 */
#include <cryptopp/sha.h>

#include <vector>

#include "bench/comparison.h"
#include "standin/memory_blocks.h"
#include "vell/crypto.h"

namespace bench {
namespace {

using namespace standin;

constexpr size_t kSize = 64 << 20;

const Comparison kHashing(
    "SHA-256 of 64 MB",
    [](benchmark::State& state) {
      const Object data = NewBlock(std::string(kSize, 'x'));
      // Own's result is a temporary, so the digest object is let go within each iteration.
      for (auto _ : state) Own(Crypto_SHA256(data));
    },
    "Crypto++ directly",
    [](benchmark::State& state) {
      const std::vector<uint8_t> data(kSize, 'x');
      uint8_t digest[CryptoPP::SHA256::DIGESTSIZE];
      for (auto _ : state) CryptoPP::SHA256().CalculateDigest(digest, data.data(), data.size());
    },
    1.05);

}  // namespace
}  // namespace bench
