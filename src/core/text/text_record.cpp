/*
 * Stores UTF-16 text in reference-counted heap blocks. A TextBuffer allocates a block, its user
 * fills in the code units, and Finish hands the block to a TextHandle, so writing comes before
 * sharing. The empty text is a null pointer and has no block. The character count is worked out
 * when first asked for and kept in the block, which the last unlock frees.
 */
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#include "core/exception/raise.h"
#include "core/text/character_boundaries.h"
#include "core/text/text.h"
#include "core/text/text_buffer.h"

// One allocation: this header, then `length` code units, then a zero. `length` is never 0.
struct RuntimeText {
  explicit RuntimeText(uint32_t unitCount) : length(unitCount) {}
  char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }

  std::atomic<uint32_t> referenceCount = 1;
  const uint32_t length;
  // 0 until counted. Threads that count at the same time store the same value.
  std::atomic<uint32_t> characterCount = 0;
};

static_assert(sizeof(RuntimeText) == vell::kTextRecordHeaderSize);
static_assert(offsetof(RuntimeText, length) == vell::kTextRecordLengthOffset);

namespace vell {
namespace {

// ICU measures in 32 signed bits, and needs room for the terminator too.
constexpr size_t kMaximumLength = std::numeric_limits<int32_t>::max() - 1;

std::atomic<TextReleaseHook> gReleaseHook = nullptr;

uint32_t CountTextCharacters(std::u16string_view units) {
  CharacterBoundaries boundaries(units);
  uint32_t count = 0;
  for (size_t offset = 0; offset < units.size(); offset = boundaries.After(offset)) ++count;
  return count;
}

}  // namespace

// Capacity 0 leaves mRecord null without raising; a failed allocation leaves it null after
// raising. Callers therefore test the buffer before they use Data or Finish. For a capacity of 3
// the block is the header plus 4 units, the last being the terminator.
TextBuffer::TextBuffer(size_t capacity) {
  if (capacity == 0) return;
  void* memory = capacity <= kMaximumLength
                     ? std::malloc(sizeof(RuntimeText) + (capacity + 1) * sizeof(char16_t))
                     : nullptr;
  if (!memory) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return;
  }
  mRecord = new (memory) RuntimeText(static_cast<uint32_t>(capacity));
  Data()[capacity] = 0;
}

TextBuffer::~TextBuffer() { std::free(mRecord); }

char16_t* TextBuffer::Data() { return mRecord->Units(); }

TextHandle TextBuffer::Finish(uint32_t characterCount) {
  mRecord->characterCount.store(characterCount, std::memory_order_relaxed);
  // Clears mRecord, so that the destructor frees nothing once the handle owns the block.
  return TextHandle::Adopt(std::exchange(mRecord, nullptr));
}

std::u16string_view TextHandle::Units() const {
  if (!mText) return u"";
  return {mText->Units(), mText->length};
}

TextHandle CreateTextFromUTF16(std::u16string_view units, uint32_t characterCount) {
  TextBuffer buffer(units.size());
  if (!buffer) return {};
  std::copy(units.begin(), units.end(), buffer.Data());
  return buffer.Finish(characterCount);
}

TextHandle TextConcat(const TextHandle& a, const TextHandle& b) {
  if (!a) return b;
  if (!b) return a;
  const std::u16string_view first = a.Units();
  const std::u16string_view second = b.Units();
  TextBuffer buffer(first.size() + second.size());
  if (!buffer) return {};
  std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), buffer.Data()));
  // The two counts are not added up, because characters can join at the seam: "e" and a combining
  // acute accent are 1 + 1 apart but 1 together.
  return buffer.Finish();
}

int64_t TextLength(const TextHandle& text) {
  if (!text) return 0;
  std::atomic<uint32_t>& cached = text.Get()->characterCount;
  uint32_t count = cached.load(std::memory_order_relaxed);
  if (count == 0) {
    count = CountTextCharacters(text.Units());
    cached.store(count, std::memory_order_relaxed);
  }
  return count;
}

void SetTextReleaseHook(TextReleaseHook hook) { gReleaseHook = hook; }

}  // namespace vell

using namespace vell;

void RuntimeLockText(RuntimeText* text) {
  if (text) text->referenceCount.fetch_add(1, std::memory_order_relaxed);
}

// fetch_sub returns the count before the subtraction, so 1 marks the last reference. The hook runs
// while the block is still readable, though its count is already 0.
void RuntimeUnlockText(RuntimeText* text) {
  if (!text || text->referenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (const TextReleaseHook hook = gReleaseHook) hook(text);
  std::free(text);
}

void RuntimeLockUnlockText(RuntimeText* toLock, RuntimeText* toUnlock) {
  // Locking comes first in case both are the same text: a count of 1 goes to 2 and back to 1,
  // where the other order would free it.
  RuntimeLockText(toLock);
  RuntimeUnlockText(toUnlock);
}

int64_t RuntimeTextLen(RuntimeText* text) { return TextLength(text); }

bool RuntimeTextEmpty(RuntimeText* text) { return text == nullptr; }

RuntimeText* RuntimeConcatText(RuntimeText* a, RuntimeText* b) {
  return TextConcat(a, b).Release();
}
