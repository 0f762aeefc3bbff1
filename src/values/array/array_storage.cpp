#include "values/array/array_storage.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <utility>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "vell/array.h"

namespace vell {
namespace {

constexpr int32_t kLastGrowthCount = 131072;

// What the C library's thread cache of freed blocks holds at most.
constexpr size_t kSmallZeroedLength = 1024;

// The pages of the last block wait for the next one, so that releasing large arrays one after
// another does not fault a fresh copy in each time. While they wait, the kernel may take them back.
constexpr size_t kLargestSparePages = 8 << 20;

struct SparePages {
  void* pages = nullptr;
  size_t size = 0;
};

constinit std::mutex sSpareLock;
SparePages sSpare;  // Guarded by sSpareLock.

SparePages TakeSpare(size_t size) {
  const std::lock_guard lock(sSpareLock);
  if (!sSpare.pages || sSpare.size < size) return {};
  return std::exchange(sSpare, {});
}

// A block that finds the place taken, as one released inside another's release does, keeps the
// larger of the two there.
void KeepAsSpare(SparePages block) {
  madvise(block.pages, block.size, MADV_FREE);
  {
    const std::lock_guard lock(sSpareLock);
    if (sSpare.size < block.size) std::swap(sSpare, block);
  }
  if (block.pages) munmap(block.pages, block.size);
}

size_t Extent(int32_t bound) { return static_cast<size_t>(int64_t{bound} + 1); }

bool AreValid(std::span<const int32_t> bounds) {
  return std::ranges::all_of(bounds, [](int32_t bound) { return bound >= kEmptyBound; });
}

// The bytes that an array of these bounds needs, if any allocator could provide that many.
std::optional<size_t> LengthFor(std::span<const int32_t> bounds, size_t elementSize) {
  if (std::ranges::find(bounds, kEmptyBound) != bounds.end()) return 0;
  size_t length = elementSize;
  for (const int32_t bound : bounds) {
    if (__builtin_mul_overflow(length, Extent(bound), &length)) return std::nullopt;
  }
  if (length > std::numeric_limits<ptrdiff_t>::max()) return std::nullopt;
  return length;
}

// A buffer of zeros, which is null when its length is 0.
struct ZeroedBuffer {
  ElementBlock block;
  size_t length = 0;
};

// The C library's calloc takes no block from the thread's cache of freed ones, so a small array,
// as an application makes for each statement's parameters, would cost a walk through its bins. A
// large one may get fresh pages, which calloc need not clear.
void* MallocZeroed(size_t length) {
  void* block = std::malloc(length);
  // Hides where the block came from: the compiler would fold the two calls back into calloc.
  asm("" : "+r"(block));
  if (block) std::memset(block, 0, length);
  return block;
}

std::optional<ZeroedBuffer> AllocateZeroed(std::span<const int32_t> bounds, size_t elementSize) {
  const std::optional<size_t> length = LengthFor(bounds, elementSize);
  if (!length) return std::nullopt;
  if (*length == 0) return ZeroedBuffer{};
  ElementBlock block(*length <= kSmallZeroedLength ? MallocZeroed(*length)
                                                   : std::calloc(*length, 1));
  if (!block) return std::nullopt;
  return ZeroedBuffer{std::move(block), *length};
}

size_t OffsetOf(std::span<const int32_t> indexes, std::span<const int32_t> bounds) {
  size_t offset = 0;
  for (size_t k = indexes.size(); k-- > 0;) {
    offset = offset * Extent(bounds[k]) + static_cast<size_t>(indexes[k]);
  }
  return offset;
}

// Steps to the next run of the first dimension that both shapes have. False after the last.
bool NextCommonRun(std::span<int32_t> indexes, std::span<const int32_t> a,
                   std::span<const int32_t> b) {
  for (size_t k = 1; k < indexes.size(); ++k) {
    if (indexes[k] < std::min(a[k], b[k])) {
      ++indexes[k];
      return true;
    }
    indexes[k] = 0;
  }
  return false;
}

uint32_t RandomSeed() {
  uint32_t seed = 0;
  if (getrandom(&seed, sizeof seed, 0) == sizeof seed) return seed;
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

void SwapElements(void* buffer, size_t elementSize, size_t a, size_t b) {
  auto* const bytes = static_cast<uint8_t*>(buffer);
  uint8_t* const first = bytes + a * elementSize;
  uint8_t* const second = bytes + b * elementSize;
  if (elementSize != sizeof(uint64_t)) {
    std::swap_ranges(first, first + elementSize, second);
    return;
  }
  // Most elements are one word.
  const auto word = LoadUnaligned<uint64_t>(first);
  StoreUnaligned(first, LoadUnaligned<uint64_t>(second));
  StoreUnaligned(second, word);
}

size_t ArrayStorage::Count() const {
  size_t count = 1;
  for (const int32_t bound : mBounds) count *= Extent(bound);
  return count;
}

std::optional<size_t> ArrayStorage::MultiIndexOffset(int32_t first, va_list others) const {
  size_t offset = 0;
  size_t stride = 1;
  for (size_t k = 0; k < mBounds.size(); ++k) {
    const int32_t index = k == 0 ? first : va_arg(others, int32_t);
    if (!CheckIndex(index, mBounds[k])) return std::nullopt;
    offset += stride * static_cast<size_t>(index);
    stride *= Extent(mBounds[k]);
  }
  return offset;
}

std::vector<int32_t> ArrayStorage::ReadBounds(int32_t first, va_list others) const {
  std::vector<int32_t> bounds{first};
  while (bounds.size() < mBounds.size()) bounds.push_back(va_arg(others, int32_t));
  return bounds;
}

int64_t ArrayStorage::UpperBound(int64_t dimension) const {
  if (dimension == kArrayDimensionCount) return std::ssize(mBounds);
  if (dimension >= 1 && dimension <= std::ssize(mBounds)) {
    return mBounds[static_cast<size_t>(dimension - 1)];
  }
  RaiseOutOfBoundsException();
  return -1;
}

int64_t ArrayStorage::LowerBound(int64_t dimension) const {
  if (dimension == kArrayDimensionCount) return 0;
  if (dimension >= 1 && dimension <= std::ssize(mBounds)) return 0;
  RaiseOutOfBoundsException();
  return -1;
}

void ArrayStorage::AllocateArrayBuffer(va_list bounds) {
  mGrowthCount = kFirstGrowthCount;
  for (int32_t& bound : mBounds) bound = va_arg(bounds, int32_t);
  std::optional<ZeroedBuffer> buffer;
  if (AreValid(mBounds)) buffer = AllocateZeroed(mBounds, mElementSize);
  if (!buffer) {
    std::ranges::fill(mBounds, kEmptyBound);
    return;
  }
  mBuffer = buffer->block.release();
  mBufferLength = buffer->length;
}

bool ArrayStorage::Resize(int32_t bound) {
  if (bound < kEmptyBound) {
    RaiseOutOfBoundsException();
    return false;
  }
  const std::optional<size_t> length = LengthFor({&bound, 1}, mElementSize);
  if (!length || !Reserve(*length)) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return false;
  }
  const size_t used = Count() * mElementSize;
  if (*length > used) std::memset(At(Count()), 0, *length - used);
  mBounds[0] = bound;
  SetExactLength(*length);
  return true;
}

DetachedElements ArrayStorage::ReshapeArray(std::span<const int32_t> bounds) {
  if (!AreValid(bounds)) {
    RaiseOutOfBoundsException();
    return {};
  }
  std::optional<ZeroedBuffer> buffer = AllocateZeroed(bounds, mElementSize);
  if (!buffer) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return {};
  }
  if (mBuffer && buffer->block) MoveSurvivors(static_cast<uint8_t*>(buffer->block.get()), bounds);
  DetachedElements old = Detach();
  mBuffer = buffer->block.release();
  mBufferLength = buffer->length;
  mGrowthCount = kFirstGrowthCount;
  std::ranges::copy(bounds, mBounds.begin());
  return old;
}

void ArrayStorage::MoveSurvivors(uint8_t* destination, std::span<const int32_t> bounds) {
  const size_t runLength = Extent(std::min(mBounds[0], bounds[0])) * mElementSize;
  std::vector<int32_t> indexes(bounds.size());
  do {
    uint8_t* const run = At(OffsetOf(indexes, mBounds));
    std::memcpy(destination + OffsetOf(indexes, bounds) * mElementSize, run, runLength);
    std::memset(run, 0, runLength);
  } while (NextCommonRun(indexes, mBounds, bounds));
}

DetachedElements ArrayStorage::Detach() {
  if (!mBuffer) return {};
  DetachedElements elements{ElementBlock(std::exchange(mBuffer, nullptr)), Count()};
  std::ranges::fill(mBounds, kEmptyBound);
  mBufferLength = 0;
  return elements;
}

bool ArrayStorage::OpenGap(int32_t index) {
  if (!CheckOneDimension(std::ssize(mBounds))) return false;
  const size_t count = Extent(mBounds[0]);
  const auto position = static_cast<size_t>(index);
  if (index < 0 || position > count) {
    RaiseOutOfBoundsException();
    return false;
  }
  const bool isFull = (count + 1) * mElementSize > mBufferLength;
  if (mBounds[0] == std::numeric_limits<int32_t>::max() || (isFull && !Grow())) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return false;
  }
  const size_t tail = (count - position) * mElementSize;
  if (tail > 0) std::memmove(At(position + 1), At(position), tail);
  ++mBounds[0];
  return true;
}

