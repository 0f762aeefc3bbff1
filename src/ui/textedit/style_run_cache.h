#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/textedit/run_sequence.h"
#include "ui/textedit/style_run.h"

namespace vell {

struct CachedRun {
  CharacterStyle style;
  int64_t start = 0;
  int64_t length = 0;
};

// Reads the runs of the characters [from, to), neighbours of one style joined, none empty.
using StyleRunReader = std::function<std::vector<CachedRun>(int64_t from, int64_t to)>;

// The style runs of a text that lives elsewhere: each maximal stretch of characters of one style.
// The owner tells it of every change, and it reads again only the characters that changed.
class StyleRunCache {
 public:
  // Read everything again next time, as after a change that was not told.
  void Invalidate() { mValid = false; }

  void Inserted(int64_t position, int64_t count);
  void Deleted(int64_t position, int64_t count);
  void Restyled(int64_t position, int64_t count);

  // Brings the runs up to date with the text, which has `length` characters. A length that the
  // runs do not add up to means a change went untold, and everything is read again.
  RunSequence<CachedRun>& Refresh(int64_t length, const StyleRunReader& read);

 private:
  void MarkDirty(int64_t from, int64_t to);
  void SplitAt(int64_t position);
  void JoinAt(int64_t index);

  RunSequence<CachedRun> mRuns;
  bool mValid = false;
  bool mDirty = false;
  int64_t mDirtyFrom = 0;
  int64_t mDirtyTo = 0;
};

}  // namespace vell
