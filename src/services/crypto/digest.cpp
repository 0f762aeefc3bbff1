// Digests, HMAC and PBKDF2.

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1  // Stored data still calls for MD5.
#include <cryptopp/hmac.h>
#include <cryptopp/md5.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <algorithm>

#include "core/exception/raise.h"
#include "services/crypto/crypto_call.h"
#include "values/memory/memory_block.h"
#include "vell/crypto.h"

namespace vell {
namespace {

uint8_t* BytesOf(const ObjectHandle& block) { return GetMemoryBlockData(block.Get())->Data(); }

// The digest block is sized by the hash itself, 16 bytes for MD5 and 64 for SHA512, so
// CalculateDigest fills it exactly. An empty handle means that the exception is already raised.
ObjectHandle DigestToMemoryBlock(CryptoPP::HashTransformation&& hash, BlockBytes data) {
  ObjectHandle digest = NewMemoryBlockOrRaise(hash.DigestSize());
  if (digest) hash.CalculateDigest(BytesOf(digest), data.data, data.size);
  return digest;
}

// Calls `work` with a new hash of the numbered kind. An unknown number raises `complaint`.
template <typename Work>
RuntimeObject* WithHash(int32_t algorithm, const char* complaint, Work work) {
  return RaisingFailures([&]() -> RuntimeObject* {
    // Each case passes an object of a different type, so `work` must be generic and is compiled
    // once per hash. Release hands the result's reference to the caller.
    switch (algorithm) {
      case kHashMD5: return work(CryptoPP::Weak::MD5()).Release();
      case kHashSHA1: return work(CryptoPP::SHA1()).Release();
      case kHashSHA256: return work(CryptoPP::SHA256()).Release();
      case kHashSHA512: return work(CryptoPP::SHA512()).Release();
    }
    // No case returned, so the number is unknown; `work` has not run.
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, TextFromUTF8(complaint));
    return nullptr;
  });
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* Crypto_MD5(RuntimeObject* data) { return Crypto_Hash(data, kHashMD5); }
RuntimeObject* Crypto_SHA1(RuntimeObject* data) { return Crypto_Hash(data, kHashSHA1); }
RuntimeObject* Crypto_SHA256(RuntimeObject* data) { return Crypto_Hash(data, kHashSHA256); }
RuntimeObject* Crypto_SHA512(RuntimeObject* data) { return Crypto_Hash(data, kHashSHA512); }

RuntimeObject* Crypto_Hash(RuntimeObject* data, int32_t algorithm) {
  return WithHash(algorithm, "Unknown algorithm", [&](auto hash) -> ObjectHandle {
    // The check sits inside the callback, so an unknown algorithm is reported before a Nil block.
    // HMAC and PBKDF2 check their blocks first.
    if (!CheckBlocks({{"data", data}})) return nullptr;
    return DigestToMemoryBlock(std::move(hash), BlockBytes(data));
  });
}

RuntimeObject* Crypto_HMAC(RuntimeObject* key, RuntimeObject* data, int32_t algorithm) {
  if (!CheckBlocks({{"key", key}, {"data", data}})) return nullptr;
  // The hash argument carries just its type; HMAC<Hash> makes a hash of its own.
  return WithHash(algorithm, "Unknown algorithm passed", [&]<typename Hash>(Hash) {
    const BlockBytes secret(key);
    return DigestToMemoryBlock(CryptoPP::HMAC<Hash>(secret.data, secret.size), BlockBytes(data));
  });
}

RuntimeObject* Crypto_PBKDF2(RuntimeObject* salt, RuntimeObject* data, uint32_t iterations,
                             uint64_t length, int32_t algorithm) {
  if (!CheckBlocks({{"salt", salt}, {"data", data}})) return nullptr;
  return WithHash(algorithm, "Unknown algorithm", [&]<typename Hash>(Hash) {
    // Crypto++ demands a purpose byte, but PBKDF2 makes no use of it.
    constexpr uint8_t kPurpose = 0;
    const BlockBytes password(data);
    const BlockBytes saltBytes(salt);
    ObjectHandle key = NewMemoryBlockOrRaise(length);
    // A length of 0 answers with the empty block and derives nothing.
    if (!key || length == 0) return key;
    // `data` is the password here. An iteration count of 0 becomes 1, since PBKDF2 needs at least
    // one round; 1000 stays 1000.
    CryptoPP::PKCS5_PBKDF2_HMAC<Hash>().DeriveKey(BytesOf(key), length, kPurpose, password.data,
                                                  password.size, saltBytes.data, saltBytes.size,
                                                  std::max(iterations, 1u));
    return key;
  });
}
