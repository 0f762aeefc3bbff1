#include "base/pointer_array.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/check.h"

namespace vell {

PointerArray::~PointerArray() { std::free(mItems); }

void PointerArray::SetCount(int64_t count) {
  if (!VELL_CHECK(count >= 0) || !SetCapacity(count)) return;
  if (count > mCount) std::fill(mItems + mCount, mItems + count, nullptr);
  mCount = count;
}

void* PointerArray::Get(int64_t index) const {
  return VELL_CHECK_AS(Holds(index, 1), "0") ? mItems[index] : nullptr;
}

void PointerArray::Set(int64_t index, void* item) {
  if (VELL_CHECK_AS(Holds(index, 1), "0")) mItems[index] = item;
}

void PointerArray::Insert(int64_t index, void* item) {
  if (!VELL_CHECK_AS(Holds(index, 0), "0")) return;
  if (mCount == mCapacity) {
    if (!SetCapacity(mCapacity + mGrowStep)) return;
    mGrowStep = std::min(2 * mGrowStep, kLastGrowStep);
  }
  std::copy_backward(mItems + index, mItems + mCount, mItems + mCount + 1);
  mItems[index] = item;
  ++mCount;
}

void PointerArray::Remove(int64_t index) {
  if (!VELL_CHECK_AS(Holds(index, 1), "not (idx < 0 || idx >= lCount)")) return;
  std::copy(mItems + index + 1, mItems + mCount, mItems + index);
  --mCount;
  mGrowStep = kFirstGrowStep;
}

void PointerArray::SwapRanges(int32_t start1, int32_t length1, int32_t start2, int32_t length2) {
  if (std::pair(start2, length2) < std::pair(start1, length1)) {
    std::swap(start1, start2);
    std::swap(length1, length2);
  }
  const bool apart = int64_t{start1} + length1 <= start2;
  if (!VELL_CHECK_AS(Holds(start1, length1) && Holds(start2, length2) && apart, "0")) return;

  void** const first = mItems + start1;
  void** const second = mItems + start2;
  if (length1 == length2) {
    std::swap_ranges(first, first + length1, second);
    return;
  }
  void** const end = second + length2;
  void** const movedFirst = std::rotate(first, second, end);
  std::rotate(movedFirst, movedFirst + length1, end);
}

bool PointerArray::Holds(int64_t start, int64_t length) const {
  return start >= 0 && length >= 0 && start <= mCount - length;
}

bool PointerArray::SetCapacity(int64_t capacity) {
  if (capacity == 0) {
    std::free(std::exchange(mItems, nullptr));
  } else {
    void* const items = reallocarray(mItems, static_cast<size_t>(capacity), sizeof(void*));
    if (!items) return false;
    mItems = static_cast<void**>(items);
  }
  mCapacity = capacity;
  return true;
}

}  // namespace vell
