#include "values/array/array_sort.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <numeric>
#include <span>
#include <vector>

#include "core/exception/raise.h"
#include "values/array/array.h"
#include "values/array/array_storage.h"

namespace vell {
namespace {

// A quicksort that falls back on a heapsort. It only ever swaps, so the sequence is whole each time
// `less` is asked, and no loop relies on an answer to stay in range.
template <typename Less, typename Swap>
class SwapSort {
 public:
  SwapSort(Less less, Swap swap) : mLess(less), mSwap(swap) {}

  void Run(size_t count) { Sort(0, count, 2 * static_cast<int>(std::bit_width(count))); }

 private:
  static constexpr size_t kShortRun = 8;

  void Sort(size_t begin, size_t end, int depth) {
    if (end - begin <= kShortRun) return InsertionSort(begin, end);
    if (depth == 0) return HeapSort(begin, end - begin);
    const size_t pivot = Partition(begin, end);
    Sort(begin, pivot, depth - 1);
    Sort(pivot + 1, end, depth - 1);
  }

  size_t MedianOf(size_t a, size_t b, size_t c) {
    if (mLess(b, a)) std::swap(a, b);
    if (!mLess(c, b)) return b;
    return mLess(c, a) ? a : c;
  }

  size_t Partition(size_t begin, size_t end) {
    mSwap(begin, MedianOf(begin + 1, std::midpoint(begin, end), end - 1));
    size_t low = begin + 1;
    size_t high = end - 1;
    while (true) {
      while (low <= high && mLess(low, begin)) ++low;
      while (low <= high && mLess(begin, high)) --high;
      if (low >= high) break;
      mSwap(low++, high--);
    }
    if (high != begin) mSwap(begin, high);
    return high;
  }

  void InsertionSort(size_t begin, size_t end) {
    for (size_t next = begin + 1; next < end; ++next) {
      for (size_t i = next; i > begin && mLess(i, i - 1); --i) mSwap(i, i - 1);
    }
  }

  void HeapSort(size_t begin, size_t count) {
    for (size_t node = count / 2; node-- > 0;) SiftDown(begin, node, count);
    while (--count > 0) {
      mSwap(begin, begin + count);
      SiftDown(begin, 0, count);
    }
  }

  void SiftDown(size_t begin, size_t node, size_t count) {
    for (size_t child = 2 * node + 1; child < count; child = 2 * node + 1) {
      if (child + 1 < count && mLess(begin + child, begin + child + 1)) ++child;
      if (!mLess(begin + node, begin + child)) return;
      mSwap(begin + node, begin + child);
      node = child;
    }
  }

  Less mLess;
  Swap mSwap;
};

// The elements of an array for as long as it keeps the buffer and the bound that it had at first.
// After that nothing is compared or moved any more.
class WatchedElements {
 public:
  explicit WatchedElements(RuntimeArray* array)
      : mArray(array),
        mBuffer(static_cast<uint8_t*>(array->buffer)),
        mBound(array->upperBounds[0]),
        mElementSize(static_cast<size_t>(array->methodTable->ElementSize(array))) {}

  size_t Count() const { return static_cast<size_t>(mBound) + 1; }
  bool Changed() const { return mChanged; }

  bool Less(size_t a, size_t b, ElementOrder order, RuntimeObject* delegate) {
    if (mChanged) return false;
    const bool less = order(mBuffer + a * mElementSize, mBuffer + b * mElementSize, delegate);
    mChanged = mArray->buffer != mBuffer || mArray->upperBounds[0] != mBound;
    return less;
  }

  void Swap(size_t a, size_t b) {
    if (!mChanged) SwapElements(mBuffer, mElementSize, a, b);
  }

 private:
  ArrayHandle mArray;
  uint8_t* mBuffer;
  int32_t mBound;
  size_t mElementSize;
  bool mChanged = false;
};

// The array and its companions, each once, with cast wrappers looked through. A freed wrapper is
// null.
std::vector<RuntimeArray*> ReadColumns(RuntimeArray* array, va_list companions) {
  std::vector<RuntimeArray*> columns{array};
  while (RuntimeArray* const companion = va_arg(companions, RuntimeArray*)) {
    RuntimeArray* const column = UnwrapArray(companion);
    if (std::ranges::find(columns, column) == columns.end()) columns.push_back(column);
  }
  return columns;
}

bool CheckColumns(std::span<RuntimeArray* const> columns, int32_t bound) {
  const bool fit = std::ranges::all_of(columns, [bound](RuntimeArray* column) {
    return column && DimensionsOf(column) == 1 && RuntimeUBound(column) == bound;
  });
  if (!fit) RaiseOutOfBoundsException();
  return fit;
}

void SwapRows(std::span<RuntimeArray* const> columns, size_t a, size_t b) {
  for (RuntimeArray* const column : columns) {
    const auto elementSize = static_cast<size_t>(column->methodTable->ElementSize(column));
    SwapElements(column->buffer, elementSize, a, b);
  }
}

// Makes row i what row permutation[i] was, one cycle at a time. The permutation is used up.
void ApplySortPermutation(std::span<RuntimeArray* const> columns, std::span<uint32_t> permutation) {
  for (uint32_t start = 0; start < permutation.size(); ++start) {
    uint32_t row = start;
    while (permutation[row] != start) {
      const uint32_t source = std::exchange(permutation[row], row);
      SwapRows(columns, row, source);
      row = source;
    }
    permutation[row] = row;
  }
}

}  // namespace

void SortArray(RuntimeArray* array, ElementOrder order, RuntimeObject* delegate) {
  WatchedElements elements(array);
  const auto less = [&](size_t a, size_t b) { return elements.Less(a, b, order, delegate); };
  const auto swap = [&](size_t a, size_t b) { elements.Swap(a, b); };
  SwapSort(less, swap).Run(elements.Count());
}

void SortArrayWith(RuntimeArray* array, ElementOrder order, va_list companions) {
  const int32_t bound = array->upperBounds[0];
  if (bound <= 0) return;
  const std::vector<RuntimeArray*> columns = ReadColumns(array, companions);
  if (!CheckColumns(columns, bound)) return;
  // A comparison may run the application's code, which may let go of a companion.
  const std::vector<ArrayHandle> held(columns.begin(), columns.end());

  WatchedElements keys(array);
  const std::unique_ptr<uint32_t[]> rows(new (std::nothrow) uint32_t[keys.Count()]);
  if (!rows) return RaiseFrameworkException(OutOfMemoryExceptionClass);
  std::iota(rows.get(), rows.get() + keys.Count(), 0U);
  const auto less = [&](size_t a, size_t b) { return keys.Less(rows[a], rows[b], order, nullptr); };
  const auto swap = [&](size_t a, size_t b) { std::swap(rows[a], rows[b]); };
  SwapSort(less, swap).Run(keys.Count());

  // Comparing Variants can call an Operator_Convert, which may have resized a companion.
  if (keys.Changed() || !CheckColumns(columns, bound)) return;
  ApplySortPermutation(columns, {rows.get(), keys.Count()});
}

}  // namespace vell
