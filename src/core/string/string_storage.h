// Allocation and reference counting of the record behind a classic String.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/encoding/encoding_code.h"
#include "vell/string.h"

namespace vell {

inline constexpr uint64_t kMaxStringLength = 0xFFFFFFFE;

// A record with one reference, unknown encoding and unwritten contents. Nil for a length of 0,
// for one above kMaxStringLength and when memory runs out.
stringStorage* NewStringStorage(uint64_t length);

// The same holding a copy of the bytes, under the given label.
stringStorage* NewStringStorage(std::string_view bytes, TextEncodingCode encoding);

// Gives an unshared record another length, keeping the bytes that fit. The record may move. Where
// NewStringStorage would give Nil, so does this, and the record is freed.
stringStorage* ResizeStringStorage(stringStorage* record, uint64_t length);

// Frees a record whose last reference has gone.
void DestroyStringStorage(stringStorage* record);

// Adds a reference. Nil and static records (count 0) are left alone.
inline void RetainStringStorage(stringStorage* record) {
  if (!record) return;
  std::atomic_ref count(record->mRefCount);
  if (count.load(std::memory_order_relaxed) != 0) ++count;
}

// Drops a reference from a record that is not Nil, and tells whether it was the last.
inline bool DropStringReference(stringStorage* record) {
  std::atomic_ref count(record->mRefCount);
  // Nobody can add to a reference that is the only one and is going, so it need not be counted off.
  const uint32_t references = count.load(std::memory_order_acquire);
  return references == 1 || (references != 0 && --count == 0);
}

// Drops a reference. Nil and static records (count 0) are left alone.
inline void ReleaseStringStorage(stringStorage* record) {
  if (record && DropStringReference(record)) DestroyStringStorage(record);
}

// Drops a reference from each, as ReleaseStringStorage does, in one call.
void ReleaseStringStorages(std::span<stringStorage* const> records);

// The byte length of a record that must not be Nil; a Nil one is reported and gives 0.
uint32_t StringStorageLength(const stringStorage* record);

// Sees each record just before it is freed, on the thread that dropped the last reference.
using StringReleaseHook = void (*)(stringStorage* record);

// Null removes the hook.
void SetStringReleaseHook(StringReleaseHook hook);

}  // namespace vell
