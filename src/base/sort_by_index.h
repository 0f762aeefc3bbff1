#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace vell {

// Sorts elements in place by a comparison of positions, in exactly the steps of the language's
// classic index sort: a quicksort around each range's middle element in which an element that has
// no partner on the other side travels to the far end of the range, or next to the pivot, one place
// at a time. The sort is not stable; users see the order that it gives to equal elements, and a
// comparison that looks at the elements sees them where those steps have put them.
//
// The travels come in runs during which one side of the pivot has no misplaced element left. Such a
// run is kept aside rather than carried out place by place, and the range is put in order once at
// the end of its partition. Meanwhile At maps a position to its element, so the whole sort takes
// n log n moves on average however many elements travel.
//
//   IndexSort<Row*> sort(rows);
//   sort.Sort(0, count, [&](int32_t i, int32_t j) { return Compare(*sort.At(i), *sort.At(j)); });
//
// `compare(i, j)` is negative, zero or positive as the element at i belongs before, with or after
// the one at j. It may call Stop, after which the sort makes no further comparison, leaves every
// element in the span, and returns.
template <class T>
class IndexSort {
 public:
  explicit IndexSort(std::span<T> elements) : mElements(elements) {}
  IndexSort(const IndexSort&) = delete;
  IndexSort& operator=(const IndexSort&) = delete;

  // Sorts positions [first, last) of the span.
  template <class Compare>
  void Sort(int32_t first, int32_t last, Compare&& compare);

  // The element at a position as the steps so far have left it.
  T& At(int32_t position);

  void Stop() { mStopped = true; }
  bool IsStopped() const { return mStopped; }

 private:
  // A run of travels that has not been carried out. Moving to the end takes the element at the
  // run's left edge to just before `end`; moving to the pivot takes a later element to the pivot's
  // place and moves the pivot and what lies between one place up.
  enum class Tail : uint8_t { kNone, kToEnd, kToPivot };

  template <class Compare>
  int32_t Partition(int32_t first, int32_t last, Compare& compare);

  void Swap(int32_t i, int32_t j) { std::swap(At(i), At(j)); }
  void SendToEnd(int32_t from, int32_t end);
  void BringToPivot(int32_t from, int32_t pivot);

  // Carries out the pending run, after which positions are places in the span again.
  void Materialise();

  std::span<T> mElements;
  bool mStopped = false;

  Tail mTail = Tail::kNone;
  // kToEnd: the elements kept at [mStart, mStart + mKept) are in place; the moved ones stand, in
  // order, at the end of [mStart, mEnd); what lies between is still mMoved.size() places up.
  // kToPivot: the moved ones stand, in order, at mStart, where the pivot was; the block that began
  // with the pivot, [mStart, mBlockEnd) in the span, follows them; then the elements kept since the
  // run began, which mKeptAside holds; then the rest, in place.
  int32_t mStart = 0;
  int32_t mEnd = 0;
  int32_t mKept = 0;
  int32_t mBlockEnd = 0;
  std::vector<T> mMoved;
  std::vector<T> mKeptAside;
};

template <class T>
template <class Compare>
void IndexSort<T>::Sort(int32_t first, int32_t last, Compare&& compare) {
  std::vector<std::pair<int32_t, int32_t>> pending{{first, last}};
  while (!pending.empty() && !mStopped) {
    auto [begin, end] = pending.back();
    pending.pop_back();
    while (begin < end && !mStopped) {
      const int32_t pivot = Partition(begin, end, compare);
      pending.emplace_back(pivot + 1, end);
      end = pivot;
    }
  }
}

// Answers where the pivot ends up.
template <class T>
template <class Compare>
int32_t IndexSort<T>::Partition(int32_t first, int32_t last, Compare& compare) {
  auto pivot = static_cast<int32_t>((int64_t{first} + last) / 2);
  if (pivot == last) pivot = first;  // A negative sum is rounded upwards.
  int32_t left = first;
  int32_t right = pivot + 1;
  const auto belongsBefore = [&](int32_t i) { return !mStopped && compare(i, pivot) <= 0; };
  const auto belongsAfter = [&](int32_t i) { return !mStopped && compare(i, pivot) >= 0; };
  while (!mStopped) {
    while (left < pivot && belongsBefore(left)) ++left;
    while (right < last && belongsAfter(right)) ++right;
    if (mStopped || (left >= pivot && right >= last)) break;

    if (left < pivot && right < last) {
      Swap(left++, right++);
    } else if (left < pivot) {
      SendToEnd(left, last);
      --pivot;
    } else {
      BringToPivot(right, pivot);
      ++right;
      ++pivot;
    }
  }
  Materialise();
  return pivot;
}

