#include "core/string/string_storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "base/check.h"
#include "base/fast_thread_local.h"
#include "base/sanitizers.h"
#include "core/encoding/encoding_code.h"

static_assert(offsetof(stringStorage, mRefCount) == 0);
static_assert(offsetof(stringStorage, mBuffer) == 8);
static_assert(offsetof(stringStorage, mCachedVariant) == 16);
static_assert(offsetof(stringStorage, mLength) == 24);
static_assert(offsetof(stringStorage, mEncoding) == 28);
static_assert(offsetof(stringStorage, mCharCount) == 32);
static_assert(sizeof(stringStorage) == 40);

namespace vell {
namespace {

// A pad byte before the length byte puts the contents at an even address, as UTF-16 needs.
constexpr size_t kLengthByteOffset = sizeof(stringStorage) + 1;
constexpr size_t kTerminatorSize = 4;
constexpr size_t kOverhead = kLengthByteOffset + 1 + kTerminatorSize;

constinit std::atomic<StringReleaseHook> gReleaseHook = nullptr;

// The memory of the record that this thread freed last, kept for the next record that it makes: a
// program that reads or builds one String after another would otherwise pay the allocator twice for
// each. Only a small one is kept, and it is only taken for a record that it fits closely. Under the
// address sanitizer every record is freed, so that a use after the free is seen.
//
// It has no destructor, which would make every use of it a call. The first time a thread keeps
// memory here, it makes a thread-local object whose destructor frees the memory at its end.
class SpareRecord {
 public:
  // Memory of at least `size` bytes, or null.
  void* Take(size_t size) {
    if (size > mSize || mSize - size > kMostWasted) return nullptr;
    mSize = 0;
    return std::exchange(mMemory, nullptr);
  }

  // Takes over memory from malloc, of at least `size` bytes, or frees it.
  void Keep(void* memory, size_t size) {
    if (VELL_ADDRESS_SANITIZER || size > kLargest || (mState != State::kArmed && !Arm())) {
      return std::free(memory);
    }
    if (mMemory) std::free(mMemory);
    mMemory = memory;
    mSize = size;
  }

  void End() {
    std::free(std::exchange(mMemory, nullptr));
    mSize = 0;
    mState = State::kEnded;
  }

 private:
  enum class State : uint8_t { kUnarmed, kArmed, kEnded };

  static constexpr size_t kLargest = 256;
  static constexpr size_t kMostWasted = 32;

  // False once the thread is ending, when a record that another destructor frees goes at once.
  bool Arm();

  void* mMemory = nullptr;
  size_t mSize = 0;
  State mState = State::kUnarmed;
};

VELL_FAST_THREAD_LOCAL SpareRecord tSpareRecord;

struct SpareRecordEnd {
  ~SpareRecordEnd() { tSpareRecord.End(); }
};

bool SpareRecord::Arm() {
  if (mState == State::kEnded) return false;
  [[maybe_unused]] thread_local const SpareRecordEnd sEnd;
  mState = State::kArmed;
  return true;
}

bool IsValidLength(uint64_t length) { return length > 0 && length <= kMaxStringLength; }

void TellReleaseHook(stringStorage* record) {
  if (const StringReleaseHook hook = gReleaseHook.load()) hook(record);
}

uint8_t* InlineBuffer(stringStorage* record) {
  return reinterpret_cast<uint8_t*>(record) + kLengthByteOffset;
}

// A record whose length byte follows its header holds its contents and the four zero bytes after
// them there, whoever made it; one whose contents lie elsewhere cannot tell its block's size.
void FreeRecord(stringStorage* record) {
  if (record->mBuffer != InlineBuffer(record)) return std::free(record);
  tSpareRecord.Keep(record, record->mLength + kOverhead);
}

stringStorage* LayOutBuffer(stringStorage* record, uint64_t length) {
  record->mLength = static_cast<uint32_t>(length);
  record->mCharCount = 0;
  record->mBuffer = InlineBuffer(record);
  record->mBuffer[0] = static_cast<uint8_t>(std::min<uint64_t>(length, UINT8_MAX));
  std::memset(record->mBuffer + 1 + length, 0, kTerminatorSize);
  return record;
}

// Everything but the contents, without a call of its own: a split makes one of these for every
// field, and a reading of lines one for every line.
[[gnu::always_inline]] inline stringStorage* NewRecord(uint64_t length, TextEncodingCode encoding) {
  if (!IsValidLength(length)) return nullptr;
  void* memory = tSpareRecord.Take(length + kOverhead);
  if (!memory) memory = std::malloc(length + kOverhead);
  if (!memory) return nullptr;
  auto* record = new (memory) stringStorage{};
  record->mRefCount = 1;
  record->mEncoding = encoding;
  return LayOutBuffer(record, length);
}

}  // namespace

stringStorage* NewStringStorage(uint64_t length) { return NewRecord(length, kEncodingUnknown); }

stringStorage* NewStringStorage(std::string_view bytes, TextEncodingCode encoding) {
  stringStorage* record = NewRecord(bytes.size(), encoding);
  if (record) std::memcpy(record->mBuffer + 1, bytes.data(), bytes.size());
  return record;
}

stringStorage* ResizeStringStorage(stringStorage* record, uint64_t length) {
  // To an observer, the String that was at this address ends here.
  TellReleaseHook(record);
  const bool wastesLittle = length <= record->mLength && length > record->mLength / 4 * 3;
  if (wastesLittle) return LayOutBuffer(record, length);

  void* memory = IsValidLength(length) ? std::realloc(record, length + kOverhead) : nullptr;
  if (!memory) {
    std::free(record);
    return nullptr;
  }
  return LayOutBuffer(static_cast<stringStorage*>(memory), length);
}

void DestroyStringStorage(stringStorage* record) {
  TellReleaseHook(record);
  FreeRecord(record);
}

void ReleaseStringStorages(std::span<stringStorage* const> records) {
  // An array of many Strings is freed in a loop of its own, which keeps the release's call around
  // each free out of it.
  for (stringStorage* const record : records) {
    if (!record || !DropStringReference(record)) continue;
    TellReleaseHook(record);
    std::free(record);
  }
}

uint32_t StringStorageLength(const stringStorage* record) {
  if (!VELL_CHECK_FORMAT(record, "false", "Cannot access length of a Nil string.")) return 0;
  return record->mLength;
}

void SetStringReleaseHook(StringReleaseHook hook) { gReleaseHook = hook; }

}  // namespace vell
