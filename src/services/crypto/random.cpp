// The newer API's random bytes and integers.

#include <cryptopp/osrng.h>

#include <mutex>
#include <random>

#include "core/exception/raise.h"
#include "services/crypto/crypto_call.h"
#include "values/memory/memory_block.h"
#include "vell/crypto.h"

using namespace vell;

RuntimeObject* Crypto_GenerateRandomBytes(uint64_t count) {
  if (count == 0) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "byteCount must be greater than 0");
    return nullptr;
  }
  ObjectHandle block = NewMemoryBlockOrRaise(count);
  // The allocation has already raised.
  if (!block) return nullptr;
  return RaisingFailures([&] {
    // A failing generator throws, and the handle then frees the block; Release waits until the
    // bytes are in.
    CryptoPP::NonblockingRng().GenerateBlock(GetMemoryBlockData(block.Get())->Data(), count);
    return block.Release();
  });
}

int64_t RandomInt(int64_t min, int64_t max) {
  if (min > max) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, "min must be less than max");
    return 0;
  }
  if (min == max) return min;
  return RaisingFailures([&] {
    // Both are made on the first call that gets here. If seeding throws, the engine stays unmade
    // and the next call tries again.
    static std::mt19937 sEngine(std::random_device("/dev/urandom")());
    static std::mutex sEngineMutex;
    const std::lock_guard lock(sEngineMutex);
    // Both ends are included: 1 and 6 give 1 to 6. Drawing changes the shared engine, hence the
    // lock.
    return std::uniform_int_distribution<int64_t>(min, max)(sEngine);
  });
}