template <class T>
T& IndexSort<T>::At(int32_t position) {
  const auto moved = static_cast<int32_t>(mMoved.size());
  switch (mTail) {
    case Tail::kNone: break;
    case Tail::kToEnd:
      if (position < mStart + mKept || position >= mEnd) break;
      if (position >= mEnd - moved) return mMoved[static_cast<size_t>(position - (mEnd - moved))];
      return mElements[static_cast<size_t>(position + moved)];
    case Tail::kToPivot: {
      const int32_t keptStart = mBlockEnd + moved;
      const auto kept = static_cast<int32_t>(mKeptAside.size());
      if (position < mStart || position >= keptStart + kept) break;
      if (position < mStart + moved) return mMoved[static_cast<size_t>(position - mStart)];
      if (position < keptStart) return mElements[static_cast<size_t>(position - moved)];
      return mKeptAside[static_cast<size_t>(position - keptStart)];
    }
  }
  return mElements[static_cast<size_t>(position)];
}

template <class T>
void IndexSort<T>::SendToEnd(int32_t from, int32_t end) {
  if (mTail != Tail::kToEnd || end != mEnd || from < mStart + mKept) {
    Materialise();
    mTail = Tail::kToEnd;
    mStart = from;
    mEnd = end;
    mKept = 0;
  }
  // What was passed over since the last call stays, and closes up behind the kept elements.
  const auto moved = static_cast<ptrdiff_t>(mMoved.size());
  const auto kept = mElements.begin() + mStart + mKept;
  std::move(kept + moved, mElements.begin() + from + moved, kept);
  mMoved.push_back(std::move(mElements[static_cast<size_t>(from + moved)]));
  mKept = from - mStart;
}

template <class T>
void IndexSort<T>::BringToPivot(int32_t from, int32_t pivot) {
  const auto unvisited = [this] {
    return mBlockEnd + static_cast<int32_t>(mMoved.size() + mKeptAside.size());
  };
  if (mTail != Tail::kToPivot || pivot != mStart + static_cast<int32_t>(mMoved.size()) ||
      from < unvisited()) {
    Materialise();
    mTail = Tail::kToPivot;
    mStart = pivot;
    mBlockEnd = from;
  }
  // From the first position not yet visited on, positions are still places in the span.
  const auto begin = mElements.begin();
  std::move(begin + unvisited(), begin + from, std::back_inserter(mKeptAside));
  mMoved.push_back(std::move(mElements[static_cast<size_t>(from)]));
}

template <class T>
void IndexSort<T>::Materialise() {
  const auto moved = static_cast<ptrdiff_t>(mMoved.size());
  const auto begin = mElements.begin();
  if (mTail == Tail::kToEnd) {
    std::move(begin + mStart + mKept + moved, begin + mEnd, begin + mStart + mKept);
    std::move(mMoved.begin(), mMoved.end(), begin + mEnd - moved);
  } else if (mTail == Tail::kToPivot) {
    std::move_backward(begin + mStart, begin + mBlockEnd, begin + mBlockEnd + moved);
    std::move(mKeptAside.begin(), mKeptAside.end(), begin + mBlockEnd + moved);
    std::move(mMoved.begin(), mMoved.end(), begin + mStart);
  }
  mTail = Tail::kNone;
  mMoved.clear();
  mKeptAside.clear();
}

// The order in which the index sort leaves `count` elements that a comparison of the elements
// themselves puts in order: entry i is the element that ends at position i. `compare(a, b)` takes
// the elements' first positions.
template <class Compare>
std::vector<int32_t> SortedOrder(int32_t count, Compare&& compare) {
  std::vector<int32_t> order(static_cast<size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  IndexSort<int32_t> sort(order);
  sort.Sort(0, count, [&](int32_t i, int32_t j) { return compare(sort.At(i), sort.At(j)); });
  return order;
}

}  // namespace vell
