#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/gap_vector.h"
#include "base/saturate.h"

namespace vell {

// The runs that a range of characters touches, by index; none when last < first.
struct RunSpan {
  int64_t first = 0;
  int64_t last = -1;
};

// Runs that each cover `length` characters, one after the other from 0. An entry's `start` is
// brought up to date only when it is asked for, so that a change costs nothing for the entries
// after it until they are read again, and work at neighbouring places stays cheap.
template <typename Entry>
class RunSequence {
 public:
  int64_t Size() const { return static_cast<int64_t>(mEntries.size()); }
  bool Empty() const { return mEntries.empty(); }
  int64_t TotalLength() const { return mTotal; }

  // Its start may be stale: ask Start().
  Entry& operator[](int64_t index) { return mEntries[static_cast<size_t>(index)]; }

  int64_t Start(int64_t index) {
    for (; mNumbered <= index; ++mNumbered) {
      (*this)[mNumbered].start = mNumbered == 0 ? 0 : End(mNumbered - 1);
    }
    return (*this)[index].start;
  }
  int64_t End(int64_t index) { return Start(index) + (*this)[index].length; }

  void Insert(int64_t index, Entry entry) {
    mTotal += entry.length;
    mEntries.insert(static_cast<size_t>(index), std::move(entry));
    mNumbered = std::min(mNumbered, index);
  }
  void Append(Entry entry) { Insert(Size(), std::move(entry)); }

  void Erase(int64_t index, int64_t count = 1) {
    for (int64_t i = index; i < index + count; ++i) mTotal -= (*this)[i].length;
    mEntries.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    mNumbered = std::min(mNumbered, index);
  }

  // Entry `index` takes over the characters of the `count` entries after it, which go; no other
  // entry moves.
  void Absorb(int64_t index, int64_t count) {
    int64_t added = 0;
    for (int64_t i = index + 1; i <= index + count; ++i) added += (*this)[i].length;
    (*this)[index].length += added;
    mEntries.erase(static_cast<size_t>(index + 1), static_cast<size_t>(count));
    if (mNumbered > index + 1) mNumbered = std::max(index + 1, mNumbered - count);
  }

  // Removes an entry without characters; no other entry moves.
  void EraseEmpty(int64_t index) {
    mEntries.erase(static_cast<size_t>(index));
    if (mNumbered > index) --mNumbered;
  }

  // After the length of an entry was changed in place.
  void SetLength(int64_t index, int64_t length) {
    mTotal += length - (*this)[index].length;
    (*this)[index].length = length;
    mNumbered = std::min(mNumbered, index + 1);
  }

  void Clear() {
    mEntries.clear();
    mNumbered = 0;
    mTotal = 0;
  }

  // The first entry that ends at or after the position, or Size(). Positions past the entries that
  // are numbered are found by walking on from there, which is short after a change nearby, and the
  // entry found last and the one after it are tried first, since runs are mostly read in order.
  int64_t FirstEndingAtOrAfter(int64_t position) {
    if (Empty() || position > mTotal) return Size();
    if (mNumbered == 0 || End(mNumbered - 1) < position) {
      int64_t index = mNumbered;
      while (End(index) < position) ++index;
      return mFound = index;
    }
    for (const int64_t guess : {mFound, mFound + 1}) {
      if (guess < mNumbered && End(guess) >= position &&
          (guess == 0 || End(guess - 1) < position)) {
        return mFound = guess;
      }
    }
    int64_t low = 0;
    int64_t high = mNumbered - 1;
    while (low < high) {
      const int64_t middle = low + (high - low) / 2;
      if (End(middle) >= position) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return mFound = low;
  }

  // The entry that holds the character at the position, or Size() past the end.
  int64_t IndexAt(int64_t position) { return FirstEndingAtOrAfter(position + 1); }

  // The last entry up to `limit` that starts at or before the position, or -1.
  int64_t LastStartingAtOrBefore(int64_t position, int64_t limit) {
    if (limit < 0 || position < 0) return -1;
    // Mostly the range lies in one run, or reaches just into the next.
    if (Start(limit) <= position) return limit;
    if (limit > 0 && Start(limit - 1) <= position) return limit - 1;
    int64_t low = -1;
    int64_t high = limit;
    while (low < high) {
      const int64_t middle = high - (high - low) / 2;
      if (Start(middle) <= position) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return low;
  }

  // The runs of a range: bounds count as inside, so that a position between two runs belongs to
  // the earlier one where the range ends and to the later one where it begins. A range that starts
  // past the end touches every run, and one that reaches past it is cut at the last.
  RunSpan Find(int64_t start, int64_t length) {
    if (start < 0 || length < 0) return {};
    const int64_t end = SaturatingAdd(start, length);
    int64_t last = FirstEndingAtOrAfter(end);
    if (last == Size()) last = Size() - 1;
    int64_t first = LastStartingAtOrBefore(start, last);
    if (first < 0 || End(first) < start) first = 0;
    return {first, last};
  }

 private:
  GapVector<Entry> mEntries;
  int64_t mNumbered = 0;  // Entries before this one have the right start.
  int64_t mTotal = 0;
  int64_t mFound = 0;  // By the last search; a guess, checked before use.
};

}  // namespace vell
