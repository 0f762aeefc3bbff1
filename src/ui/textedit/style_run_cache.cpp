/*
 * Keeps runs in step with a text held elsewhere by changing their lengths at once and putting off
 * the reading of styles. Edits widen a single dirty range, kept in positions of the current text.
 * Refresh cuts the runs at both ends of that range, replaces what lies between with newly read
 * runs and joins the seams. While the runs are not valid, edits are ignored, since the next
 * Refresh reads the whole text.
 */
#include "ui/textedit/style_run_cache.h"

#include <algorithm>
#include <utility>

namespace vell {

void StyleRunCache::MarkDirty(int64_t from, int64_t to) {
  if (!mDirty) {
    mDirty = true;
    mDirtyFrom = from;
    mDirtyTo = to;
    return;
  }
  // One range covers the changes and what lies between them: 2 to 4 and 10 to 12 become 2 to 12.
  mDirtyFrom = std::min(mDirtyFrom, from);
  mDirtyTo = std::max(mDirtyTo, to);
}

// The run that held the character before the place takes the new ones; their style is read again.
void StyleRunCache::Inserted(int64_t position, int64_t count) {
  if (!mValid || count <= 0) return;
  position = std::clamp<int64_t>(position, 0, mRuns.TotalLength());
  if (mRuns.Empty()) {
    mRuns.Append({.length = count});
  } else {
    // An insertion at the very end has no run at its place, so the last run takes it.
    const int64_t index = std::min(mRuns.IndexAt(position), mRuns.Size() - 1);
    mRuns.SetLength(index, mRuns[index].length + count);
  }
  if (mDirty) {
    // The old range moves before the new one is added. With 5 to 8 dirty, three characters
    // inserted at 5 make it 8 to 11, and then 5 to 11.
    if (mDirtyFrom >= position) mDirtyFrom += count;
    if (mDirtyTo > position) mDirtyTo += count;
  }
  MarkDirty(position, position + count);
}

// The runs that the deleted characters leave empty go; their neighbours may now join.
void StyleRunCache::Deleted(int64_t position, int64_t count) {
  if (!mValid || count <= 0) return;
  int64_t index = mRuns.IndexAt(position);
  if (index == mRuns.Size()) return Invalidate();
  int64_t offset = position - mRuns.Start(index);
  int64_t remaining = count;
  // An erased run brings the next one to the same index, so `index` moves on just past a shortened
  // run. With runs of 4, 3 and 5, deleting 6 at 2 leaves 2 and 4.
  while (remaining > 0 && index < mRuns.Size()) {
    const int64_t length = mRuns[index].length;
    const int64_t taken = std::min(length - offset, remaining);
    remaining -= taken;
    if (taken == length) {
      mRuns.Erase(index);
    } else {
      mRuns.SetLength(index, length - taken);
      ++index;
    }
    offset = 0;
  }
  // More was deleted than the runs hold, so they no longer describe the text.
  if (remaining > 0) return Invalidate();
  const auto moved = [&](int64_t place) {
    // Places behind the deletion move back by its length, and those inside it fall to its start.
    return place >= position + count ? place - count : std::min(place, position);
  };
  if (mDirty) {
    mDirtyFrom = moved(mDirtyFrom);
    mDirtyTo = moved(mDirtyTo);
  }
  // An empty range reads no styles, but makes Refresh try to join the runs that now meet here.
  MarkDirty(position, position);
}

void StyleRunCache::Restyled(int64_t position, int64_t count) {
  if (mValid && count > 0) MarkDirty(position, position + count);
}

void StyleRunCache::SplitAt(int64_t position) {
  if (position <= 0 || position >= mRuns.TotalLength()) return;
  const int64_t index = mRuns.IndexAt(position);
  const int64_t start = mRuns.Start(index);
  if (start == position) return;
  const int64_t length = mRuns[index].length;
  // The left part goes in before the old run, which stays as the right part. A run of 10 from 20,
  // split at 23, becomes 3 and 7.
  mRuns.Insert(index, {.style = mRuns[index].style, .length = position - start});
  mRuns.SetLength(index + 1, length - (position - start));
}

void StyleRunCache::JoinAt(int64_t index) {
  if (index > 0 && index < mRuns.Size() && mRuns[index - 1].style == mRuns[index].style) {
    mRuns.Absorb(index - 1, 1);
  }
}

RunSequence<CachedRun>& StyleRunCache::Refresh(int64_t length, const StyleRunReader& read) {
  if (!mValid || mRuns.TotalLength() != length) {
    mRuns.Clear();
    for (CachedRun& run : read(0, length)) mRuns.Append(std::move(run));
    mValid = true;
    mDirty = false;
    return mRuns;
  }
  if (!std::exchange(mDirty, false)) return mRuns;

  const int64_t from = std::clamp<int64_t>(mDirtyFrom, 0, length);
  const int64_t to = std::clamp<int64_t>(mDirtyTo, from, length);
  SplitAt(from);
  SplitAt(to);
  const int64_t first = mRuns.IndexAt(from);
  int64_t end = first;
  if (from < to) {
    // After the splits, runs begin exactly at both ends, so whole runs can be replaced.
    mRuns.Erase(first, mRuns.IndexAt(to) - first);
    for (CachedRun& run : read(from, to)) mRuns.Insert(end++, std::move(run));
  }
  // The later seam is joined first, because a join at `first` would shift the index in `end`.
  JoinAt(end);
  JoinAt(first);
  return mRuns;
}

}  // namespace vell
