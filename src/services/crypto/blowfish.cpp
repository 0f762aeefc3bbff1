// The classic API's Blowfish. Crypto++ has one too, but refuses keys that stored data was made
// with.

#include <array>
#include <string_view>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "services/crypto/pi_digits.h"
#include "values/memory/classic_memory_block.h"
#include "vell/crypto.h"

namespace vell {
namespace {

constexpr size_t kRounds = 16;
constexpr size_t kSubkeyCount = kRounds + 2;
constexpr size_t kBoxSize = 256;
constexpr int64_t kGroupSize = 8;

enum class Direction { kEncipher, kDecipher };

class Blowfish {
 public:
  // The key is repeated as needed; an empty one reads as zeros.
  void SetKey(std::string_view key) {
    mTables = kPiFraction;
    for (size_t i = 0; !key.empty() && i < kSubkeyCount * 4; ++i) {
      const uint32_t byte = static_cast<uint8_t>(key[i % key.size()]);
      mTables[i / 4] ^= byte << (24 - 8 * (i % 4));
    }
    uint32_t left = 0;
    uint32_t right = 0;
    for (size_t i = 0; i < mTables.size(); i += 2) {
      Apply(Direction::kEncipher, left, right);
      mTables[i] = left;
      mTables[i + 1] = right;
    }
  }

  void Apply(Direction direction, uint32_t& left, uint32_t& right) const {
    const auto subkey = [&](size_t i) {
      return mTables[direction == Direction::kEncipher ? i : kSubkeyCount - 1 - i];
    };
    for (size_t round = 0; round < kRounds; ++round) {
      left ^= subkey(round);
      right ^= Scramble(left);
      std::swap(left, right);
    }
    std::swap(left, right);
    right ^= subkey(kRounds);
    left ^= subkey(kRounds + 1);
  }

 private:
  uint32_t Scramble(uint32_t half) const {
    const auto box = [&](size_t number) {
      return mTables[kSubkeyCount + number * kBoxSize + (half >> (24 - 8 * number) & 0xFF)];
    };
    return ((box(0) + box(1)) ^ box(2)) + box(3);
  }

  // The subkeys, then the four substitution boxes.
  std::array<uint32_t, kSubkeyCount + 4 * kBoxSize> mTables = {};
};

struct BlowfishData : RuntimeObject {
  Blowfish cipher;
};

ClassDecl<BlowfishData> BlowfishClass("_Blowfish");

void ApplyToHalves(RuntimeObject* self, Direction direction, uint32_t* left, uint32_t* right) {
  if (auto* blowfish = BlowfishClass.GetData(self))
    blowfish->cipher.Apply(direction, *left, *right);
}

void ApplyToBlock(RuntimeObject* self, Direction direction, RuntimeObject* block) {
  const BlowfishData* blowfish = BlowfishClass.GetData(self);
  const MemoryBlockObject* bytes = block ? MemoryBlockClass.GetData(block) : nullptr;
  if (!blowfish || !bytes || !bytes->mData) return;
  if (bytes->mSize % kGroupSize != 0) {
    return RaiseExceptionWithMessage(
        UnsupportedFormatExceptionClass,
        direction == Direction::kEncipher
            ? "The data being encrypted must be in multiples of 8 bytes"
            : "The data being decrypted must be in multiples of 8 bytes");
  }
  for (int64_t offset = 0; offset < bytes->mSize; offset += kGroupSize) {
    auto left = static_cast<uint32_t>(memoryGetLong(block, offset));
    auto right = static_cast<uint32_t>(memoryGetLong(block, offset + 4));
    blowfish->cipher.Apply(direction, left, right);
    memorySetLong(block, offset, static_cast<int32_t>(left));
    memorySetLong(block, offset + 4, static_cast<int32_t>(right));
  }
}

}  // namespace
}  // namespace vell

using namespace vell;

void BlowfishInitialize(RuntimeObject* self, stringStorage* key) {
  BlowfishData* blowfish = BlowfishClass.GetData(self);
  if (!VELL_CHECK_FORMAT(key, "initStr", "Cannot initialize blowfish with an empty string")) return;
  if (blowfish) blowfish->cipher.SetKey(StringRef(key).CString());
}

void BlowfishEncipher(RuntimeObject* self, uint32_t* left, uint32_t* right) {
  ApplyToHalves(self, Direction::kEncipher, left, right);
}

void BlowfishDecipher(RuntimeObject* self, uint32_t* left, uint32_t* right) {
  ApplyToHalves(self, Direction::kDecipher, left, right);
}

void BlowfishEncipherByBlock(RuntimeObject* self, RuntimeObject* block) {
  ApplyToBlock(self, Direction::kEncipher, block);
}

void BlowfishDecipherByBlock(RuntimeObject* self, RuntimeObject* block) {
  ApplyToBlock(self, Direction::kDecipher, block);
}
