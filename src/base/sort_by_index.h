#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vell {

// Partitions [first, last) around its middle element and returns where that element ends up.
template <class Compare, class Swap>
int32_t PartitionByIndex(int32_t first, int32_t last, Compare& compare, Swap& swap) {
  auto pivot = static_cast<int32_t>((int64_t{first} + last) / 2);
  if (pivot == last) pivot = first;  // A negative sum is rounded upwards.
  int32_t left = first;
  int32_t right = pivot + 1;
  while (true) {
    while (left < pivot && compare(left, pivot) <= 0) ++left;
    while (right < last && compare(right, pivot) >= 0) ++right;
    if (left >= pivot && right >= last) return pivot;

    if (left < pivot && right < last) {
      swap(left++, right++);
    } else if (left < pivot) {
      for (int32_t index = left; index + 1 < last; ++index) swap(index, index + 1);
      --pivot;
    } else {
      for (int32_t index = right; index > pivot; --index) swap(index, index - 1);
      ++right;
      ++pivot;
    }
  }
}

// Sorts the elements [first, last) of any container in place. `compare(i, j)` is negative, zero or
// positive as the element at i belongs before, with or after the one at j; `swap(i, j)` exchanges
// them. The sort is not stable, and users see the order that it gives to equal elements.
template <class Compare, class Swap>
void SortByIndex(int32_t first, int32_t last, Compare compare, Swap swap) {
  std::vector<std::pair<int32_t, int32_t>> pending{{first, last}};
  while (!pending.empty()) {
    auto [begin, end] = pending.back();
    pending.pop_back();
    while (begin < end) {
      const int32_t pivot = PartitionByIndex(begin, end, compare, swap);
      pending.emplace_back(pivot + 1, end);
      end = pivot;
    }
  }
}

}  // namespace vell