void ArrayStorage::CloseGap(int32_t index) {
  const auto position = static_cast<size_t>(index);
  const auto remaining = static_cast<size_t>(mBounds[0]);
  const size_t tail = (remaining - position) * mElementSize;
  if (tail > 0) std::memmove(At(position), At(position + 1), tail);
  --mBounds[0];
  SetExactLength(remaining * mElementSize);
}

void ArrayStorage::ShuffleArrayElements() {
  const size_t count = Count();
  if (!mBuffer || count < 2) return;
  std::mt19937 generator(RandomSeed());
  for (size_t last = count - 1; last > 0; --last) {
    const size_t chosen = std::uniform_int_distribution<size_t>(0, last)(generator);
    if (chosen != last) SwapElements(mBuffer, mElementSize, chosen, last);
  }
}

PageBlock::PageBlock(size_t size) : mSize(size) {
  if (const SparePages spare = TakeSpare(size); spare.pages) {
    mPages = spare.pages;
    mSize = spare.size;
    return;
  }
  void* const pages =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  mPages = pages == MAP_FAILED ? nullptr : pages;
}

PageBlock::~PageBlock() {
  if (!mPages) return;
  if (mSize <= kLargestSparePages) {
    KeepAsSpare({mPages, mSize});
  } else {
    munmap(mPages, mSize);
  }
}

bool ArrayStorage::Grow() {
  const size_t length = mBufferLength + static_cast<size_t>(mGrowthCount) * mElementSize;
  if (!Reserve(length)) return false;
  mBufferLength = length;
  if (mGrowthCount < kLastGrowthCount) mGrowthCount *= 2;
  return true;
}

bool ArrayStorage::Reserve(size_t length) {
  if (length <= malloc_usable_size(mBuffer)) return true;
  const size_t roomy = mBufferLength + mBufferLength / 2;
  return (roomy > length && Reallocate(roomy)) || Reallocate(length);
}

bool ArrayStorage::Reallocate(size_t capacity) {
  void* const buffer = std::realloc(mBuffer, capacity);
  if (buffer) mBuffer = buffer;
  return buffer != nullptr;
}

void ArrayStorage::SetExactLength(size_t length) {
  mBufferLength = length;
  mGrowthCount = kFirstGrowthCount;
  if (length == 0) {
    std::free(std::exchange(mBuffer, nullptr));
  } else if (length < malloc_usable_size(mBuffer) / 8 * 5) {
    Reallocate(length + length / 4);  // When this fails the larger block serves as well.
  }
}

}  // namespace vell
