#include "core/string/string_storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/check.h"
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

bool IsValidLength(uint64_t length) { return length > 0 && length <= kMaxStringLength; }

void TellReleaseHook(stringStorage* record) {
  if (const StringReleaseHook hook = gReleaseHook.load()) hook(record);
}

stringStorage* LayOutBuffer(stringStorage* record, uint64_t length) {
  record->mLength = static_cast<uint32_t>(length);
  record->mCharCount = 0;
  record->mBuffer = reinterpret_cast<uint8_t*>(record) + kLengthByteOffset;
  record->mBuffer[0] = static_cast<uint8_t>(std::min<uint64_t>(length, UINT8_MAX));
  std::memset(record->mBuffer + 1 + length, 0, kTerminatorSize);
  return record;
}

// Everything but the contents, in one function: a split makes one of these for every field.
stringStorage* NewRecord(uint64_t length, TextEncodingCode encoding) {
  void* memory = IsValidLength(length) ? std::malloc(length + kOverhead) : nullptr;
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
  std::free(record);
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
