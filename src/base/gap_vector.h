#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "base/check.h"

namespace vell {

// A sequence with a hole that follows the place of the last change, so that a run of insertions
// and removals at neighbouring places costs as little as appending does. Items in the hole are
// moved-from values.
template <typename T>
class GapVector {
 public:
  size_t size() const { return mSlots.size() - GapSize(); }
  bool empty() const { return size() == 0; }

  T& operator[](size_t index) { return mSlots[Slot(index)]; }
  const T& operator[](size_t index) const { return mSlots[Slot(index)]; }
  T& back() { return (*this)[size() - 1]; }

  void insert(size_t index, T item) {
    if (!VELL_CHECK(index <= size())) return;
    if (GapSize() == 0) Grow();
    MoveGapTo(index);
    mSlots[mGapBegin++] = std::move(item);
  }
  void push_back(T item) { insert(size(), std::move(item)); }

  // The removed items go last, once the sequence is whole again.
  void erase(size_t index, size_t count = 1) {
    if (!VELL_CHECK(index <= size() && count <= size() - index)) return;
    MoveGapTo(index);
    const auto first = mSlots.begin() + static_cast<std::ptrdiff_t>(mGapEnd);
    std::vector<T> removed(std::make_move_iterator(first),
                           std::make_move_iterator(first + static_cast<std::ptrdiff_t>(count)));
    mGapEnd += count;
  }

  void clear() {
    std::vector<T> removed = std::exchange(mSlots, {});
    mGapBegin = mGapEnd = 0;
  }

 private:
  static constexpr size_t kFirstCapacity = 16;

  size_t GapSize() const { return mGapEnd - mGapBegin; }
  size_t Slot(size_t index) const { return index < mGapBegin ? index : index + GapSize(); }

  auto At(size_t slot) { return mSlots.begin() + static_cast<std::ptrdiff_t>(slot); }

  void MoveGapTo(size_t index) {
    if (index < mGapBegin) {
      std::move_backward(At(index), At(mGapBegin), At(mGapEnd));
      mGapEnd -= mGapBegin - index;
      mGapBegin = index;
    } else if (index > mGapBegin) {
      const size_t count = index - mGapBegin;
      std::move(At(mGapEnd), At(mGapEnd + count), At(mGapBegin));
      mGapBegin += count;
      mGapEnd += count;
    }
  }

  // Doubles the room; the hole stays where it was.
  void Grow() {
    const size_t count = size();
    std::vector<T> slots(std::max(kFirstCapacity, 2 * count));
    std::move(At(0), At(mGapBegin), slots.begin());
    const size_t after = count - mGapBegin;
    std::move(At(mGapEnd), mSlots.end(), slots.end() - static_cast<std::ptrdiff_t>(after));
    mSlots = std::move(slots);
    mGapEnd = mSlots.size() - after;
  }

  std::vector<T> mSlots;
  size_t mGapBegin = 0;
  size_t mGapEnd = 0;
};

}  // namespace vell
